# cmake -DCHECKER=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
#
# The include-direction check on two small trees: one that keeps the layer order passes, and in
# one that breaks it every upward include is reported by file and include and the check fails.
# Relative includes count by where they lead from the including file.

cmake_minimum_required(VERSION 3.25)

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 path)
    list(GET pair 1 include)
    file(WRITE "${root}/${path}" "#pragma once\n#include <vector>\n${include}\n")
  endforeach()
endfunction()

function(run_check root rc_out text_out)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${root}" -P "${CHECKER}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_out} "${rc}" PARENT_SCOPE)
  set(${text_out} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures 0)
# expect(<what> <condition>...): counts a failure, naming it, when the condition does not hold.
macro(expect what)
  if(NOT (${ARGN}))
    message(NOTICE "FAILED: ${what}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# Downward and same-layer includes only, with level and combat as one layer.
write_tree("${WORK}/good"
  "engine/core/A.hpp|#include \"engine/core/B.hpp\""
  "foundation/F.cpp|#include \"engine/core/A.hpp\""
  "player/P.cpp|#include \"foundation/F.hpp\""
  "level/L.cpp|#include \"combat/C.hpp\""
  "combat/C.cpp|#include \"level/L.hpp\""
  "ui/U.cpp|#include \"combat/C.hpp\""
  "production/X.cpp|#include \"ui/U.hpp\""
  "app/main.cpp|#include \"production/X.hpp\""
  "tests/support/foundation/W.hpp|#include \"foundation/F.hpp\""
  "tests/player/PTest.cpp|#include \"tests/support/foundation/W.hpp\""
  "tests/app/BootTest.cpp|#include \"app/GameTypes.hpp\""
  "player/windows/W.cpp|#include \"../inventory/I.hpp\""
  "ui/menus/M.cpp|#include \"../../player/P.hpp\""
  "engine/core/C.cpp|#include \"./A.hpp\""
  "tests/support/ui/R.hpp|#include \"../player/Q.hpp\"")
run_check("${WORK}/good" rc text)
expect("a tree in layer order passes (${text})" rc EQUAL 0)

write_tree("${WORK}/bad"
  "engine/core/A.hpp|#include \"foundation/F.hpp\""
  "foundation/Bad.cpp|#include \"player/P.hpp\""
  "player/Bad.hpp|#  include <ui/U.hpp>"
  "player/Other.cpp|#include \"level/waypoints/WaypointManager.hpp\""
  "combat/Bad.cpp|#include \"ui/U.hpp\""
  "ui/Bad.cpp|#include \"production/X.hpp\""
  "production/Bad.cpp|#include \"app/GameTypes.hpp\""
  "tests/engine/BadTest.cpp|#include \"tests/support/foundation/W.hpp\""
  "tests/support/engine/Fixture.hpp|#include \"foundation/F.hpp\""
  "tests/player/BadTest.cpp|#include \"ui/U.hpp\""
  "player/Up.cpp|#include \"../ui/U.hpp\""
  "foundation/deep/Up.cpp|#include \"../../level/L.hpp\""
  "tests/support/engine/Up.hpp|#include \"../foundation/W.hpp\"")
run_check("${WORK}/bad" rc text)
expect("a tree with upward includes fails" NOT rc EQUAL 0)
string(FIND "${text}" "13 include(s) of a higher layer" at)
expect("all thirteen upward includes are counted (${text})" NOT at EQUAL -1)
foreach(pair
    "engine/core/A.hpp: includes \"foundation/F.hpp\""
    "foundation/Bad.cpp: includes \"player/P.hpp\""
    "player/Bad.hpp: includes \"ui/U.hpp\""
    "player/Other.cpp: includes \"level/waypoints/WaypointManager.hpp\""
    "combat/Bad.cpp: includes \"ui/U.hpp\""
    "ui/Bad.cpp: includes \"production/X.hpp\""
    "production/Bad.cpp: includes \"app/GameTypes.hpp\""
    "tests/engine/BadTest.cpp: includes \"tests/support/foundation/W.hpp\""
    "tests/support/engine/Fixture.hpp: includes \"foundation/F.hpp\""
    "tests/player/BadTest.cpp: includes \"ui/U.hpp\""
    "player/Up.cpp: includes \"../ui/U.hpp\" of layer ui"
    "foundation/deep/Up.cpp: includes \"../../level/L.hpp\" of layer level"
    "tests/support/engine/Up.hpp: includes \"../foundation/W.hpp\" of layer foundation")
  string(FIND "${text}" "${pair}" at)
  expect("reported: ${pair}" NOT at EQUAL -1)
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
message(NOTICE "the include-direction check passes a tree in order and names every upward include")
