# The libraries of the web build, as imported targets, from the folder
# scripts/web-libs installs them in (BOPPLE_WEB_LIBS).
set(BOPPLE_WEB_LIBS "" CACHE PATH "The web build's libraries (scripts/web-libs prints the folder)")
if(NOT BOPPLE_WEB_LIBS OR NOT EXISTS "${BOPPLE_WEB_LIBS}/.complete")
    message(FATAL_ERROR "BOPPLE_WEB_LIBS='${BOPPLE_WEB_LIBS}' is not a finished build of the web "
        "libraries: run scripts/web-libs (make web does) and pass the folder it prints")
endif()

function(bopple_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBS;INCLUDES;DEPENDS;OPTIONS")
    add_library(web::${name} INTERFACE IMPORTED GLOBAL)
    set(files "")
    foreach(lib ${ARG_LIBS})
        set(file "${BOPPLE_WEB_LIBS}/lib/lib${lib}.a")
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "the web library ${file} is missing: run scripts/web-libs again")
        endif()
        list(APPEND files "${file}")
    endforeach()
    set(includes "")
    foreach(dir ${ARG_INCLUDES})
        list(APPEND includes "${BOPPLE_WEB_LIBS}/include/${dir}")
    endforeach()
    set_target_properties(web::${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_LINK_LIBRARIES "${files};${ARG_DEPENDS}"
        INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

bopple_web_library(glm INCLUDES .)
bopple_web_library(zlib LIBS z INCLUDES .)
bopple_web_library(png LIBS png16 INCLUDES . DEPENDS web::zlib)
bopple_web_library(sdl2 LIBS SDL2 INCLUDES . SDL2 OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
bopple_web_library(freetype LIBS freetype INCLUDES freetype2 DEPENDS web::zlib)
bopple_web_library(sdl2_ttf LIBS SDL2_ttf INCLUDES SDL2 DEPENDS web::sdl2 web::freetype)
bopple_web_library(ogg LIBS ogg INCLUDES .)
bopple_web_library(vorbis LIBS vorbisfile vorbis INCLUDES . DEPENDS web::ogg)
bopple_web_library(bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)
