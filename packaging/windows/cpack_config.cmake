# Read by cpack before each package it makes. Strip stamps a Windows program with the time
# it runs, and each package is staged and stripped apart: one time for the whole cpack run
# makes the ZIP's programs and the installer's the same files.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP now "%s" UTC)
    set(ENV{SOURCE_DATE_EPOCH} ${now})
endif()
