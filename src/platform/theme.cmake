# The dark palette and font of the program's own toolkit windows, shared by
# the popup menus and the dialogs.
add_library(wgmouse_platform_theme STATIC
  ${CMAKE_CURRENT_LIST_DIR}/theme/dark_theme.cpp)
target_include_directories(wgmouse_platform_theme PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_theme PUBLIC Qt6::Gui PRIVATE Qt6::Widgets)
