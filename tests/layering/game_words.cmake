# The layering check catches an engine file that names the game's art, in
# code or in a comment, and lets the engine's own words be: a small tree of
# its own in a fresh folder under WORK, checked by layers.cmake.
# -DLAYERS=layers.cmake -DWORK=a folder for the tree
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 12 salt)
string(TIMESTAMP now "%s")
set(tree ${WORK}/tree-${now}-${salt})
file(MAKE_DIRECTORY ${tree})
foreach(list CMakeLists.txt tests/CMakeLists.txt cmake/EngineSources.cmake
        cmake/GameSources.cmake tests/Sources.cmake)
    file(WRITE ${tree}/${list} "")
endforeach()
file(WRITE ${tree}/src/platform/render/Painted.h
    "#pragma once\nint a[2]; int b;\n// The ring [of\nfloat Stripe(); // round the Straw\n")
file(WRITE ${tree}/src/platform/render/Shader.cpp "const char* k = \"planks\";\n")
file(WRITE ${tree}/src/platform/render/Own.h
    "// A particle burst, a font face, a buzz felt; bopple::Strawberry and tentacles\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${LAYERS}
    RESULT_VARIABLE result ERROR_VARIABLE out OUTPUT_VARIABLE out)
file(REMOVE_RECURSE ${tree})
string(REGEX REPLACE "[ \n]+" " " out "${out}")
set(faults "")
if(result EQUAL 0)
    string(APPEND faults "the check passed a tree whose engine names the game's art\n")
endif()
foreach(want "render/Painted.h:4 names the game's art (\"straw\")"
        "render/Shader.cpp:1 names the game's art (\"planks\")")
    string(FIND "${out}" "${want}" at)
    if(at EQUAL -1)
        string(APPEND faults "missed: ${want}\n")
    endif()
endforeach()
string(FIND "${out}" "Own.h" at)
if(NOT at EQUAL -1)
    string(APPEND faults "took the engine's own words for the game's art: ${out}\n")
endif()
if(faults)
    message(FATAL_ERROR "${faults}${out}")
endif()
