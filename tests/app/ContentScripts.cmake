# The content scripts on a copy of the tree: windows_content.py writes back exactly the committed
# scenes and templates (hand edits of its windows and buttons would be lost at its next run);
# combat_content.py writes the fights' templates, buttons, effects and state hooks, and a second
# run of it changes nothing.
#   cmake -DPYTHON=<python3> -DSOURCE=<repo> -DWORK=<dir> -P ContentScripts.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/content" "${SOURCE}/scripts" DESTINATION "${WORK}")

function(run script)
  execute_process(COMMAND "${PYTHON}" "scripts/${script}" ${ARGN} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}\n${err}")
  endif()
endfunction()

# Every file below content/ as it is now, for comparison after a run.
function(snapshot var)
  file(GLOB_RECURSE files RELATIVE "${WORK}/content" "${WORK}/content/*.json")
  list(SORT files)
  set(out "")
  foreach(f ${files})
    file(SHA256 "${WORK}/content/${f}" h)
    string(APPEND out "${f} ${h}\n")
  endforeach()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

snapshot(committed)
run(windows_content.py)
snapshot(rewritten)
if(NOT rewritten STREQUAL committed)
  message(FATAL_ERROR "windows_content.py changes the committed content:\n${rewritten}\nwas\n${committed}")
endif()

run(combat_content.py)
snapshot(fights)
run(combat_content.py)
snapshot(again)
if(NOT again STREQUAL fights)
  message(FATAL_ERROR "a second run of combat_content.py changes the content")
endif()
if(fights STREQUAL committed)
  message(FATAL_ERROR "combat_content.py wrote nothing")
endif()

# What the fights' code looks for, by file.
set(expect
  "scenes/Base.json|\"bulletPrefab\"|\"collectableMoney\"|\"ExplodingProjectile\"|\"CollectableMoneyHandler\"|\"AttackButton\"|\"SwapWeapons\"|\"damagePrefab\"|Effects/Blood"
  "scenes/Location1.json|\"grenadeExplosionPrefab\"|\"levelUpPrefab\"|\"AttackButton\"|Effects/DamageNumber"
  "scenes/Street.json|\"bulletPrefab\"|\"AttackButton\""
  "resources/Effects/DamageNumber.json|\"DamageIndicatorPositionUpdate\"|Animators/DamageNumber"
  "resources/Animators/DamageNumber.json|\"SpeedMultiplier\""
  "resources/Animators/Character.json|\"VimbroStateMachineBehaviour\"|\"HitAnimatorStateMachineBehaviour\""
  "resources/Animators/Player.json|\"HitAnimatorStateMachineBehaviour\"")
foreach(entry ${expect})
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts file)
  file(READ "${WORK}/content/${file}" text)
  foreach(name ${parts})
    string(FIND "${text}" "${name}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${file}: no ${name}")
    endif()
  endforeach()
endforeach()
