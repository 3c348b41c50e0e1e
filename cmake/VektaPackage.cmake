# The Debian package (cpack -G DEB from the build folder): the installed tree, with the run-time
# packages it needs. The sound library is loaded only when present, so it is recommended.
set(CPACK_PACKAGE_NAME vektalink)
set(CPACK_PACKAGE_VENDOR "Vektalink developers")
set(CPACK_PACKAGE_CONTACT "Vektalink developers <vektalink@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "serial terminal for microcontroller boards that run BASIC")
set(CPACK_PACKAGE_DESCRIPTION
  "A serial terminal for small boards with a BASIC interpreter and a full-screen editor:\n\
VT100/ANSI screen, graphics commands drawn over the text, XMODEM load and save, paced\n\
paste, logging and a bell. Comes with a headless runner for scripts and a demo board.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
qt6-qpa-plugins, libx11-6, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2")
set(CPACK_STRIP_FILES ON)
include(CPack)
