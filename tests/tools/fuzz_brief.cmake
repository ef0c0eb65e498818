# The brief fuzzing run of ./test.sh fails where clang is missing.
add_test(NAME fuzzBriefFailsWithoutClang
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz_brief_without_clang_test.sh
                 ${PROJECT_SOURCE_DIR})
