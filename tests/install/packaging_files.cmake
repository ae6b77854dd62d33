# The files the package carries, written from hostile settings: every value
# arrives in each file as it was given (escaped for XML, roff and the desktop
# entry), each file passes its own checker, and a setting that no escape can
# make safe (a line end, a date that is not one) stops the configure step
# naming it.
#   cmake -DSOURCE=... -DWORK=... -P packaging_files.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
include(${SOURCE}/cmake/BuildSettings.cmake)

set(PROJECT_VERSION 1.2.3)
set(BOPPLE_APP_ID com.example.game)
set(BOPPLE_MAINTAINER "Someone <someone@example.com>")
set(BOPPLE_RELEASE_DATE 2024-02-29)
set(cases
    "https://x.test/?a=1&b=2|Tom & Jerry <games>"
    "https://x.test/a'b|\"Quoted\" \\fBbold\\fR -dash- 'apostrophe'"
    "https://x.test/a,b=(1)*~|Ünï Dëv — ゲーム工房 \\ back")
find_program(APPSTREAMCLI appstreamcli)
find_program(DESKTOP_VALIDATE desktop-file-validate)
find_program(MAN man)
set(n 0)
foreach(case IN LISTS cases)
    math(EXPR n "${n} + 1")
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} BOPPLE_WEB_URL)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 BOPPLE_DEVELOPER)
    set(out ${WORK}/${n})
    bopple_write_packaging_files(${SOURCE}/packaging/linux ${out})
    set(xml ${out}/${BOPPLE_APP_ID}.metainfo.xml)

    if(APPSTREAMCLI)
        execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${xml}
                        RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "case ${n}: the metainfo does not validate:\n${said}")
        endif()
    endif()
    # The values come back from the XML as they were given.
    file(READ ${xml} text)
    bopple_xml_escape(developer "${BOPPLE_DEVELOPER}")
    bopple_xml_escape(url "${BOPPLE_WEB_URL}")
    string(FIND "${text}" "<developer_name>${developer}</developer_name>" at)
    string(FIND "${text}" "<url type=\"homepage\">${url}</url>" urlAt)
    if(at EQUAL -1 OR urlAt EQUAL -1)
        message(FATAL_ERROR "case ${n}: the developer or the address is not in the metainfo:\n${text}")
    endif()

    if(DESKTOP_VALIDATE)
        execute_process(COMMAND ${DESKTOP_VALIDATE} ${out}/${BOPPLE_APP_ID}.desktop
                        RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "case ${n}: the desktop entry does not validate:\n${said}")
        endif()
    endif()

    if(MAN)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ=
                                ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${out}/man/bopple.6
                        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE said)
        if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
            message(FATAL_ERROR "case ${n}: man warns about the manual page:\n${said}")
        endif()
    endif()
    file(STRINGS ${out}/man/bopple.6 th REGEX "^\\.TH")
    if(NOT th STREQUAL ".TH BOPPLE 6 \"2024\\-02\\-29\" \"bopple 1.2.3\" \"Games\"")
        message(FATAL_ERROR "case ${n}: the manual's title line is ${th}")
    endif()
    file(READ ${out}/debian/changelog changelog)
    if(NOT changelog MATCHES "^bopple \\(1\\.2\\.3\\) unstable; urgency=medium\n\n  \\* [^\n]+\n\n -- Someone <someone@example\\.com>  Thu, 29 Feb 2024 00:00:00 \\+0000\n$")
        message(FATAL_ERROR "case ${n}: the changelog is\n${changelog}")
    endif()
endforeach()

# Settings no file can take: the configure step stops, naming the setting.
string(ASCII 10 newline)
set(refused
    "BOPPLE_RELEASE_DATE|2026-02-29"
    "BOPPLE_RELEASE_DATE|2026-13-01"
    "BOPPLE_RELEASE_DATE|24/12/2026"
    "BOPPLE_RELEASE_DATE|2026-12-24\" \"x"
    "BOPPLE_DEVELOPER|Two${newline}.SH lines"
    "BOPPLE_DEVELOPER|"
    "BOPPLE_MAINTAINER|no address"
    "BOPPLE_WEB_URL|https://x.test/<script>")
foreach(case IN LISTS refused)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} name)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 value)
    file(WRITE ${WORK}/refused.cmake "
include(${SOURCE}/cmake/BuildSettings.cmake)
set(PROJECT_VERSION 1.2.3)
set(BOPPLE_APP_ID com.example.game)
set(BOPPLE_MAINTAINER \"Someone <someone@example.com>\")
set(BOPPLE_RELEASE_DATE 2024-02-29)
set(BOPPLE_WEB_URL https://x.test/)
set(BOPPLE_DEVELOPER Someone)
set(${name} [==[${value}]==])
bopple_write_packaging_files(${SOURCE}/packaging/linux ${WORK}/refused)
")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/refused.cmake
                    RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(rc EQUAL 0 OR NOT said MATCHES "${name}")
        message(FATAL_ERROR "${name}=\"${value}\" was taken (status ${rc}):\n${said}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
