# The resources of the Windows programs: the icon, drawn at build time by the program's own
# pictures (crewdesk-icon.exe, run under Wine), and a version block.
enable_language(RC)

set(CREWDESK_ICO ${CMAKE_BINARY_DIR}/icons/crewdesk.ico)
add_custom_command(OUTPUT ${CREWDESK_ICO}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
                   COMMAND crewdesk-icon --ico ${CREWDESK_ICO}
                   DEPENDS crewdesk-icon
                   COMMENT "Drawing the icon file of the Windows programs")
add_custom_target(crewdesk-ico DEPENDS ${CREWDESK_ICO})

# crewdesk_windows_resources(TARGET "what it is"): gives the program the icon and a
# version block that describes it so.
function(crewdesk_windows_resources target description)
    set(CREWDESK_RC_NAME ${target})
    set(CREWDESK_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_BINARY_DIR}/resources/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${CREWDESK_ICO})
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} crewdesk-ico)
endfunction()
