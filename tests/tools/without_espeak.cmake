# Where espeak-ng cannot be found, the spoken clips are sung instead: the
# run still succeeds, writes every clip, and says so in one warning.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=/nonexistent ${SOUNDGEN} ${WORK} ready go you_win
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "soundgen exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "warning" warnings "${err}")
list(LENGTH warnings count)
if(NOT count EQUAL 1 OR NOT err MATCHES "espeak-ng")
    message(FATAL_ERROR "expected one warning about espeak-ng, got: ${err}")
endif()
foreach(name ready go you_win)
    file(GLOB written ${WORK}/sound/${name}.*)
    if(NOT written)
        message(FATAL_ERROR "${name} was not written")
    endif()
    file(SIZE ${written} size)
    if(size LESS 2000)
        message(FATAL_ERROR "${name} is only ${size} bytes")
    endif()
endforeach()

# A name it does not know is a usage error.
execute_process(COMMAND ${SOUNDGEN} ${WORK} no_such_sound RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "an unknown name exited with ${rc}, not 2")
endif()
