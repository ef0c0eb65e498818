add_executable(bench_skin ${CMAKE_CURRENT_LIST_DIR}/skin_benchmark.cpp)
target_link_libraries(bench_skin PRIVATE wgmouse_skin Qt6::Widgets benchmark::benchmark)
# The configuration window's frame comes from the generated skins folder.
target_compile_definitions(bench_skin PRIVATE WGMOUSE_SKINS_DIR="${WGMOUSE_SKINS_DIR}")
add_dependencies(bench_skin wgmouse_skins)
