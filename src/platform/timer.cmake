# The clock the logic's time goes through (the system's; tests drive a manual
# one of their own), timers with the Interval / Enabled / Tag / OnTimer shape the
# logic uses over it, and ending the event loop on Ctrl+C or a termination request.
add_library(wgmouse_platform_timer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/timer/clock.h
  ${CMAKE_CURRENT_LIST_DIR}/timer/quit_on_signal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer/system_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer/ttimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer/ttimer.h)
target_include_directories(wgmouse_platform_timer PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_timer PUBLIC Qt6::Core)
