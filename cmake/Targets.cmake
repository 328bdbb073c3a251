# How a folder becomes a target. Sources are found by pattern, so a new file needs no edit here.

set(APSIS_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstdint> <deque> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector> <fmt/format.h>)

# apsis_precompile(NAME [OPTIONS flags...] [HEADERS headers...] [LIBRARIES targets...])
# A precompiled header that other targets reuse.
function(apsis_precompile name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OPTIONS;HEADERS;LIBRARIES")
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/empty.cpp" CONTENT "")
  add_library(${name} OBJECT "${CMAKE_BINARY_DIR}/empty.cpp")
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${APSIS_COMMON_HEADERS} ${arg_HEADERS})
endfunction()

set(APSIS_HOT_OPTIONS $<$<CONFIG:Debug>:-O1>)
apsis_precompile(apsis_headers)
apsis_precompile(apsis_hot_headers OPTIONS ${APSIS_HOT_OPTIONS})

# apsis_library(NAME [HOT] [FLAT] [FOLDER path] [EXCEPT regex] [USES targets...])
# A static library of the sources in a folder (the current one by default) and, unless FLAT, below it.
# HOT code loops over pixels or samples and is optimised in debug builds too, or scenarios would crawl.
function(apsis_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HOT;FLAT" "FOLDER;EXCEPT" "USES")
  cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR "${arg_FOLDER}" "*.cpp" OUTPUT_VARIABLE pattern)
  if(arg_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS "${pattern}")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${pattern}")
  endif()
  # The pattern sees only the path below this folder, so a checkout's own location cannot match it.
  if(arg_EXCEPT)
    set(kept)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${source}")
      if(NOT "/${relative}" MATCHES "${arg_EXCEPT}")
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources ${kept})
  endif()
  if(NOT sources)
    set(sources "${CMAKE_BINARY_DIR}/empty.cpp")
  endif()

  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  if(arg_HOT)
    target_compile_options(${name} PRIVATE ${APSIS_HOT_OPTIONS})
    target_precompile_headers(${name} REUSE_FROM apsis_hot_headers)
  else()
    target_precompile_headers(${name} REUSE_FROM apsis_headers)
  endif()
endfunction()

# Adds those of the folders that have a build file.
function(apsis_add_folders)
  foreach(folder IN LISTS ARGN)
    file(GLOB build_file CONFIGURE_DEPENDS "${folder}/CMakeLists.tx[t]")
    if(build_file)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
