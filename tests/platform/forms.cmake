wgmouse_add_test(platform_forms_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/forms/application_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forms/form_test.cpp
  LIBRARIES wgmouse_platform_forms wgmouse_test_qt_application wgmouse_test_support Qt6::Widgets)
