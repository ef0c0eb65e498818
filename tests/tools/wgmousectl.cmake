# wgmousectl: the real binary run in a temporary data folder.
wgmouse_add_test(wgmousectl_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wgmousectl_test.cpp
  LIBRARIES wgmouse_profiles wgmouse_macros wgmouse_test_file_support)
target_compile_definitions(wgmousectl_test PRIVATE WGMOUSECTL_PATH="$<TARGET_FILE:wgmousectl>")
add_dependencies(wgmousectl_test wgmousectl)
