wgmouse_add_test(platform_dialogs_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/file_filter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/qt_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/scripted_dialogs_test.cpp
  LIBRARIES wgmouse_platform_qt_dialogs wgmouse_test_qt_application wgmouse_test_support)
