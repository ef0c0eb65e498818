add_executable(bench_program ${CMAKE_CURRENT_LIST_DIR}/program_benchmark.cpp)
target_link_libraries(bench_program PRIVATE Qt6::Core benchmark::benchmark)
# The yardstick of the program's cost while the mouse moves: a bare reader of
# the same node.
add_executable(bare_node_reader ${CMAKE_CURRENT_LIST_DIR}/bare_node_reader.cpp)
target_compile_definitions(bench_program PRIVATE
  WGMOUSE_PROGRAM_PATH="$<TARGET_FILE:wgmouse>" WGMOUSE_SIM_PATH="$<TARGET_FILE:wgmouse-sim>"
  WGMOUSE_BARE_READER_PATH="$<TARGET_FILE:bare_node_reader>")
add_dependencies(bench_program wgmouse wgmouse-sim bare_node_reader)
