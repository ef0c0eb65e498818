wgmouse_add_test(platform_tray_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tray/cool_tray_icon_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray/popup_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray/tray_icon_image_test.cpp
  LIBRARIES wgmouse_platform_tray wgmouse_test_qt_application Qt6::Test)
