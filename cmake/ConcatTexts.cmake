# Writes the contents of SOURCES (a list of files) one after another to OUT.
set(text "")
foreach(source ${SOURCES})
    file(READ "${source}" content)
    string(APPEND text "${content}")
endforeach()
file(WRITE "${OUT}" "${text}")
