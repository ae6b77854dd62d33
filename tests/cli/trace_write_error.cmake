# A trace that cannot be written is said once on standard error and the run
# ends with status 1: here a device that is always full.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
execute_process(COMMAND ${BOPPLE} --headless --steps 50 --trace /dev/full --data-dir ${WORK}/data
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "--trace /dev/full: exit status ${rc}, expected 1:\n${err}")
endif()
string(REGEX MATCHALL "cannot write the trace /dev/full" said "${err}")
list(LENGTH said times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "said ${times} times, not once:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
