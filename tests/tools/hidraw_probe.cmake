# The udev rule's helper: which report descriptors hold the receiver's vendor
# collection, and which arguments name a hidraw node.
wgmouse_add_test(hidraw_probe_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidraw_probe_test.cpp
  LIBRARIES wgmouse_hidraw_probe wgmouse_sim)
