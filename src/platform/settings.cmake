# The desktop's mouse settings (pointer speed, acceleration, double-click time)
# through GSettings.
add_library(wgmouse_platform_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings/gsettings_mouse_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/system_mouse_settings.h)
target_include_directories(wgmouse_platform_settings PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_settings PUBLIC Qt6::Core PRIVATE PkgConfig::GIO)
# GIO's headers use the words Qt turns into macros.
target_compile_definitions(wgmouse_platform_settings PRIVATE QT_NO_KEYWORDS)
