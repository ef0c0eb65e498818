wgmouse_add_fuzzer(fuzz_profile_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_file_fuzz.cpp
  LIBRARIES wgmouse_profiles wgmouse_device wgmouse_config_window wgmousectl_support)
wgmouse_add_fuzzer(fuzz_macro_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/macro_file_fuzz.cpp
  LIBRARIES wgmouse_macros wgmousectl_support)
wgmouse_add_fuzzer(fuzz_settings_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_file_fuzz.cpp
  LIBRARIES wgmouse_profiles)
