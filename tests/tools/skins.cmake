# skingen: its layout tables, picture writers and pictures.
wgmouse_add_test(skingen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/skingen_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skingen_pictures_test.cpp
  LIBRARIES wgmouse_skingen wgmouse_platform_image wgmouse_test_qt_application)
