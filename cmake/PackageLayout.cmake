# Run by CPack once it has put the package's files in its staging folder, and
# before it packs them: the program moves from usr/bin to usr/games, where a
# Debian package keeps a game's program.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/bopple")
    message(FATAL_ERROR "PackageLayout: no program at ${staged}/bin/bopple to move to games/")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/bopple" "${staged}/games/bopple")
file(GLOB left "${staged}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
endif()
# Stripped as Debian strips a package's programs: the compilers' notes in
# .comment go too.
find_program(BOPPLE_OBJCOPY NAMES objcopy)
if(BOPPLE_OBJCOPY)
    execute_process(COMMAND ${BOPPLE_OBJCOPY} --remove-section=.comment --remove-section=.note
                            "${staged}/games/bopple" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "PackageLayout: objcopy could not strip ${staged}/games/bopple")
    endif()
endif()
