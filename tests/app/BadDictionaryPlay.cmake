# Runs `valdra --play PLAY` on copies of the built static data in which the numeric columns of
# TABLE hold VALUE, one column at a time (a column's every row at once). The game may log errors
# (exit 1) but must never crash, hang or make a sanitizer report.
#   cmake -DVALDRA=... -DPLAY=... -DDB_DIR=... -DSQLITE3=... -DTABLE=... -DVALUE=... -DWORK=... \
#         -P BadDictionaryPlay.cmake
# SQLite keeps no NaN (it stores NULL): VALUE NaN is written as the text 'NaN', which real
# fields read as 0; an int field takes none of these values, so its rows are skipped.
set(VALUES "${VALUE}")
if(VALUE STREQUAL "NaN")
  set(VALUES "'NaN'")
endif()

execute_process(
  COMMAND "${SQLITE3}" "${DB_DIR}/dictionary.db"
          "SELECT name FROM pragma_table_info('${TABLE}') WHERE name <> 'id' AND (type LIKE '%int%' OR type LIKE '%float%' OR type LIKE '%real%' OR type LIKE '%double%' OR type LIKE '%bool%' OR type LIKE '%numeric%')"
  OUTPUT_VARIABLE columns
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "reading the columns of ${TABLE} failed (${rc})")
endif()
string(REPLACE "\n" ";" columns "${columns}")
list(FILTER columns EXCLUDE REGEX "^$")
if(NOT columns)
  message(FATAL_ERROR "table ${TABLE} has no numeric columns in ${DB_DIR}/dictionary.db")
endif()

set(failures "")
set(runs 0)
foreach(column IN LISTS columns)
  foreach(value IN LISTS VALUES)
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}/data" "${WORK}/db")
    file(COPY "${DB_DIR}/dictionary.db" "${DB_DIR}/localization.db" DESTINATION "${WORK}/db")
    execute_process(COMMAND "${SQLITE3}" "${WORK}/db/dictionary.db" "UPDATE \"${TABLE}\" SET \"${column}\" = ${value}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "setting ${TABLE}.${column} = ${value} failed: ${err}")
    endif()
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${WORK}/data" "VALDRA_DB_DIR=${WORK}/db"
              "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
              "${VALDRA}" --play "${PLAY}" --log
      OUTPUT_VARIABLE out
      ERROR_VARIABLE err
      RESULT_VARIABLE rc
      TIMEOUT 300)
    math(EXPR runs "${runs} + 1")
    # 0: the play as written; 1: a step failed or the game logged an error. Anything else (a
    # signal, a sanitizer's exit, a time-out) is a failure, as is any sanitizer report.
    set(bad "")
    if(NOT (rc STREQUAL "0" OR rc STREQUAL "1"))
      set(bad "exit ${rc}")
    elseif(err MATCHES "Sanitizer|runtime error:")
      set(bad "a sanitizer report")
    endif()
    if(bad)
      string(REGEX MATCH "[^\n]*(Sanitizer|runtime error:)[^\n]*" first "${err}")
      list(APPEND failures "${TABLE}.${column} = ${value}: ${bad} ${first}")
      file(WRITE "${WORK}-${column}-failed.log" "${err}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "bad values in ${TABLE} broke the game:\n  ${failures}\n(logs beside ${WORK})")
endif()
message(STATUS "${TABLE}: ${runs} plays, none crashed")
