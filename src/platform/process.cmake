# Processes and their meeting point: the user's private runtime folder, a file
# lock, a handle that waits for or ends another process, and the local socket
# two copies of the program talk through.
add_library(wgmouse_platform_process STATIC
  ${CMAKE_CURRENT_LIST_DIR}/process/exclusive_file_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process/local_message_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process/process_handle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process/runtime_folder.cpp)
target_include_directories(wgmouse_platform_process PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wgmouse_platform_process PUBLIC Qt6::Core Qt6::Network)
