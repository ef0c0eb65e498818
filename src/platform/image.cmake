# Picture files: our own BMP reader and JPEG through libjpeg-turbo, both
# giving the 24-bit pictures the skin engine draws with.
add_library(wgmouse_platform_image STATIC
  ${CMAKE_CURRENT_LIST_DIR}/image/bitmap24.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/bmp_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/image_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/jpeg_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image/picture_memory.cpp)
target_include_directories(wgmouse_platform_image PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_image PUBLIC Qt6::Core PRIVATE wgmouse_platform_files JPEG::JPEG)
