wgmouse_add_fuzzer(fuzz_report_descriptor
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_descriptor_fuzz.cpp
  LIBRARIES wgmouse_report_descriptor)
