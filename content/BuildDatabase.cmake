# Runs one SQL file into a fresh SQLite file: cmake -DSQLITE3=... -DSQL=... -DDB=... -P BuildDatabase.cmake
# The file is built under a temporary name and renamed only on success, so a failing statement
# never leaves a half-built database behind.
foreach(var SQLITE3 SQL DB)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildDatabase: ${var} is not set")
  endif()
endforeach()

get_filename_component(dir "${DB}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
set(tmp "${DB}.tmp")
file(REMOVE "${tmp}" "${tmp}-journal")

execute_process(COMMAND "${SQLITE3}" -batch -bail -init /dev/null "${tmp}"
  INPUT_FILE "${SQL}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${tmp}" "${tmp}-journal")
  message(FATAL_ERROR "Building ${DB} from ${SQL} failed (${rc}): ${err}${out}")
endif()

file(RENAME "${tmp}" "${DB}")
