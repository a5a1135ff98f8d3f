# Read by cpack for each package it makes: the .tar.gz holds the installation's tree as
# it is under any prefix (bin/, share/), to unpack into ~/.local or /usr/local; the .deb
# installs it under /usr.
if(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
