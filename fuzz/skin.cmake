wgmouse_add_fuzzer(fuzz_bmp_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_reader_fuzz.cpp
  LIBRARIES wgmouse_skin wgmouse_platform_image)
wgmouse_add_fuzzer(fuzz_skin_description
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_description_fuzz.cpp
  LIBRARIES wgmouse_skin)
