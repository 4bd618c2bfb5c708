# run.sh and test.sh on a stand-in tree: install-deps, cmake, ctest and the game are stubs that
# say who they are on stdout. The scripts must pass on the game's and the tests' stdout only
# (the build's own output goes to stderr), and test.sh must run ctest with CTEST_PARALLEL_LEVEL
# jobs when it is set.
#   cmake -DSOURCE=<repo> -DWORK=<dir> -P ScriptsOutput.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/scripts" "${WORK}/bin" "${WORK}/build/release/app")
foreach(script run.sh test.sh)
  file(COPY "${SOURCE}/${script}" DESTINATION "${WORK}")
endforeach()
function(stub path text)
  file(WRITE "${path}" "#!/bin/sh\n${text}\n")
  file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
stub("${WORK}/scripts/install-deps.sh" "echo installing")
stub("${WORK}/bin/cmake" "echo cmake \"$@\"")
stub("${WORK}/bin/ctest" "echo ctest \"$@\"")
stub("${WORK}/build/release/app/valdra" "echo game \"$@\"")

function(run name expected)
  execute_process(COMMAND env "PATH=${WORK}/bin:$ENV{PATH}" ${ARGN}
                  WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: exit ${rc}\n${err}")
  elseif(NOT out STREQUAL "${expected}")
    message(SEND_ERROR "${name}: stdout is\n${out}\nnot\n${expected}")
  elseif(NOT err MATCHES "installing" OR NOT err MATCHES "cmake --build")
    message(SEND_ERROR "${name}: the build's output is not on stderr:\n${err}")
  endif()
endfunction()

run("run.sh" "game --play x.play\n" "${WORK}/run.sh" --play x.play)
run("test.sh" "ctest --test-dir build/asan --output-on-failure -j3 -R app\n" CTEST_PARALLEL_LEVEL=3 "${WORK}/test.sh" -R app)
