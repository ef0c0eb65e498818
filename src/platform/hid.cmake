# The report-descriptor parser alone, without Qt: the udev rule's helper runs
# it as root for every hidraw node plugged in and links nothing more, and the
# descriptor's fuzzer builds only it.
add_library(wgmouse_report_descriptor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/hid/report_descriptor.cpp)
target_include_directories(wgmouse_report_descriptor PUBLIC ${PROJECT_SOURCE_DIR}/src)
set_target_properties(wgmouse_report_descriptor PROPERTIES AUTOMOC OFF)

# HID devices: hidraw nodes found through sysfs and a udev monitor, or the
# sockets of an emulated root; our own report-descriptor parser; the device
# controller the device link talks to; and the serving side of an emulated
# node and of real kernel devices (uhid, USB gadget) for programs that act
# as a mouse.

add_library(wgmouse_platform_hid STATIC
  ${CMAKE_CURRENT_LIST_DIR}/hid/emulated_hid_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/emulated_root_watcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/fd_hid_transport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/hid_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/hid_device_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/hid_gadget_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/hid_report_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/sysfs_hid_nodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/udev_hid_monitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/uhid_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid/usb_hid_gadget.cpp)
target_include_directories(wgmouse_platform_hid PUBLIC ${PROJECT_SOURCE_DIR}/src)
find_package(Threads REQUIRED)
target_link_libraries(wgmouse_platform_hid
  PUBLIC wgmouse_report_descriptor wgmouse_platform_timer Qt6::Core
  PRIVATE wgmouse_platform_files PkgConfig::UDEV Threads::Threads)
