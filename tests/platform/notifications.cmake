# The notification client against a real notification server (dunst) on a
# private session bus under Xvfb, and against a server made by the test.
wgmouse_add_test(platform_notifications_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/notifications/private_session_bus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/notifications/session_bus_notifier_test.cpp
  LIBRARIES wgmouse_platform_notifications wgmouse_test_qt_application Qt6::Test Qt6::DBus)
