# The Debian package: `cpack -G DEB` in a build folder. Its dependencies are worked out from
# the installed binaries by dpkg-shlibdeps (package dpkg-dev), so they follow whatever the
# build actually links (Qt only when the window is built).
set(CPACK_PACKAGE_NAME "vantelle")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vantelle developers")
set(CPACK_PACKAGE_CONTACT "The Vantelle developers <${VANTELLE_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scroll bar colours for web pages")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantelle sets the seven scroll bar colours of web pages (face, arrow, highlight,
3D light, shadow, dark shadow, track), shows them on a magnified scroll bar, copies
the CSS style block, reads colours out of pages and writes them into pages or
whole folder trees. The command-line companion vantelle-cli does the page work
for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTELLE_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
