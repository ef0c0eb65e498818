# skingen: its layout tables, picture writers and pictures.
wgmouse_add_test(skingen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/skingen_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skingen_pictures_test.cpp
  LIBRARIES wgmouse_skingen wgmouse_platform_image wgmouse_test_qt_application)

# The skins folder the build generated, loaded with the skin engine.
wgmouse_add_test(skins_folder_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skins_folder_test.cpp
  LIBRARIES wgmouse_skin wgmouse_test_qt_application wgmouse_test_support)
target_compile_definitions(skins_folder_tests PRIVATE
  WGMOUSE_SKINS_DIR="${WGMOUSE_SKINS_DIR}" WGMOUSE_ICON_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(skins_folder_tests wgmouse_skins)
