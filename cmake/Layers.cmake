# The layers the build keeps: the engine (src/platform/) alone sees the
# libraries it is built on; the game sees only the engine's headers.
#
# The engine links SDL2, GL, OpenAL and Bullet privately, so their include
# folders never reach the game. Their headers also sit in the system's own
# include folder (<epoxy/gl.h>, <SDL2/SDL.h>, <AL/al.h>), which every
# compile searches; so each game target is given folders of stand-in
# headers, searched first, with every header name of those libraries: a
# game file that includes one, or an engine header that does, stops the
# compile with a line that says why.
#
#   bopple_keep_out_of(TARGET <target> LIBRARIES <sdl|gl|openal|bullet>...)

set(BOPPLE_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# The names a file includes a library's headers by: each header of the
# library's folders as <folder>/<name>, and as <name> alone where the
# library's own include flags name that folder.
function(bopple_library_header_names out library)
    set(names "")
    if(library STREQUAL "sdl")
        set(prefixed SDL2)
        set(bare SDL2)
        list(APPEND names SDL.h SDL2/SDL.h)
    elseif(library STREQUAL "gl")
        set(prefixed epoxy GL GLES2 GLES3 EGL KHR)
        set(bare "")
        list(APPEND names epoxy/gl.h GL/gl.h GLES2/gl2.h GLES3/gl3.h)
    elseif(library STREQUAL "openal")
        set(prefixed AL)
        set(bare AL)
        list(APPEND names AL/al.h AL/alc.h al.h alc.h)
    elseif(library STREQUAL "bullet")
        set(prefixed bullet bullet/LinearMath bullet/BulletCollision bullet/BulletDynamics)
        set(bare bullet)
        list(APPEND names btBulletDynamicsCommon.h btBulletCollisionCommon.h
            bullet/btBulletDynamicsCommon.h)
    else()
        message(FATAL_ERROR "bopple_library_header_names: no library ${library}")
    endif()
    foreach(folder ${prefixed})
        file(GLOB headers RELATIVE /usr/include /usr/include/${folder}/*.h)
        list(APPEND names ${headers})
    endforeach()
    foreach(folder ${bare})
        file(GLOB headers RELATIVE /usr/include/${folder} /usr/include/${folder}/*.h)
        list(APPEND names ${headers})
        # Bullet's own folders, as its include flags let them be named.
        if(folder STREQUAL "bullet")
            foreach(sub LinearMath BulletCollision BulletDynamics)
                file(GLOB headers RELATIVE /usr/include/bullet /usr/include/bullet/${sub}/*.h)
                list(APPEND names ${headers})
            endforeach()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Writes the stand-in headers of one library once a configure, into
# ${BOPPLE_LAYERS_DIR}/<library>.
function(bopple_write_stand_ins library)
    set(folder ${BOPPLE_LAYERS_DIR}/${library})
    if(EXISTS ${folder}/.written)
        return()
    endif()
    bopple_library_header_names(names ${library})
    foreach(name ${names})
        file(WRITE ${folder}/${name}
            "// Written by cmake/Layers.cmake: the game sees only the engine's headers.\n"
            "#error \"<${name}> belongs to the engine layer (src/platform/): the game reaches "
            "${library} only through the engine's own headers\"\n")
    endforeach()
    file(WRITE ${folder}/.written "")
endfunction()

function(bopple_keep_out_of)
    cmake_parse_arguments(ARG "" "TARGET" "LIBRARIES" ${ARGN})
    foreach(library ${ARG_LIBRARIES})
        bopple_write_stand_ins(${library})
        target_include_directories(${ARG_TARGET} BEFORE PRIVATE ${BOPPLE_LAYERS_DIR}/${library})
    endforeach()
endfunction()

file(REMOVE_RECURSE ${BOPPLE_LAYERS_DIR})
