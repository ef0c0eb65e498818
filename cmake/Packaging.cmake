# The Debian package: `cpack -G DEB` in a release build folder makes
# wgmouse_<version>_<arch>.deb with everything `cmake --install` puts under the
# prefix /usr, the autostart entry in /etc/xdg/autostart and the udev rule in
# /usr/lib/udev/rules.d. Depends comes from the libraries the programs link
# (dpkg-shlibdeps); the maintainer scripts let udev take up the rule.
set(WGMOUSE_PACKAGE_MAINTAINER "wgmouse maintainers <maintainers@wgmouse.github.io>"
    CACHE STRING "Maintainer named in the Debian package")
set(debian_folder ${PROJECT_SOURCE_DIR}/packaging/debian)

# Installed by every install: Debian wants them in the package, and they tell
# anyone else the same.
configure_file(${debian_folder}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog @ONLY)
wgmouse_gzip(${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog compressed_changelog)
install(FILES ${debian_folder}/copyright ${compressed_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wgmouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "wgmouse developers")
set(CPACK_PACKAGE_CONTACT ${WGMOUSE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration utility for a wireless gaming mouse")
# The lines under the summary; cpack puts the summary first itself.
set(CPACK_PACKAGE_DESCRIPTION
    "wgmouse lives in the system tray and configures the wireless gaming mouse
through its USB receiver: the function of its twelve buttons, six DPI levels
with their colours, the lighting and the polling rate, in five profiles, and
keyboard macros recorded in its macro manager. wgmousectl reads and changes
the same profiles from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://wgmouse.github.io/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the toolkit's
# Wayland platform and the desktop's mouse settings schema.
# libxi6: the list of mice for Xfce's pointer settings, loaded when needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, gsettings-desktop-schemas, libxi6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${debian_folder}/postinst ${debian_folder}/postrm ${debian_folder}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The package is laid out for /usr whatever prefix the build folder has; the
# install runs with DESTDIR, so the autostart entry's /etc lands in the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
