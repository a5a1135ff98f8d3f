# Writes OUTPUT: the page PAGE with the script SCRIPT inside it in place of its
# <script src="crewdesk.js"> line, and without the lines between <!-- site and
# <!-- end of site --> (the manifest and the icons, which a page opened from disk cannot
# have). cmake -DPAGE=... -DSCRIPT=... -DOUTPUT=... -P this file.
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
string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
