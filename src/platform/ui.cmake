# What skinned windows need from the toolkit: text drawn into the composed
# picture, the surface widget, pointer and window state, the application
# cursor, window moves and shapes, pictures resampled for the screen's scale.
add_library(wgmouse_platform_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/application_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/device_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/picture_scaling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/pointer_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/skin_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/surface_accessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/surface_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/text_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/window_placement.cpp)
target_include_directories(wgmouse_platform_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
# Shapes at the screen's own resolution go to the X server directly (SHAPE).
target_link_libraries(wgmouse_platform_ui PUBLIC wgmouse_platform_image Qt6::Core
  PRIVATE Qt6::Gui Qt6::Widgets PkgConfig::XCB_SHAPE)
