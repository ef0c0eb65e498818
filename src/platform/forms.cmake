# Top-level windows of the program: the frameless form with its close
# decision and modal loop, the application object, the desktop's handler for
# web addresses and the plain message box.
add_library(wgmouse_platform_forms STATIC
  ${CMAKE_CURRENT_LIST_DIR}/forms/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms/desktop_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms/form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms/form_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forms/screen_position.cpp)
target_include_directories(wgmouse_platform_forms PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_forms
  PUBLIC wgmouse_platform_image wgmouse_platform_timer wgmouse_platform_ui Qt6::Core
  PRIVATE Qt6::Gui Qt6::Widgets)
