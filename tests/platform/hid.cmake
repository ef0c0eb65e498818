wgmouse_add_test(platform_hid_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_emulated_root_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_report_descriptor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_report_flood_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_report_queue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_transport_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hid/hid_usb_gadget_test.cpp
  LIBRARIES wgmouse_platform_hid wgmouse_test_qt_application wgmouse_test_support)
target_include_directories(platform_hid_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
