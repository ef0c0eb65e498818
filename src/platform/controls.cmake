# Toolkit controls laid over skinned windows: one-line edit fields, a list of
# lines and a list of steps with state pictures.
add_library(wgmouse_platform_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/controls/edit_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/placed_control.cpp)
target_include_directories(wgmouse_platform_controls PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_controls
  PUBLIC wgmouse_platform_image wgmouse_platform_forms Qt6::Core
  PRIVATE wgmouse_platform_theme Qt6::Gui Qt6::Widgets)
