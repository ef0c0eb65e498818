# libFuzzer builds (clang only): every target gets coverage instrumentation
# and AddressSanitizer, and wgmouse_add_fuzzer makes one fuzzing executable in
# <build>/fuzz/, where scripts/fuzz-brief.sh finds and runs it. Name fuzzers
# fuzz_<what>; their seed inputs go in fuzz/corpus/<name>/.
if(WGMOUSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WGMOUSE_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# wgmouse_add_fuzzer(NAME SOURCES a.cpp LIBRARIES lib...)
function(wgmouse_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
