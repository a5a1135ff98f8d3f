# Writes OUTPUT, the service worker, from TEMPLATE: the files FILES of the site SITE to
# keep, under a cache name made from their names and contents, so that any change to the
# site gives a new name and the browsers take the new build.
# cmake -DSITE=... -DFILES=a,b -DTEMPLATE=... -DOUTPUT=... -P this file.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(quoted "")
foreach(name ${FILES})
    if(NOT EXISTS ${SITE}/${name})
        message(FATAL_ERROR "${SITE}/${name} is not there to be kept")
    endif()
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${digest} ${name}\n")
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
set(CREWDESK_CACHE_NAME "crewdesk-${version}")
list(PREPEND quoted "'./'")
list(JOIN quoted ", " CREWDESK_CACHED_FILES)
file(READ ${TEMPLATE} worker)
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE ${OUTPUT} "${worker}")
