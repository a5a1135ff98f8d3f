# The Windows release (cpack --preset windows): crewdesk-VERSION-windows.zip, a folder a
# player unpacks anywhere, holding the three programs, a read-me for players and the
# licences, as text files with Windows line ends; and crewdesk-VERSION.msi, which installs
# the same files for the current user with a Start menu entry and the .BSG file type
# (packaging/windows/crewdesk.wxs, made by cpack's External generator with wixl).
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

set(CPACK_GENERATOR ZIP External)
# The installer from the files staged as the ZIP has them (packaging/windows/msi.cmake).
find_program(CREWDESK_WIXL wixl DOC "wixl, from msitools: makes the Windows installer")
set(CPACK_CREWDESK_WIXL ${CREWDESK_WIXL})
set(CPACK_CREWDESK_WXS ${CMAKE_SOURCE_DIR}/packaging/windows/crewdesk.wxs)
set(CPACK_CREWDESK_ICON ${CMAKE_BINARY_DIR}/icons/crewdesk.ico)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_SOURCE_DIR}/packaging/windows/msi.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/cpack_config.cmake)
set(CPACK_PACKAGE_NAME crewdesk)
set(CPACK_PACKAGE_VENDOR "The CREWDESK developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME crewdesk-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
