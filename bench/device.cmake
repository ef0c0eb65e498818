add_executable(bench_device ${CMAKE_CURRENT_LIST_DIR}/device_benchmark.cpp)
target_link_libraries(bench_device PRIVATE wgmouse_profile_sync wgmouse_sim benchmark::benchmark)
target_compile_definitions(bench_device PRIVATE WGMOUSE_SIM_PATH="$<TARGET_FILE:wgmouse-sim>")
add_dependencies(bench_device wgmouse-sim)
