# The tray benchmark (bench/tray_benchmark.py) measures the tray program on a
# headless desktop against this yardstick.
add_executable(tray_yardstick ${CMAKE_CURRENT_LIST_DIR}/tray_yardstick.cpp)
target_link_libraries(tray_yardstick PRIVATE Qt6::Widgets)
