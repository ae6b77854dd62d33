# The build settings are checked at the configure step: a value that is not
# what its setting takes stops it with a message naming the setting, and good
# values pass. Each check runs in a CMake of its own, as a configure would.
include(${CMAKE_CURRENT_LIST_DIR}/../support/work_folder.cmake)
set(module ${SOURCE}/cmake/BuildSettings.cmake)
function(check name kind value expect_ok)
    file(WRITE ${WORK}/check.cmake
         "include(${module})\nbopple_check_setting(${name} ${kind} [==[${value}]==])\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/check.cmake
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(expect_ok AND NOT rc EQUAL 0)
        message(FATAL_ERROR "${name} = '${value}' (${kind}) was refused:\n${err}")
    endif()
    if(NOT expect_ok)
        if(rc EQUAL 0)
            message(FATAL_ERROR "${name} = '${value}' (${kind}) was let through")
        endif()
        if(NOT err MATCHES "The build setting ${name} is")
            message(FATAL_ERROR "${name} = '${value}': the message does not name it:\n${err}")
        endif()
    endif()
endfunction()

foreach(good "https://example.com/bopple" "https://play.google.com/store/apps/details?id=com.a.b"
        "https://example.com:8443/a/b?c=d&e=f#g")
    check(BOPPLE_WEB_URL https "${good}" TRUE)
endforeach()
foreach(bad "http://example.com" "https://example.com/\"; int x = 0; //" "https://exa mple.com"
        "javascript:alert(1)" "https://example.com/a\\b" "https://example.com/<script>" ""
        "https://" "market://details?id=com.a.b")
    check(BOPPLE_WEB_URL https "${bad}" FALSE)
endforeach()
check(BOPPLE_REVIEW_STORE_URL market "market://details?id=com.bopple.game" TRUE)
foreach(bad "market://details?id=com.a\"" "https://example.com" "market://details?id=")
    check(BOPPLE_REVIEW_STORE_URL market "${bad}" FALSE)
endforeach()
check(BOPPLE_APP_ID appid "com.bopple.game" TRUE)
foreach(bad "bopple" "com.bopple.game\"" "com..game" "1com.game")
    check(BOPPLE_APP_ID appid "${bad}" FALSE)
endforeach()
check(BOPPLE_ADS_APP_ID adid "ca-app-pub-3940256099942544~3347511713" TRUE)
check(BOPPLE_ADS_BANNER_ID adid "ca-app-pub-3940256099942544/6300978111\"" FALSE)
file(REMOVE_RECURSE ${WORK})
