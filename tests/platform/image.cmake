wgmouse_add_test(platform_image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image_bitmap24_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_bmp_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_jpeg_reader_test.cpp
  LIBRARIES wgmouse_platform_image Qt6::Gui)
