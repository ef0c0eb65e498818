wgmouse_add_test(platform_timer_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/timer/manual_clock_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/timer/ttimer_test.cpp
  LIBRARIES wgmouse_platform_timer wgmouse_test_qt_application wgmouse_test_support)
target_include_directories(platform_timer_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
