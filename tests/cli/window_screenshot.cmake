# `--screenshot 5:FILE` writes a PNG of the window's size after the frame of
# step 5 and reports it in the trace; a step the run never reaches is an error.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
set(png ${WORK}/step5.png)
execute_process(COMMAND ${BOPPLE} --steps 8 --screenshot 5:${png} --trace ${WORK}/trace.jsonl
                --data-dir ${WORK}/data ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}:\n${err}")
endif()
if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${png}")
endif()
# The signature, then the IHDR chunk: its length, its name, width and height.
file(READ ${png} head HEX LIMIT 24)
string(SUBSTRING "${head}" 0 32 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452")
    message(FATAL_ERROR "not a PNG: ${head}")
endif()
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL 540 OR NOT height EQUAL 960)
    message(FATAL_ERROR "the picture is ${width}x${height}, not the window's 540x960")
endif()
file(READ ${WORK}/trace.jsonl trace)
string(REGEX MATCHALL "[^\n]*\"event\":\"file\"[^\n]*" files "${trace}")
if(NOT files STREQUAL "{\"step\":5,\"t\":0.0833333,\"event\":\"file\",\"path\":\"${png}\"}")
    message(FATAL_ERROR "file events:\n${files}")
endif()

execute_process(COMMAND ${BOPPLE} --steps 3 --screenshot 10:${WORK}/late.png
                --data-dir ${WORK}/data ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "late.png not written: the run ended at step 3")
    message(FATAL_ERROR "a picture past the end: exit status ${rc}:\n${err}")
endif()

# A picture that cannot be written leaves what was at its path: here a link
# to a device that is always full stays, and nothing else appears beside it.
file(MAKE_DIRECTORY ${WORK}/full)
file(CREATE_LINK /dev/full ${WORK}/full/shot.png SYMBOLIC)
execute_process(COMMAND ${BOPPLE} --steps 12 --screenshot 10:${WORK}/full/shot.png
                --data-dir ${WORK}/data ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "cannot write ${WORK}/full/shot.png")
    message(FATAL_ERROR "a picture onto a full device: exit status ${rc}:\n${err}")
endif()
file(GLOB left RELATIVE ${WORK}/full ${WORK}/full/*)
if(NOT IS_SYMLINK ${WORK}/full/shot.png OR NOT left STREQUAL "shot.png")
    message(FATAL_ERROR "the folder holds '${left}' after the failed write, not the link alone")
endif()
file(REMOVE_RECURSE ${WORK})
