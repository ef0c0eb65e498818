# wgmouse_add_test(NAME SOURCES a.cpp b.cpp LIBRARIES lib...)
# One GoogleTest executable; each TEST becomes its own CTest case. Tests run on
# Qt's offscreen platform and never touch the user's real files or devices,
# nor a running wgmouse or logind on the user's buses: a test that needs a bus
# starts a private one and points the variable at it.
function(wgmouse_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE WGMOUSE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WGMOUSE_HID_ROOT=/nonexistent-hid-root;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent-wgmouse-test-bus;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent-wgmouse-test-bus"
    )
endfunction()
