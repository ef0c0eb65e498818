# Files and folders: the INI layer, the atomic file write every saved file goes
# through, whole-file reads and the program's folders.
add_library(wgmouse_platform_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/files/app_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/atomic_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/damaged_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/file_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/ini_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/owner_only_folder.cpp)
target_include_directories(wgmouse_platform_files PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_include_directories(wgmouse_platform_files SYSTEM PRIVATE ${SIMPLEINI_INCLUDE_DIR})
target_link_libraries(wgmouse_platform_files PUBLIC Qt6::Core)
