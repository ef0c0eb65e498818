add_executable(bench_program ${CMAKE_CURRENT_LIST_DIR}/program_benchmark.cpp)
target_link_libraries(bench_program PRIVATE Qt6::Core benchmark::benchmark)
target_compile_definitions(bench_program PRIVATE
  WGMOUSE_PROGRAM_PATH="$<TARGET_FILE:wgmouse>" WGMOUSE_SIM_PATH="$<TARGET_FILE:wgmouse-sim>")
add_dependencies(bench_program wgmouse wgmouse-sim)
