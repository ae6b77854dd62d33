# A first start in the window takes its table from the launch picture built
# with the game (painted on this GL, it is the table itself), with no shader
# of the scene's built before the first picture.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
execute_process(COMMAND ${BOPPLE} --steps 1 --verbose --data-dir ${WORK}/data
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}:\n${err}")
endif()
if(NOT err MATCHES "the table is the launch picture")
    message(FATAL_ERROR "a first start did not take its table from the launch picture:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
