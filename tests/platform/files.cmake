# Test helpers for anything that writes files: a temporary folder and a limit
# that makes writes fail after N bytes.
add_library(wgmouse_test_file_support INTERFACE)
target_include_directories(wgmouse_test_file_support INTERFACE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(wgmouse_test_file_support INTERFACE Qt6::Core)

wgmouse_add_test(files_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/files_app_paths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/files_atomic_write_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/files_ini_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/files_owner_only_folder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/files_read_test.cpp
  LIBRARIES wgmouse_platform_files wgmouse_test_file_support)
