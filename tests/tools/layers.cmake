# The source tree's own rules: the folder stack, widget headers only in the
# platform layer, formatting. The checker's own test runs it on made-up trees.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sourceTreeKeepsItsLayersAndFormatting
         COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/check_layers.py
                 --root ${PROJECT_SOURCE_DIR})
add_test(NAME layerCheckFailsOnEachBreach
         COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py)
