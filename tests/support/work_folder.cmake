# Included by the tests that run a program from a CMake script: WORK, given
# as a name in the build tree, becomes a fresh folder of this run's own beside
# it (mktemp -d), so that two test runs in one build folder never share a
# path. A test that passes removes it at its end; one that fails leaves it
# to be looked at.
get_filename_component(work_parent ${WORK} DIRECTORY)
get_filename_component(work_name ${WORK} NAME)
file(MAKE_DIRECTORY ${work_parent})
execute_process(COMMAND mktemp -d ${work_parent}/${work_name}-XXXXXX
                OUTPUT_VARIABLE WORK RESULT_VARIABLE work_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT work_rc EQUAL 0 OR NOT IS_DIRECTORY "${WORK}")
    message(FATAL_ERROR "cannot make a folder like ${work_parent}/${work_name}-XXXXXX")
endif()
