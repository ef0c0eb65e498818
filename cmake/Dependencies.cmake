# Every library comes from a Debian package that ./run.sh and ./test.sh install.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network DBus)
if(WGMOUSE_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(WGMOUSE_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# Window shapes at the screen's own resolution on X11.
pkg_check_modules(XCB_SHAPE REQUIRED IMPORTED_TARGET xcb xcb-shape)
find_package(JPEG REQUIRED)
# SimpleIni is header-only; Debian puts it straight into /usr/include.
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
