# The window of Windows (src/platform/win32/window/): crewdesk.exe on GDI, with its tests.
# Included by the top-level CMakeLists.txt. The translation of keyboard messages needs no
# Windows header and is built and tested on every system; the window itself only on
# Windows.
set(CREWDESK_WIN32_WINDOW_DIR ${CMAKE_SOURCE_DIR}/src/platform/win32/window)

add_library(crewdesk_win32_input STATIC ${CREWDESK_WIN32_WINDOW_DIR}/key_messages.cpp)
target_link_libraries(crewdesk_win32_input PUBLIC crewdesk_core PRIVATE crewdesk_warnings)

if(WIN32)
    file(GLOB CREWDESK_WIN32_WINDOW_SOURCES CONFIGURE_DEPENDS ${CREWDESK_WIN32_WINDOW_DIR}/*.cpp)
    list(FILTER CREWDESK_WIN32_WINDOW_SOURCES EXCLUDE REGEX "/key_messages.cpp$")
    # WIN32: the GUI subsystem, so that no console window opens beside it.
    add_executable(crewdesk WIN32 ${CREWDESK_WIN32_WINDOW_SOURCES}
                                  ${CREWDESK_WIN32_WINDOW_DIR}/manifest.rc)
    set_source_files_properties(${CREWDESK_WIN32_WINDOW_DIR}/manifest.rc PROPERTIES
        OBJECT_DEPENDS ${CREWDESK_WIN32_WINDOW_DIR}/crewdesk.exe.manifest)
    target_compile_definitions(crewdesk PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
    target_link_libraries(crewdesk PRIVATE crewdesk_win32_input crewdesk_window
                                           crewdesk_system_files crewdesk_warnings
                                           gdi32 user32 winmm shell32)
    # The program's icon (resource 1, which the window's small icon is loaded from) and
    # its version block, as the other programs have them.
    if(COMMAND crewdesk_windows_resources)
        crewdesk_windows_resources(crewdesk "CREWDESK campaign editor")
    endif()
endif()

# The tests, once the rest of the project has said whether it builds them.
function(crewdesk_add_win32_window_tests)
    if(NOT CREWDESK_TESTS_WANTED)
        return()
    endif()
    include(GoogleTest)
    if(NOT TARGET GTest::gtest)
        find_package(GTest REQUIRED)  # found in tests/ too, but its targets stay there
    endif()
    set(dir ${CMAKE_SOURCE_DIR}/tests/win32_window)
    # Tests whose names end in _windows_test.cpp need Windows: they run under Wine.
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    if(NOT WIN32)
        list(FILTER sources EXCLUDE REGEX "_windows_test.cpp$")
    endif()
    add_executable(crewdesk_win32_window_tests ${sources})
    target_link_libraries(crewdesk_win32_window_tests PRIVATE crewdesk_win32_input
                          crewdesk_warnings GTest::gtest GTest::gtest_main)
    if(WIN32)
        target_compile_definitions(crewdesk_win32_window_tests PRIVATE UNICODE _UNICODE
                                   WIN32_LEAN_AND_MEAN NOMINMAX)
        # The embedded manifest is read from crewdesk.exe beside the tests.
        add_dependencies(crewdesk_win32_window_tests crewdesk)
    endif()
    gtest_discover_tests(crewdesk_win32_window_tests DISCOVERY_TIMEOUT 60)

    if(WIN32)
        # What Windows sends the window when the user logs off (beside crewdesk.exe, where
        # the window's session test finds it).
        add_executable(crewdesk_end_session ${dir}/end_session.cpp)
        target_compile_definitions(crewdesk_end_session PRIVATE UNICODE _UNICODE
                                   WIN32_LEAN_AND_MEAN NOMINMAX)
        target_link_libraries(crewdesk_end_session PRIVATE crewdesk_warnings user32)
        # The window typed into through an X server, under Wine, against the replay.
        add_test(NAME win32.window_session COMMAND bash ${dir}/window_session.sh)
        set_tests_properties(win32.window_session PROPERTIES
            ENVIRONMENT "WINDOW=$<TARGET_FILE:crewdesk>;REPLAY=$<TARGET_FILE:crewdesk-replay>;DEMO=$<TARGET_FILE:crewdesk-demo>;BUILD_DIR=${CMAKE_BINARY_DIR};XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/win32.window_session;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/win32.window_session;LOCALAPPDATA=Z:${CMAKE_BINARY_DIR}/test-state/win32.window_session"
            SKIP_RETURN_CODE 77
            TIMEOUT 600)
        # The players' names beyond ASCII, named on its command line and dropped.
        add_test(NAME win32.window_names COMMAND bash ${dir}/window_names.sh)
        set_tests_properties(win32.window_names PROPERTIES
            ENVIRONMENT "WINDOW=$<TARGET_FILE:crewdesk>;REPLAY=$<TARGET_FILE:crewdesk-replay>;DEMO=$<TARGET_FILE:crewdesk-demo>;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/win32.window_names;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/win32.window_names;LOCALAPPDATA=Z:${CMAKE_BINARY_DIR}/test-state/win32.window_names"
            SKIP_RETURN_CODE 77
            TIMEOUT 600)
        # Every form of a path a player has: device, as written, shares, relative, long.
        add_test(NAME win32.window_paths COMMAND bash ${dir}/window_paths.sh)
        set_tests_properties(win32.window_paths PROPERTIES
            ENVIRONMENT "WINDOW=$<TARGET_FILE:crewdesk>;REPLAY=$<TARGET_FILE:crewdesk-replay>;DEMO=$<TARGET_FILE:crewdesk-demo>;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/win32.window_paths;LOCALAPPDATA=Z:${CMAKE_BINARY_DIR}/test-state/win32.window_paths"
            SKIP_RETURN_CODE 77
            TIMEOUT 600)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL crewdesk_add_win32_window_tests)
