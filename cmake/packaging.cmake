# What makes CREWDESK a citizen of the desktop and of the distribution: the desktop
# entry, the file type of the save files, the icons, the software centres' entry, the
# manual pages, and the .deb and .tar.gz packages cpack makes of them (cpack --preset
# default, see CMakePresets.json).

# The project's home on the web: the addresses in the software centres' entry and the
# packages, and the reverse-DNS name of the entry. crewdesk.invalid stands for it until
# the project has one; set it when it does.
set(CREWDESK_DOMAIN "crewdesk.invalid" CACHE STRING "The project's home on the web")
string(REPLACE "." ";" domain_parts "${CREWDESK_DOMAIN}")
list(REVERSE domain_parts)
list(JOIN domain_parts "." CREWDESK_ID)
string(APPEND CREWDESK_ID ".crewdesk")
set(CREWDESK_CONTACT "crewdesk@${CREWDESK_DOMAIN}")

# A licence text as a paragraph of a Debian copyright file: each line indented by one
# blank, an empty line as " .".
function(copyright_paragraph file variable)
    file(READ ${file} text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n" "\n " text "${text}")
    set(${variable} " ${text}" PARENT_SCOPE)
endfunction()
copyright_paragraph(${CMAKE_SOURCE_DIR}/LICENSE CREWDESK_MIT_TEXT)
copyright_paragraph(${CMAKE_SOURCE_DIR}/src/core/font_glyphs.LICENSE CREWDESK_OFL_TEXT)

set(generated ${CMAKE_BINARY_DIR}/data)
configure_file(data/crewdesk.metainfo.xml.in ${generated}/${CREWDESK_ID}.metainfo.xml @ONLY)
configure_file(data/copyright.in ${generated}/copyright @ONLY)
configure_file(data/changelog.in ${generated}/changelog @ONLY)

# Manual pages and the changelog go compressed, as the distribution keeps them.
set(manual_pages crewdesk.6 crewdesk-replay.6 crewdesk-demo.6)
set(compressed)
foreach(page ${manual_pages})
    add_custom_command(OUTPUT ${generated}/${page}.gz
                       COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/docs/${page} > ${generated}/${page}.gz
                       DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}
                       COMMENT "Compressing the manual page ${page}")
    list(APPEND compressed ${generated}/${page}.gz)
endforeach()
add_custom_command(OUTPUT ${generated}/changelog.gz
                   COMMAND gzip -9n -c ${generated}/changelog > ${generated}/changelog.gz
                   DEPENDS ${generated}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(crewdesk-documents ALL DEPENDS ${compressed} ${generated}/changelog.gz)

install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/crewdesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/crewdesk-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME crewdesk.xml)
install(FILES ${generated}/${CREWDESK_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${CREWDESK_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/crewdesk.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES LICENSE src/core/font_glyphs.LICENSE ${generated}/copyright
              ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The packages: what cmake --install puts under /usr, the programs stripped.
set(CPACK_PACKAGE_NAME crewdesk)
set(CPACK_PACKAGE_VENDOR "The CREWDESK developers")
set(CPACK_PACKAGE_CONTACT "The CREWDESK developers <${CREWDESK_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the campaign save files of B-17 Flying Fortress")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${CREWDESK_DOMAIN}/")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack_generators.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": the distribution keeps that section for the games themselves, installed
# in /usr/games; an editor of their files is a tool.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; cpack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen, keyboard-driven editor for the campaign save files (*.BSG) of
Microprose's B-17 Flying Fortress: the plane, the crew and the mission log on
one roster screen, every value kept within what the game accepts and the
records consistent with one another. Saving keeps the previous contents under
a backup name.
.
crewdesk-replay runs the same program without a window, driven by a key
script; crewdesk-demo writes a demonstration campaign.")
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
