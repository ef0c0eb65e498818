# The desktop's mouse settings (pointer speed, acceleration, double-click time,
# wheel lines): one backend per desktop, chosen when the program starts and
# connected when a profile is first applied.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# The X input extension's library is loaded at run time, only its headers here.
pkg_check_modules(XI REQUIRED xi)
add_library(wgmouse_platform_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings/desktop_backends.h
  ${CMAKE_CURRENT_LIST_DIR}/settings/desktop_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/desktop_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/desktop_mouse_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/settings/gsettings_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/kde_config_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/kde_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/mouse_setting_ranges.h
  ${CMAKE_CURRENT_LIST_DIR}/settings/original_desktop_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/original_desktop_values.h
  ${CMAKE_CURRENT_LIST_DIR}/settings/pointer_speed_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/session_bus_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/sway_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/system_mouse_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/settings/x11_mouse_devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/x11_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/xfce_mouse_settings.cpp)
target_include_directories(wgmouse_platform_settings PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_settings PUBLIC Qt6::Core
                      PRIVATE wgmouse_platform_files Qt6::DBus PkgConfig::GIO PkgConfig::X11 ${CMAKE_DL_LIBS})
target_include_directories(wgmouse_platform_settings PRIVATE ${XI_INCLUDE_DIRS})
# GIO's headers use the words Qt turns into macros.
target_compile_definitions(wgmouse_platform_settings PRIVATE QT_NO_KEYWORDS)
