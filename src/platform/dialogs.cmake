# The file and colour dialogs behind one interface: Qt's dialogs for the
# program (tests answer them from a script of their own).
# The interface needs no widgets; the windows that use the dialogs link only it.
add_library(wgmouse_platform_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/file_filter.cpp)
target_include_directories(wgmouse_platform_dialogs PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_dialogs PUBLIC Qt6::Core)

# Qt's dialogs, for the program entry: their parent is a widget, so the widget
# library is part of this one's interface.
add_library(wgmouse_platform_qt_dialogs STATIC ${CMAKE_CURRENT_LIST_DIR}/dialogs/qt_dialogs.cpp)
target_link_libraries(wgmouse_platform_qt_dialogs
  PUBLIC wgmouse_platform_dialogs Qt6::Widgets PRIVATE wgmouse_platform_theme)
