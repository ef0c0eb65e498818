# Desktop notifications through the notification service on the session bus.
add_library(wgmouse_platform_notifications STATIC
  ${CMAKE_CURRENT_LIST_DIR}/notifications/desktop_notification.h
  ${CMAKE_CURRENT_LIST_DIR}/notifications/session_bus_notifier.cpp)
target_include_directories(wgmouse_platform_notifications PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_notifications PUBLIC Qt6::Core Qt6::DBus)
