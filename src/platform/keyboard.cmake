# The keyboard as key events with virtual keys and flags: the fixed table of
# evdev codes, the low-level hook that sees every key before the widgets do,
# and the application's activation and mouse-press events.
add_library(wgmouse_platform_keyboard STATIC
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/application_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/evdev_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_hook.cpp)
target_include_directories(wgmouse_platform_keyboard PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_keyboard
  PUBLIC wgmouse_platform_image Qt6::Core
  PRIVATE Qt6::Gui Qt6::Widgets)
