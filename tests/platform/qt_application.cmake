# A QApplication for every test executable that links this library, created
# before the first test runs (tests run on the offscreen platform).
add_library(wgmouse_test_qt_application OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/support/qt_application_environment.cpp)
target_link_libraries(wgmouse_test_qt_application PUBLIC Qt6::Widgets GTest::gtest)
target_include_directories(wgmouse_test_qt_application PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
