wgmouse_add_fuzzer(fuzz_jpeg_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/jpeg_reader_fuzz.cpp
  LIBRARIES wgmouse_platform_image)
