# The browser build: how it compiles, and the folder that the local server offers under /play/.

# The browser compiler must not see /usr/include, only the header libraries in it.
set(header_links "${CMAKE_BINARY_DIR}/header-libraries")
file(MAKE_DIRECTORY "${header_links}")
foreach(library boost fast_float fmt nlohmann stb)
  file(CREATE_LINK "/usr/include/${library}" "${header_links}/${library}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${header_links}")
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# em++ is a Python program that takes longer to start than clang takes over most of our files, so it is
# asked once for its flags and otherwise used only to link.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -fwasm-exceptions --cflags COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(WEB_CLANG clang++-14 REQUIRED)
string(REPLACE "<CMAKE_CXX_COMPILER>" "${WEB_CLANG} ${flags}" CMAKE_CXX_COMPILE_OBJECT "${CMAKE_CXX_COMPILE_OBJECT}")

# Links the program as the module apsis.js, which launch.js expects beside it.
function(apsis_web_module program folder)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME apsis RUNTIME_OUTPUT_DIRECTORY "${folder}")
  target_link_options(${program} PRIVATE -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH
                                         -sINITIAL_MEMORY=128MB -sTOTAL_STACK=8MB)
endfunction()

function(apsis_web_site program)
  set(site "${CMAKE_BINARY_DIR}/site")
  apsis_web_module(${program} "${site}/game")

  add_custom_target(site ALL
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/web" "${site}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/src/platform/web/js" "${site}/game"
    COMMAND tar --create --file "${site}/game/bundle.tar" --directory "${APSIS_CONTENT_DIR}/embedded" --dereference --hard-dereference .
    COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/name_by_digest.py" "${site}/game/files.js"
            "${site}/game/apsis.wasm" "${site}/game/bundle.tar"
    COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/compress.py" "${site}"
    COMMENT "Assembling the site")
  add_dependencies(site content ${program})
endfunction()
