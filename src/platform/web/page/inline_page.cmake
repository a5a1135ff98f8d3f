# Writes OUTPUT: the page PAGE with the script SCRIPT inside it in place of its
# <script src="crewdesk.js"> line, the module MODULE before it compressed with GZIP and
# written in base64 with BASE64 (crewdeskPackedModule, which the script unpacks), and
# without the lines between <!-- site and <!-- end of site --> (the manifest and the
# icons, which a page opened from disk cannot have).
# cmake -DPAGE=... -DSCRIPT=... -DMODULE=... -DGZIP=... -DBASE64=... -DOUTPUT=... -P this file.
file(READ ${PAGE} page)
string(REGEX REPLACE "<!-- site[^\n]*\n.*<!-- end of site -->\n" "" page "${page}")
if(page MATCHES "<!-- (end of )?site")
    message(FATAL_ERROR "${PAGE}: the served site's lines are not one block")
endif()
file(READ ${SCRIPT} script)
# Inside a script element, "</script" would end it early.
string(FIND "${script}" "</script" early)
if(NOT early EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds </script and cannot be put inside the page")
endif()
set(tag "<script src=\"crewdesk.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${tag}")
endif()
# -n: no name nor time inside, so that the same module makes the same page.
execute_process(COMMAND ${GZIP} -9 -n -c ${MODULE} COMMAND ${BASE64} -w 0
                OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
if(failed OR packed STREQUAL "")
    message(FATAL_ERROR "${MODULE} could not be compressed: ${failed}")
endif()
string(REPLACE "${tag}"
               "<script>var crewdeskPackedModule = '${packed}';</script>\n<script>\n${script}</script>"
               page "${page}")
file(WRITE ${OUTPUT} "${page}")
