# wgmousectl's device commands against the real wgmouse-sim on an emulated root.
wgmouse_add_test(wgmousectl_device_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_commands_test.cpp
  LIBRARIES wgmouse_device wgmouse_test_file_support wgmouse_test_qt_application)
target_compile_definitions(wgmousectl_device_test PRIVATE
  WGMOUSECTL_PATH="$<TARGET_FILE:wgmousectl>" WGMOUSE_SIM_PATH="$<TARGET_FILE:wgmouse-sim>")
add_dependencies(wgmousectl_device_test wgmousectl wgmouse-sim)
