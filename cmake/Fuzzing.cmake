# libFuzzer builds (clang only): every target gets coverage instrumentation
# and AddressSanitizer, and wgmouse_add_fuzzer makes one fuzzing executable in
# <build>/fuzz/, where scripts/fuzz-brief.sh finds and runs it. Name fuzzers
# fuzz_<what>; their seed inputs go in fuzz/corpus/<name>/.
if(WGMOUSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WGMOUSE_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  # Functions left out of the coverage feedback. Neither ninja nor ccache looks
  # into the list, so the compilers get a copy named by its content's hash: a
  # changed list is a changed command line, which recompiles.
  set(coverage_ignorelist ${CMAKE_SOURCE_DIR}/fuzz/coverage_ignorelist.txt)
  file(MD5 ${coverage_ignorelist} coverage_ignorelist_hash)
  set(coverage_ignorelist_copy
      ${CMAKE_BINARY_DIR}/coverage_ignorelist-${coverage_ignorelist_hash}.txt)
  configure_file(${coverage_ignorelist} ${coverage_ignorelist_copy} COPYONLY)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined
                      -fsanitize-coverage-ignorelist=${coverage_ignorelist_copy})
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
