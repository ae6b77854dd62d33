# Without --seed every launch deals another pattern sequence, in the window
# and headless; the trace's first line names the seed, and --seed with it
# plays the run again, line for line.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)

function(run_bopple name)
    execute_process(COMMAND ${BOPPLE} ${ARGN} --steps 30 --trace ${WORK}/${name}.jsonl
                            --data-dir ${WORK}/data-${name} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "run ${name}: exit status ${rc}\n${err}")
    endif()
    file(READ ${WORK}/${name}.jsonl trace)
    set(trace_${name} "${trace}" PARENT_SCOPE)
    # The title's pattern sequence is the debug log's line of numbers.
    string(REGEX MATCH "\"text\":\"([1-4 ]+ )\"" found "${trace}")
    if(NOT found)
        message(FATAL_ERROR "run ${name}: no pattern sequence in the trace:\n${trace}")
    endif()
    set(sequence_${name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    string(REGEX MATCH "^{[^\n]*\"event\":\"run\",\"seed\":([0-9]+)" first "${trace}")
    if(NOT first)
        message(FATAL_ERROR "run ${name}: the first line names no seed:\n${trace}")
    endif()
    set(seed_${name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

foreach(kind headless window)
    set(how)
    if(kind STREQUAL "headless")
        set(how --headless)
    endif()
    run_bopple(${kind}_a ${how})
    run_bopple(${kind}_b ${how})
    if(seed_${kind}_a STREQUAL seed_${kind}_b OR sequence_${kind}_a STREQUAL sequence_${kind}_b)
        message(FATAL_ERROR "${kind}: two launches without a seed dealt alike: seeds "
                "${seed_${kind}_a} and ${seed_${kind}_b}, sequences\n${sequence_${kind}_a}\n"
                "${sequence_${kind}_b}")
    endif()
endforeach()

# The headless run again from the seed it named.
run_bopple(again --headless --seed ${seed_headless_a})
if(NOT trace_again STREQUAL trace_headless_a)
    message(FATAL_ERROR "--seed ${seed_headless_a} played another run:\n${trace_headless_a}\n---\n"
            "${trace_again}")
endif()
file(REMOVE_RECURSE ${WORK})
