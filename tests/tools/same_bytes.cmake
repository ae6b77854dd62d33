#The sound generator gives the same bytes on every run : a second run of a
#few sounds(an effect, a spoken word, an intro and its loop) matches what
#the build wrote.
set(names click ready hanadi_goback bopple_game_play_intro bopple_game_play_loop)
    file(REMOVE_RECURSE ${WORK}) execute_process(COMMAND ${SOUNDGEN} ${WORK} ${
        names} RESULT_VARIABLE rc OUTPUT_QUIET) if (NOT rc EQUAL 0)
        message(FATAL_ERROR "soundgen exited with ${rc}") endif() foreach (name ${names})
            set(built ${BUILT} / ${name}.ogg)
                set(again ${WORK} / sound / ${name}.ogg) if (NOT EXISTS ${built})
                    set(built ${BUILT} / ${name}.wav) set(again ${WORK} / sound / ${name}.wav)
                        endif()
                            execute_process(COMMAND ${CMAKE_COMMAND} -
                                            E compare_files ${built} ${
                                                again} RESULT_VARIABLE same) if (NOT same EQUAL 0)
                                message(FATAL_ERROR "${name}: a second run wrote different bytes")
                                    endif() endforeach()
