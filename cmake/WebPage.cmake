# The web build's outputs in the build folder: bopple.js, bopple.wasm and
# bopple.data. The data file holds the game's sounds (made by the native
# build's generator, BOPPLE_WEB_SOUNDS) under /assets/sound and the font,
# cut down to the characters the game's texts use, at /fonts/bopple.ttf.
set(BOPPLE_WEB_SOUNDS "" CACHE PATH "The generated sounds (a native build's assets/sound)")
set(BOPPLE_WEB_FONT "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf" CACHE FILEPATH
    "The face with Japanese glyphs the web build ships, cut down")
if(NOT EXISTS "${BOPPLE_WEB_SOUNDS}/.generated")
    message(FATAL_ERROR "BOPPLE_WEB_SOUNDS='${BOPPLE_WEB_SOUNDS}' has no generated sounds: build a "
        "native build's sound_assets first (make web does)")
endif()
if(NOT EXISTS "${BOPPLE_WEB_FONT}")
    message(FATAL_ERROR "the font ${BOPPLE_WEB_FONT} is missing (Debian package fonts-vlgothic)")
endif()
find_program(PYFTSUBSET pyftsubset REQUIRED)

# Every character in the game's sources (its texts are in them) and all of
# printable ASCII, so that numbers and names always have their glyphs.
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/match/* ${CMAKE_SOURCE_DIR}/src/pads/* ${CMAKE_SOURCE_DIR}/src/text/*
    ${CMAKE_SOURCE_DIR}/src/presentation/* ${CMAKE_SOURCE_DIR}/src/social/*
    ${CMAKE_SOURCE_DIR}/src/content/* ${CMAKE_SOURCE_DIR}/src/app/*)
set(WEB_DATA ${CMAKE_BINARY_DIR}/data)
set(WEB_FONT ${WEB_DATA}/fonts/bopple.ttf)
add_custom_command(OUTPUT ${WEB_FONT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DATA}/fonts
    COMMAND ${CMAKE_COMMAND} -DOUT=${WEB_DATA}/font-text.txt "-DSOURCES=${WEB_TEXT_SOURCES}"
        -P ${CMAKE_SOURCE_DIR}/cmake/ConcatTexts.cmake
    COMMAND ${PYFTSUBSET} ${BOPPLE_WEB_FONT} --text-file=${WEB_DATA}/font-text.txt
        --unicodes=U+0020-007E --output-file=${WEB_FONT}
    DEPENDS ${WEB_TEXT_SOURCES} ${BOPPLE_WEB_FONT} ${CMAKE_SOURCE_DIR}/cmake/ConcatTexts.cmake
    COMMENT "Cutting the font down to the game's characters"
    VERBATIM)
add_custom_target(web_font DEPENDS ${WEB_FONT})

file(GLOB WEB_SOUND_FILES CONFIGURE_DEPENDS ${BOPPLE_WEB_SOUNDS}/*.ogg)
add_dependencies(bopple web_font)
set_target_properties(bopple PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${WEB_FONT};${BOPPLE_WEB_SOUNDS}/.generated")
target_link_options(bopple PRIVATE
    -lopenal -lidbfs.js
    -sFORCE_FILESYSTEM=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=_main,_bopple_resume_audio,_bopple_audio_running,_bopple_hold
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,addRunDependency,removeRunDependency
    -sENVIRONMENT=web
    "SHELL:--preload-file ${BOPPLE_WEB_SOUNDS}@/assets/sound"
    "SHELL:--exclude-file *.generated"
    "SHELL:--preload-file ${WEB_FONT}@/fonts/bopple.ttf")
