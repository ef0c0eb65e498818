wgmouse_add_test(platform_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui_text_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_skin_surface_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_desktop_test.cpp
  LIBRARIES wgmouse_platform_ui wgmouse_test_qt_application Qt6::Widgets)
