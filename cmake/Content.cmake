# Pictures, sounds and tables are made from content/ once, into a folder that all presets share. The
# tool keeps its own record of what is out of date. What the server offers as text is compressed there too,
# once, for the browsers that accept it.

set(APSIS_CONTENT_DIR "${PROJECT_SOURCE_DIR}/build/content")

add_custom_target(content ALL
  COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/content/build.py" --out "${APSIS_CONTENT_DIR}"
  COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/compress.py" "${APSIS_CONTENT_DIR}/remote"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Building content")
