# The fuzzing build: clang's libFuzzer instruments every library (the module
# too, so that coverage reaches into it through dlopen), on top of the
# sanitizers. Only the fuzz target itself links libFuzzer's main.
if(FENNOWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FENNOWICK_FUZZ needs clang (libFuzzer): configure with the fuzz preset (cmake --preset fuzz)")
  endif()
  # A host writes its flags as 0 or 1: a check of loaded bool and enum values
  # would only report the fuzzer's own impossible bytes in a block. Dividing
  # a real by zero is a fault here, which the default set lets through.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=bool,enum -fsanitize=float-divide-by-zero)
  add_link_options(-fsanitize=float-divide-by-zero)
endif()
