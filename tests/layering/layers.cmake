# What the build's layers rest on, read from the sources themselves:
# - every source file under src/ is listed in exactly one list of
#   cmake/EngineSources.cmake or cmake/GameSources.cmake, and every test
#   file in tests/Sources.cmake (a file in no list is in no build);
# - no file of the engine (src/platform/) includes a header of the game, or
#   names the game's art, comments and all (the words in game_art_words);
# - the game makes scene paths only in its table (content/ScenePaths.h) and
#   looks objects up by a path's text nowhere;
# - no target's sources are gathered with GLOB_RECURSE (the CMakeLists).
# -DSOURCE=the checkout [-DPART=lists: the first check alone, as the
# configure step makes it before anything is built]
cmake_minimum_required(VERSION 3.25)
set(faults "")
set(game_folders app content match pads presentation social text)
# Words only the game's art uses, matched whole and in any case. Not the
# engine's own: a particle "burst", a font "face", a haptic buzz "felt", the
# program's and namespace's name.
set(game_art_words straws? tents? planks? pupils? comic bald circus)

# The files a list file names, one a line, indented, relative to `prefix`.
function(listed_files out list_file prefix)
    file(STRINGS ${list_file} names REGEX "^    [A-Za-z0-9_/]+\\.cpp$")
    set(files "")
    foreach(name ${names})
        string(STRIP "${name}" name)
        list(APPEND files ${prefix}${name})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Every source and test file is listed, once, and every listed file is there.
listed_files(engine ${SOURCE}/cmake/EngineSources.cmake src/platform/)
listed_files(game ${SOURCE}/cmake/GameSources.cmake src/)
listed_files(tests ${SOURCE}/tests/Sources.cmake tests/)
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/src/*.cpp)
list(REMOVE_ITEM sources src/main.cpp src/SanitizerSuppressions.cpp)
file(GLOB_RECURSE test_sources RELATIVE ${SOURCE} ${SOURCE}/tests/*.cpp)
list(REMOVE_ITEM test_sources tests/install/InstalledOutput.cpp)
foreach(file ${sources})
    if(NOT file IN_LIST engine AND NOT file IN_LIST game)
        string(APPEND faults "${file} is in no source list (cmake/EngineSources.cmake, "
            "cmake/GameSources.cmake)\n")
    endif()
endforeach()
foreach(file ${test_sources})
    if(NOT file IN_LIST tests)
        string(APPEND faults "${file} is in no test program's list (tests/Sources.cmake)\n")
    endif()
endforeach()
set(seen "")
foreach(file ${engine} ${game} ${tests})
    if(file IN_LIST seen)
        string(APPEND faults "${file} is listed twice\n")
    endif()
    list(APPEND seen ${file})
    if(NOT EXISTS ${SOURCE}/${file})
        string(APPEND faults "${file} is listed but not there\n")
    endif()
endforeach()

if(NOT PART STREQUAL "lists")
    # The engine includes nothing of the game.
    file(GLOB_RECURSE engine_files RELATIVE ${SOURCE} ${SOURCE}/src/platform/*.h
        ${SOURCE}/src/platform/*.cpp)
    string(REPLACE ";" "|" words "${game_art_words}")
    foreach(file ${engine_files})
        # Read whole, its semicolons and brackets out of the way, so that a
        # list item is a line.
        file(READ ${SOURCE}/${file} text)
        string(REGEX REPLACE "[][;]" "," text "${text}")
        string(REPLACE "\n" ";" text "${text}")
        set(number 0)
        foreach(line IN LISTS text)
            math(EXPR number "${number} + 1")
            string(TOLOWER "${line}" lower)
            if(lower MATCHES "(^|[^a-z])(${words})([^a-z]|$)")
                string(APPEND faults "${file}:${number} names the game's art "
                    "(\"${CMAKE_MATCH_2}\"): the engine paints what the game gives it\n")
            endif()
        endforeach()
        file(STRINGS ${SOURCE}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            foreach(folder ${game_folders})
                if(line MATCHES "[\"<]${folder}/")
                    string(APPEND faults "${file} includes a game header: ${line}\n")
                endif()
            endforeach()
        endforeach()
    endforeach()

    # The game's look-ups go through its table.
    foreach(folder ${game_folders})
        file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/src/${folder}/*.h
            ${SOURCE}/src/${folder}/*.cpp)
        foreach(file ${files})
            file(READ ${SOURCE}/${file} text)
            if(NOT file STREQUAL "src/content/ScenePaths.h" AND text MATCHES "ScenePath::Table")
                string(APPEND faults
                    "${file} makes scene paths outside the table (content/ScenePaths.h)\n")
            endif()
            if(text MATCHES "(FindChildByText|FindByText|FindPath)\\(")
                string(APPEND faults
                    "${file} looks an object up by a path's text, not by the table's path\n")
            endif()
        endforeach()
    endforeach()

    # Sources are listed, not gathered.
    foreach(file ${SOURCE}/CMakeLists.txt ${SOURCE}/tests/CMakeLists.txt)
        file(STRINGS ${file} lines REGEX "^[^#]*GLOB_RECURSE")
        if(lines)
            string(APPEND faults "${file} gathers sources with GLOB_RECURSE: ${lines}\n")
        endif()
    endforeach()
endif()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
