# A picture needs the window; a malformed request is a bad argument; a window
# that cannot be had is one clear line and exit status 1.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
execute_process(COMMAND ${BOPPLE} --headless --screenshot 5:x.png
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--screenshot needs the window; use SDL_VIDEODRIVER=offscreen")
    message(FATAL_ERROR "--headless --screenshot: exit status ${rc}:\n${err}")
endif()
foreach(bad "5" "x:a.png" "5:" ":a.png")
    execute_process(COMMAND ${BOPPLE} --screenshot ${bad}
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: bopple")
        message(FATAL_ERROR "--screenshot ${bad}: exit status ${rc}:\n${err}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=no-such-driver
                ${BOPPLE} --steps 1 --data-dir ${WORK}/data RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^bopple: SDL: [^\n]+\n$")
    message(FATAL_ERROR "no video driver: exit status ${rc}:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
