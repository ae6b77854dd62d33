# A file of the game that includes HEADER must not compile, and the compiler
# must say why (EXPECT, a piece of its message); with EXPECT empty it must
# compile. The file is compiled with the game's own include folders and
# definitions, as src/ is.
# -DCXX=compiler -DINCLUDES=a|b|c -DDEFINES=X|Y -DHEADER=<SDL.h>[+"more.h"] -DBODY=code
# -DEXPECT=text -DWORK=folder
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${includes})
    list(APPEND flags -I${dir})
endforeach()
foreach(def ${defines})
    list(APPEND flags -D${def})
endforeach()
# HEADER may name several, joined by "+".
string(REPLACE "+" ";" headers "${HEADER}")
set(text "")
foreach(header ${headers})
    string(APPEND text "#include ${header}\n")
endforeach()
file(WRITE ${WORK}/probe.cpp "${text}${BODY}\n")
execute_process(COMMAND ${CXX} ${flags} ${WORK}/probe.cpp
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "a game file including ${HEADER} should compile:\n${out}")
    endif()
    return()
endif()
if(rc EQUAL 0)
    message(FATAL_ERROR "a game file including ${HEADER} compiled; it should not")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at LESS 0)
    message(FATAL_ERROR "a game file including ${HEADER} failed, but not saying \"${EXPECT}\":\n${out}")
endif()
