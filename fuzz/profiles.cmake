# The commands a profile becomes are built from the profile alone; the device
# library around them would bring the HID layer and the desktop settings into
# the fuzz tree, so the target compiles that one file itself.
wgmouse_add_fuzzer(fuzz_profile_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_file_fuzz.cpp
          ${PROJECT_SOURCE_DIR}/src/device/profile_commands.cpp
  LIBRARIES wgmouse_profiles wgmouse_value_mappings wgmouse_language wgmousectl_support)
wgmouse_add_fuzzer(fuzz_macro_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/macro_file_fuzz.cpp
  LIBRARIES wgmouse_macros wgmousectl_support)
wgmouse_add_fuzzer(fuzz_settings_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_file_fuzz.cpp
  LIBRARIES wgmouse_profiles)
