# The page: the editor for a browser, as a static site in web/ of the build directory
# (index.html, crewdesk.js and crewdesk.wasm: host the folder as it is) and as one file,
# web/crewdesk.html, the module and every script inside, to download and open from disk.
# Nothing is fetched from elsewhere at run time.
set(CREWDESK_PAGE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/platform/web/page)
set(CREWDESK_SITE_DIR ${CMAKE_BINARY_DIR}/web)
# The page's modules, each a global of its own; page.js, last, puts them together.
set(CREWDESK_PAGE_SCRIPTS)
foreach(module keys input canvas tones touch directory history files folder downloads campaigns install
               page)
    list(APPEND CREWDESK_PAGE_SCRIPTS ${CREWDESK_PAGE_SOURCE_DIR}/${module}.js)
endforeach()

file(GLOB CREWDESK_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
add_library(crewdesk_web OBJECT ${CREWDESK_WEB_SOURCES})
target_link_libraries(crewdesk_web PUBLIC crewdesk_window PRIVATE crewdesk_warnings)

# The program waits for keys inside its loop: Asyncify lets readKey give the page back to
# the browser and resume there. The page's scripts come before the module's own.
# Its saved stack holds the locals of every frame down to the wait (the save question
# inside the key loop inside the program, say): room to spare over the default 4 KB.
set(CREWDESK_PAGE_LINK_OPTIONS
    "SHELL:-s ASYNCIFY=1"
    "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s MALLOC=emmalloc"
    "SHELL:-s FILESYSTEM=0")
foreach(script ${CREWDESK_PAGE_SCRIPTS})
    list(APPEND CREWDESK_PAGE_LINK_OPTIONS "SHELL:--pre-js ${script}")
endforeach()

add_executable(crewdesk-page $<TARGET_OBJECTS:crewdesk_web>)
target_link_libraries(crewdesk-page PRIVATE crewdesk_web)
set_target_properties(crewdesk-page PROPERTIES OUTPUT_NAME crewdesk SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CREWDESK_SITE_DIR}
                      LINK_DEPENDS "${CREWDESK_PAGE_SCRIPTS};${CREWDESK_PAGE_SOURCE_DIR}/index.html")
target_link_options(crewdesk-page PRIVATE ${CREWDESK_PAGE_LINK_OPTIONS})
add_custom_command(TARGET crewdesk-page POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${CREWDESK_PAGE_SOURCE_DIR}/index.html
                           ${CREWDESK_SITE_DIR}/index.html)

# The one-file page: the script inside the page, and the module inside it compressed
# (packed_module.js unpacks it), which the browser's DecompressionStream undoes.
find_program(CREWDESK_GZIP gzip REQUIRED)
find_program(CREWDESK_BASE64 base64 REQUIRED)
add_executable(crewdesk-page-single $<TARGET_OBJECTS:crewdesk_web>)
target_link_libraries(crewdesk-page-single PRIVATE crewdesk_web)
set_target_properties(crewdesk-page-single PROPERTIES OUTPUT_NAME crewdesk-single SUFFIX ".js"
                      LINK_DEPENDS "${CREWDESK_PAGE_SCRIPTS};${CREWDESK_PAGE_SOURCE_DIR}/packed_module.js;${CREWDESK_PAGE_SOURCE_DIR}/index.html")
target_link_options(crewdesk-page-single PRIVATE ${CREWDESK_PAGE_LINK_OPTIONS}
                    "SHELL:--pre-js ${CREWDESK_PAGE_SOURCE_DIR}/packed_module.js")
add_custom_command(TARGET crewdesk-page-single POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -DPAGE=${CREWDESK_PAGE_SOURCE_DIR}/index.html
                           -DSCRIPT=$<TARGET_FILE:crewdesk-page-single>
                           -DMODULE=$<TARGET_FILE_DIR:crewdesk-page-single>/crewdesk-single.wasm
                           -DGZIP=${CREWDESK_GZIP} -DBASE64=${CREWDESK_BASE64}
                           -DOUTPUT=${CREWDESK_SITE_DIR}/crewdesk.html
                           -P ${CREWDESK_PAGE_SOURCE_DIR}/inline_page.cmake
                   COMMENT "Writing the one-file page crewdesk.html")

include(${CMAKE_CURRENT_LIST_DIR}/web_install.cmake)
