# `bopple --headless --steps 3 --trace -` prints Idle, Start and Title with their steps.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
execute_process(COMMAND ${BOPPLE} --headless --steps 3 --trace - --data-dir ${WORK}/data
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}")
endif()
string(REGEX MATCHALL "[^\n]*\"event\":\"state\"[^\n]*" states "${out}")
set(expected
    "{\"step\":0,\"t\":0,\"event\":\"state\",\"state\":\"Idle\"}"
    "{\"step\":1,\"t\":0,\"event\":\"state\",\"state\":\"Start\"}"
    "{\"step\":2,\"t\":0.02,\"event\":\"state\",\"state\":\"Title\"}")
if(NOT "${states}" STREQUAL "${expected}")
    message(FATAL_ERROR "state events:\n${states}\nexpected:\n${expected}\nwhole output:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
