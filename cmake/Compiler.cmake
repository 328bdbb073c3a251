# Language level, warnings and the flags of each kind of build.

option(APSIS_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(APSIS_FUZZ "Instrument the code for libFuzzer and build its targets in place of the tests" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

# Line tables give stack traces at a fraction of the cost of full debug information.
set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Option structs are filled in part by design, so missing initialisers are no warning. Fused
# multiply-add is off because seeded runs must give the same numbers on every processor.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
# libstdc++ 12 deprecates a function that its own std::stable_sort calls, and clang blames the caller.
add_compile_options(-Wno-deprecated-declarations)
include_directories("${PROJECT_SOURCE_DIR}/src")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

if(EMSCRIPTEN)
  include(cmake/Web.cmake)
else()
  find_package(fmt REQUIRED)
  link_libraries(fmt::fmt)
  add_compile_definitions($<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
  add_link_options(-fuse-ld=mold)
endif()

if(APSIS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(APSIS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
