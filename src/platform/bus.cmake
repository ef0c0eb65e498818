# The program's own objects on the user's session bus, and the machine's
# suspend and resume as logind tells them on the system bus.
add_library(wgmouse_platform_bus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bus/session_bus_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bus/sleep_watch.cpp)
target_include_directories(wgmouse_platform_bus PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_bus PUBLIC Qt6::Core Qt6::DBus)
