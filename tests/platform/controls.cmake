wgmouse_add_test(platform_controls_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controls/controls_test.cpp
  LIBRARIES wgmouse_platform_controls wgmouse_platform_forms wgmouse_test_qt_application Qt6::Widgets)
