# `bopple --steps 1` in the window (SDL's offscreen driver): it opens the
# window, runs and draws one frame, and quits cleanly.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
execute_process(COMMAND ${BOPPLE} --steps 1 --trace - --data-dir ${WORK}/data
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}:\n${err}")
endif()
if(NOT out MATCHES "\"event\":\"window\",\"driver\":\"offscreen\",\"width\":540,\"height\":960")
    message(FATAL_ERROR "no window in the trace:\n${out}")
endif()
if(NOT out MATCHES "{\"step\":1,\"t\":0,\"event\":\"end\",\"frames\":1}")
    message(FATAL_ERROR "not one frame and one step:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
