add_executable(bench_skin ${CMAKE_CURRENT_LIST_DIR}/skin_benchmark.cpp)
target_link_libraries(bench_skin PRIVATE wgmouse_skin Qt6::Widgets benchmark::benchmark)
