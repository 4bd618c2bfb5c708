# Runs valdra once on a fresh data folder in WORK and checks its exit status and output.
#   cmake -DVALDRA=... -DWORK=... -DARGS="a|b|c" -DRC=2 [-DSTDOUT=regex] [-DSTDERR=regex]
#         [-DQUIET_STDOUT=ON] -P RunValdra.cmake
# ARGS separates the arguments with "|"; STDOUT and STDERR are regular expressions the streams
# must match; QUIET_STDOUT wants nothing on stdout (a refused command line runs nothing).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
string(REPLACE "|" ";" args "${ARGS}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${WORK}/data" "${VALDRA}" ${args}
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
set(seen "valdra ${ARGS}\n--- exit ${rc}\n--- stdout:\n${out}\n--- stderr:\n${err}")
if(NOT rc STREQUAL "${RC}")
  message(FATAL_ERROR "exit status ${rc}, expected ${RC}\n${seen}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match '${STDOUT}'\n${seen}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match '${STDERR}'\n${seen}")
endif()
if(QUIET_STDOUT AND NOT out STREQUAL "")
  message(FATAL_ERROR "stdout should be empty\n${seen}")
endif()
