# A progress store the game must refuse, run through valdra with VALDRA_DATA_DIR on a folder of
# its own: the game runs without the store, valdra exits 1 saying so, and the file keeps its bytes.
#   cmake -DVALDRA=... -DWORK=... -P RunBadStore.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/real")
set(failures "")

# A real progress file, made by a first run.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${WORK}/real" "${VALDRA}" --seconds 1
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/real/progress.db")
  message(FATAL_ERROR "the first run made no progress file (exit ${rc}):\n${err}")
endif()

# Runs valdra on WORK/NAME (prepared by the caller) with the given arguments and checks it.
function(check name)
  set(dir "${WORK}/${name}")
  set(db "${dir}/progress.db")
  if(IS_DIRECTORY "${db}")
    set(before "a directory")
  else()
    file(MD5 "${db}" before)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${dir}" ${RUN_AS} "${VALDRA}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(IS_DIRECTORY "${db}")
    set(after "a directory")
  else()
    file(MD5 "${db}" after)
  endif()
  if(NOT rc EQUAL 1)
    string(APPEND failures "\n${name}: exit ${rc}, expected 1\n${err}")
  elseif(NOT err MATCHES "the progress store was refused")
    string(APPEND failures "\n${name}: stderr does not say the store was refused:\n${err}")
  elseif(NOT before STREQUAL after)
    string(APPEND failures "\n${name}: the file changed (${before} -> ${after})")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(prepare name)
  file(MAKE_DIRECTORY "${WORK}/${name}")
endfunction()

prepare(Garbage)
file(WRITE "${WORK}/Garbage/progress.db" "these bytes are no SQLite database, just some text of a few bytes\n")
check(Garbage --seconds 3)

prepare(Truncated)
# The header and part of the first pages.
execute_process(COMMAND head -c 6000 "${WORK}/real/progress.db" OUTPUT_FILE "${WORK}/Truncated/progress.db")
check(Truncated --seconds 3)

prepare(Directory)
file(MAKE_DIRECTORY "${WORK}/Directory/progress.db")
check(Directory --seconds 3)

# A read-only file: root writes it anyway, so as root the run is made as nobody.
prepare(ReadOnly)
file(COPY "${WORK}/real/progress.db" DESTINATION "${WORK}/ReadOnly")
file(CHMOD "${WORK}/ReadOnly/progress.db" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(RUN_AS "")
if(uid STREQUAL "0")
  execute_process(COMMAND chown -R 65534:65534 "${WORK}/ReadOnly")
  set(RUN_AS setpriv --reuid=65534 --regid=65534 --clear-groups)
endif()
check(ReadOnly --seconds 3)
set(RUN_AS "")

# A full disk: the real file on a tmpfs with one page to spare, too little for the write-ahead
# log. Mounting needs root and a mount namespace of its own; without them the case is skipped.
file(SIZE "${WORK}/real/progress.db" size)
math(EXPR kb "${size} / 1024 + 4")
file(MAKE_DIRECTORY "${WORK}/FullDisk")
execute_process(
  COMMAND unshare -m sh -c [[
    mount -t tmpfs -o "size=$4k" tmpfs "$1" || exit 77
    cp "$2" "$1/progress.db" && before=$(md5sum < "$1/progress.db")
    VALDRA_DATA_DIR="$1" "$3" --seconds 2 > /dev/null 2> "$1.err"
    rc=$?
    [ "$(md5sum < "$1/progress.db")" = "$before" ] || exit 90
    exit $rc]] sh "${WORK}/FullDisk" "${WORK}/real/progress.db" "${VALDRA}" "${kb}"
  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(rc STREQUAL "77" OR NOT rc MATCHES "^[0-9]+$")
  message(STATUS "FullDisk: skipped, no tmpfs could be mounted here")
else()
  file(READ "${WORK}/FullDisk.err" err)
  if(rc EQUAL 90)
    string(APPEND failures "\nFullDisk: the file changed")
  elseif(NOT rc EQUAL 1 OR NOT err MATCHES "the progress store was refused")
    string(APPEND failures "\nFullDisk: exit ${rc}, expected 1 and the refusal:\n${err}")
  endif()
endif()

# A play on a refused store fails the same way.
prepare(GarbagePlay)
file(WRITE "${WORK}/GarbagePlay/progress.db" "not a database\n")
file(WRITE "${WORK}/wait.play" "wait 1\n")
check(GarbagePlay --play "${WORK}/wait.play")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
