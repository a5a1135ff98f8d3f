# The Windows release: crewdesk-VERSION-windows.zip, a folder a player unpacks anywhere,
# holding the three programs, a read-me for players and the licences, as text files with
# Windows line ends (cpack --preset windows).
set(generated ${CMAKE_BINARY_DIR}/package-files)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${generated}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${generated}/LICENSE.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/core/font_glyphs.LICENSE ${generated}/FONT-LICENSE.txt
               COPYONLY)
foreach(licence LICENSE.txt FONT-LICENSE.txt)
    file(READ ${generated}/${licence} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${generated}/${licence} "${text}")
endforeach()

install(TARGETS crewdesk-replay crewdesk-demo RUNTIME DESTINATION .)
install(FILES ${generated}/README.txt ${generated}/LICENSE.txt ${generated}/FONT-LICENSE.txt
        DESTINATION .)
# The window is defined further on (cmake/win32_window.cmake).
function(crewdesk_install_windows_window)
    if(TARGET crewdesk)
        install(TARGETS crewdesk RUNTIME DESTINATION .)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL crewdesk_install_windows_window)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME crewdesk)
set(CPACK_PACKAGE_VENDOR "The CREWDESK developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME crewdesk-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
