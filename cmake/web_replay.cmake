# crewdesk-replay.js: the headless runner on the WebAssembly core, a program for Node with
# the native runner's command line and outputs. NODERAWFS puts the real file system under
# it, so it runs in the current directory as the native one does; the line that leads the
# file lets it be started as ./crewdesk-replay.js. SINGLE_FILE carries the module inside:
# one file to copy, and no fetch of a side file, which this Emscripten tries first on the
# Node versions that have fetch and which fails there for a local path.
set_target_properties(crewdesk-replay PROPERTIES SUFFIX ".js")
target_link_options(crewdesk-replay PRIVATE
    "SHELL:-s NODERAWFS=1"
    "SHELL:-s ENVIRONMENT=node"
    "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s SINGLE_FILE=1"
    "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/cmake/web/shebang.js")
set_property(TARGET crewdesk-replay APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/web/shebang.js)
add_custom_command(TARGET crewdesk-replay POST_BUILD
                   COMMAND chmod +x $<TARGET_FILE:crewdesk-replay>)
