# The Windows build's own end-to-end tests (included from tests/CMakeLists.txt on WIN32),
# run under Wine through the emulator of the toolchain.
set(CREWDESK_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh)

add_test(NAME windows.package COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package.sh)
set_tests_properties(windows.package PROPERTIES
    ENVIRONMENT "BUILD_DIR=${CMAKE_BINARY_DIR};CPACK=${CMAKE_CPACK_COMMAND};OBJDUMP=${CREWDESK_MINGW_OBJDUMP};VERSION=${PROJECT_VERSION};WINE_RUN=${CREWDESK_WINE_RUN};XDG_STATE_HOME=${CREWDESK_TEST_STATE}/windows.package;XDG_DATA_HOME=${CREWDESK_TEST_DATA}/windows.package;LOCALAPPDATA=Z:${CREWDESK_TEST_STATE}/windows.package"
    TIMEOUT 300)

# The replays against the Linux build's, where one is named (scripts/test.sh names the
# default build's).
set(CREWDESK_LINUX_BUILD_DIR "" CACHE PATH
    "A Linux build of this source whose crewdesk-replay the Windows one is compared with")
if(CREWDESK_LINUX_BUILD_DIR)
    add_test(NAME windows.replay_matches_linux
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_matches_linux.sh)
    set_tests_properties(windows.replay_matches_linux PROPERTIES
        ENVIRONMENT "LINUX_REPLAY=${CREWDESK_LINUX_BUILD_DIR}/crewdesk-replay;LINUX_DEMO=${CREWDESK_LINUX_BUILD_DIR}/crewdesk-demo;WINDOWS_REPLAY=$<TARGET_FILE:crewdesk-replay>;WINDOWS_DEMO=$<TARGET_FILE:crewdesk-demo>;WINE_RUN=${CREWDESK_WINE_RUN};XDG_STATE_HOME=${CREWDESK_TEST_STATE}/windows.replay_matches_linux;XDG_DATA_HOME=${CREWDESK_TEST_DATA}/windows.replay_matches_linux;LOCALAPPDATA=Z:${CREWDESK_TEST_STATE}/windows.replay_matches_linux"
        TIMEOUT 600)
else()
    message(STATUS "CREWDESK_LINUX_BUILD_DIR not set: the replays are not compared with Linux's")
endif()

# The installer: made by cpack, installed, used and removed under Wine.
add_test(NAME windows.installer COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installer.sh)
set_tests_properties(windows.installer PROPERTIES
    ENVIRONMENT "WINDOW=$<$<TARGET_EXISTS:crewdesk>:$<TARGET_FILE:crewdesk>>;REPLAY=$<TARGET_FILE:crewdesk-replay>;BUILD_DIR=${CMAKE_BINARY_DIR};CPACK=${CMAKE_CPACK_COMMAND};VERSION=${PROJECT_VERSION};XDG_STATE_HOME=${CREWDESK_TEST_STATE}/windows.installer;XDG_DATA_HOME=${CREWDESK_TEST_DATA}/windows.installer;LOCALAPPDATA=Z:${CREWDESK_TEST_STATE}/windows.installer"
    SKIP_RETURN_CODE 77
    TIMEOUT 300)

# Another program's hold on the campaign or its backup: the save's own message.
add_executable(crewdesk_hold_file ${CMAKE_CURRENT_LIST_DIR}/hold_file.cpp)
target_compile_definitions(crewdesk_hold_file PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
target_link_libraries(crewdesk_hold_file PRIVATE crewdesk_warnings shell32)
add_test(NAME windows.file_in_use COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/file_in_use.sh)
set_tests_properties(windows.file_in_use PROPERTIES
    ENVIRONMENT "REPLAY=$<TARGET_FILE:crewdesk-replay>;DEMO=$<TARGET_FILE:crewdesk-demo>;HOLD=$<TARGET_FILE:crewdesk_hold_file>;WINE_RUN=${CREWDESK_WINE_RUN};XDG_STATE_HOME=${CREWDESK_TEST_STATE}/windows.file_in_use;XDG_DATA_HOME=${CREWDESK_TEST_DATA}/windows.file_in_use;LOCALAPPDATA=Z:${CREWDESK_TEST_STATE}/windows.file_in_use"
    TIMEOUT 300)

# Every form of a Windows path, through crewdesk-replay.exe's command line.
add_test(NAME windows.replay_paths COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_paths.sh)
set_tests_properties(windows.replay_paths PROPERTIES
    ENVIRONMENT "REPLAY=$<TARGET_FILE:crewdesk-replay>;DEMO=$<TARGET_FILE:crewdesk-demo>;WINE_RUN=${CREWDESK_WINE_RUN};XDG_STATE_HOME=${CREWDESK_TEST_STATE}/windows.replay_paths;LOCALAPPDATA=Z:${CREWDESK_TEST_STATE}/windows.replay_paths"
    TIMEOUT 300)
