# The file and colour dialogs behind one interface: Qt's dialogs for the
# program, answers given in advance for tests.
add_library(wgmouse_platform_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/file_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/qt_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/scripted_dialogs.cpp)
target_include_directories(wgmouse_platform_dialogs PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_dialogs PUBLIC Qt6::Widgets PRIVATE wgmouse_platform_theme)
