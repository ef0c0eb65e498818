# The notification-area icon and the popup menus: TCoolTrayIcon over
# QSystemTrayIcon, TntPopupMenu and its item tree over QMenu and QAction.
add_library(wgmouse_platform_tray STATIC
  ${CMAKE_CURRENT_LIST_DIR}/tray/cool_tray_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray/menu_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray/owner_draw_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray/popup_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray/tray_icon_image.cpp)
target_include_directories(wgmouse_platform_tray PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_tray
  PUBLIC Qt6::Gui PRIVATE wgmouse_platform_theme Qt6::Widgets Qt6::DBus)
