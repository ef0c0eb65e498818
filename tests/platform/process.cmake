wgmouse_add_test(platform_process_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/process/exclusive_file_lock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process/process_handle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process/runtime_folder_test.cpp
  LIBRARIES wgmouse_platform_process wgmouse_test_qt_application)
