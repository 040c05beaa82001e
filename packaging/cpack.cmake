# The Debian package (`cpack -G DEB` in the build folder, or scripts/package.sh), from the install
# rules of packaging/CMakeLists.txt. Its dependencies are what the programs link (the Qt 6 runtime
# and the C and C++ runtimes under it), found by dpkg-shlibdeps, and the Qt platform plugins that a
# windowed Qt program needs at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rokvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The rokvan developers <rokvan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "discharge measurement with a propeller current meter")
# cpack puts the summary first and this text, indented, under it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "rokvanreg registers a field crew's measurement sheet (header, then every\n"
       "vertical with its depths, times and revolutions) into a plain text data file.\n"
       "rokvan reads one measurement back by its series key, computes the point\n"
       "velocities, integrates each vertical over depth and the section across its\n"
       "width, and shows, prints and plots discharge, area, mean velocity, width and\n"
       "wetted perimeter. rokvan-cli does the same work in batch.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
