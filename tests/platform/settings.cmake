# The desktop mouse schema the tests use is compiled from tests/data, so the
# tests do not depend on which schemas the machine has installed.
find_program(GLIB_COMPILE_SCHEMAS glib-compile-schemas REQUIRED)
set(test_schema_dir ${CMAKE_CURRENT_BINARY_DIR}/gsettings-schemas)
set(test_schema_source ${PROJECT_SOURCE_DIR}/tests/data/gsettings/org.gnome.desktop.peripherals.mouse.gschema.xml)
add_custom_command(
  OUTPUT ${test_schema_dir}/gschemas.compiled
  COMMAND ${CMAKE_COMMAND} -E make_directory ${test_schema_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${test_schema_source} ${test_schema_dir}/
  COMMAND ${GLIB_COMPILE_SCHEMAS} --strict ${test_schema_dir}
  DEPENDS ${test_schema_source}
  COMMENT "Compiling the test GSettings schema")
add_custom_target(wgmouse_test_gsettings_schema DEPENDS ${test_schema_dir}/gschemas.compiled)

wgmouse_add_test(platform_settings_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings/desktop_choice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/gsettings_mouse_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/kde_config_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/original_desktop_values_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/pointer_speed_scale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/sway_mouse_settings_test.cpp
  # The sway test applies whole profiles, as the program does.
  LIBRARIES wgmouse_platform_settings wgmouse_profile_sync PkgConfig::GIO)
add_dependencies(platform_settings_tests wgmouse_test_gsettings_schema)
target_compile_definitions(platform_settings_tests PRIVATE WGMOUSE_TEST_SCHEMA_DIR="${test_schema_dir}")
target_compile_definitions(platform_settings_tests PRIVATE QT_NO_KEYWORDS)

# The same settings in GNOME's real store: the dconf service on a private
# session bus, reached by a profile write of wgmousectl to the emulated mouse.
add_test(NAME profileWriteSetsDesktopMouseSettingsInDconf
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/settings/dconf_store_test.sh
                 $<TARGET_FILE:wgmousectl> $<TARGET_FILE:wgmouse-sim>)
set_tests_properties(profileWriteSetsDesktopMouseSettingsInDconf PROPERTIES TIMEOUT 120)
