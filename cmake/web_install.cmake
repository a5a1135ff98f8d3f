# What makes the served page installable and usable offline: the web app manifest, the
# icons it names, drawn at build time by the program's own pictures (crewdesk-icon, built
# here for Node as the runner is, its PNGs then deflated by Node's zlib), and the service worker that keeps the site's files,
# under a cache name made from their contents, so that each build replaces the last.
# The one-file page, opened from disk, has none of these.
add_executable(crewdesk-icon ${CMAKE_SOURCE_DIR}/tools/icon/main.cpp)
target_link_libraries(crewdesk-icon PRIVATE crewdesk_headless crewdesk_system_files
                                            crewdesk_warnings)
set_target_properties(crewdesk-icon PROPERTIES SUFFIX ".js")
target_link_options(crewdesk-icon PRIVATE
    "SHELL:-s NODERAWFS=1"
    "SHELL:-s ENVIRONMENT=node"
    "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s SINGLE_FILE=1")

# name, then crewdesk-icon's arguments before the output's path.
set(CREWDESK_WEB_ICONS
    "icon-192.png|192"
    "icon-512.png|512"
    "icon-maskable-512.png|--maskable|512")
set(CREWDESK_WEB_ICON_FILES)
foreach(entry ${CREWDESK_WEB_ICONS})
    string(REPLACE "|" ";" arguments "${entry}")
    list(POP_FRONT arguments name)
    set(icon ${CREWDESK_SITE_DIR}/${name})
    add_custom_command(OUTPUT ${icon}
                       COMMAND crewdesk-icon ${arguments} ${icon}
                       COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
                               ${CMAKE_SOURCE_DIR}/cmake/web/compress_png.js ${icon}
                       DEPENDS crewdesk-icon ${CMAKE_SOURCE_DIR}/cmake/web/compress_png.js
                       COMMENT "Drawing the page's ${name}")
    list(APPEND CREWDESK_WEB_ICON_FILES ${icon})
endforeach()

set(CREWDESK_MANIFEST ${CREWDESK_SITE_DIR}/crewdesk.webmanifest)
add_custom_command(OUTPUT ${CREWDESK_MANIFEST}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CREWDESK_PAGE_SOURCE_DIR}/crewdesk.webmanifest
                           ${CREWDESK_MANIFEST}
                   DEPENDS ${CREWDESK_PAGE_SOURCE_DIR}/crewdesk.webmanifest)

# The files the service worker keeps, as the site names them; ./ is the page as its
# address without a name, which the server answers with index.html.
set(CREWDESK_CACHED_FILES index.html crewdesk.js crewdesk.wasm crewdesk.webmanifest)
foreach(entry ${CREWDESK_WEB_ICONS})
    string(REGEX REPLACE "\\|.*" "" name "${entry}")
    list(APPEND CREWDESK_CACHED_FILES ${name})
endforeach()
string(REPLACE ";" "," CREWDESK_CACHED_FILES_ARGUMENT "${CREWDESK_CACHED_FILES}")
set(CREWDESK_SERVICE_WORKER ${CREWDESK_SITE_DIR}/service-worker.js)
add_custom_command(OUTPUT ${CREWDESK_SERVICE_WORKER}
                   COMMAND ${CMAKE_COMMAND} -DSITE=${CREWDESK_SITE_DIR}
                           "-DFILES=${CREWDESK_CACHED_FILES_ARGUMENT}"
                           -DTEMPLATE=${CREWDESK_PAGE_SOURCE_DIR}/service-worker.js.in
                           -DOUTPUT=${CREWDESK_SERVICE_WORKER}
                           -P ${CREWDESK_PAGE_SOURCE_DIR}/service_worker.cmake
                   DEPENDS crewdesk-page ${CREWDESK_PAGE_SOURCE_DIR}/index.html
                           ${CREWDESK_PAGE_SOURCE_DIR}/service-worker.js.in
                           ${CREWDESK_PAGE_SOURCE_DIR}/service_worker.cmake
                           ${CREWDESK_MANIFEST} ${CREWDESK_WEB_ICON_FILES}
                   COMMENT "Writing the service worker of this build's files")
add_custom_target(crewdesk-page-offline ALL
                  DEPENDS ${CREWDESK_SERVICE_WORKER} ${CREWDESK_MANIFEST}
                          ${CREWDESK_WEB_ICON_FILES})
