# Runs `valdra --play PLAY` on a fresh progress store in WORK and compares its report with
# EXPECTED, line for line. On a difference the report is kept in WORK/actual.txt.
#   cmake -DVALDRA=... -DPLAY=... -DEXPECTED=... -DWORK=... -P RunPlay.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${WORK}/data" "${VALDRA}" --play "${PLAY}"
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
file(WRITE "${WORK}/actual.txt" "${actual}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "valdra --play ${PLAY} exited with ${rc}\n${errors}\nreport: ${WORK}/actual.txt")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "the play's report differs from ${EXPECTED}; see ${WORK}/actual.txt\n"
                      "(diff -u ${EXPECTED} ${WORK}/actual.txt)")
endif()
