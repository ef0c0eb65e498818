# The udev rule's helper: which report descriptors hold the receiver's vendor
# collection, which arguments name a hidraw node, and the helper itself run as
# udev runs it (its libraries, the user it reads as, what it prints).
wgmouse_add_test(hidraw_probe_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidraw_probe_test.cpp
  LIBRARIES wgmouse_hidraw_probe wgmouse_sim wgmouse_test_file_support)
target_compile_definitions(hidraw_probe_test PRIVATE
  WGMOUSE_HIDRAW_PROBE="$<TARGET_FILE:wgmouse-hidraw-probe>")
add_dependencies(hidraw_probe_test wgmouse-hidraw-probe)
