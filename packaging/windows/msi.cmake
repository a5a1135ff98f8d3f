# Run by cpack's External generator once it has staged the files the ZIP holds: makes the
# installer, crewdesk-VERSION.msi, from packaging/windows/crewdesk.wxs with wixl (Debian's
# wixl package, from msitools) and hands it to cpack, which puts it beside the ZIP.
if(NOT CPACK_CREWDESK_WIXL)
    message(FATAL_ERROR "wixl was not found when the build was configured: the installer "
                        "needs it (scripts/install-deps.sh --windows installs it; then configure "
                        "the build again)")
endif()
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/crewdesk-${CPACK_PACKAGE_VERSION}.msi)
# The icon of installed programs, beside the staged files (wixl takes no absolute source
# path); it is not among the files installed.
file(COPY_FILE ${CPACK_CREWDESK_ICON} ${CPACK_TEMPORARY_DIRECTORY}/crewdesk.ico)
# wixl finds each File's Source in its working directory, the staged tree.
execute_process(
    COMMAND ${CPACK_CREWDESK_WIXL} --arch x64 --define Version=${CPACK_PACKAGE_VERSION}
            --output ${msi} ${CPACK_CREWDESK_WXS}
    WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
# wixl warns of attributes it does not know and goes on: any word from it is a fault here.
if(NOT status EQUAL 0 OR output)
    message(FATAL_ERROR "wixl failed (status ${status}) on ${CPACK_CREWDESK_WXS}:\n${output}")
endif()
list(APPEND CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
