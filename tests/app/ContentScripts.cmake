# The content scripts on a copy of the tree: windows_content.py, combat_content.py and then
# debug_content.py write back exactly the committed scenes, templates and controllers (hand
# edits of what they write would be lost at their next run).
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
if(NOT fights STREQUAL committed)
  message(FATAL_ERROR "combat_content.py changes the committed content:\n${fights}\nwas\n${committed}")
endif()

run(debug_content.py)
snapshot(debug)
if(NOT debug STREQUAL committed)
  message(FATAL_ERROR "debug_content.py changes the committed content:\n${debug}\nwas\n${committed}")
endif()

# What the fights' code looks for, by file.
set(expect
  "scenes/Base.json|\"bulletPrefab\"|\"collectableMoney\"|\"ExplodingProjectile\"|\"CollectableMoneyHandler\"|\"AttackButton\"|\"SwapWeapons\"|\"damagePrefab\"|Effects/Blood"
  "scenes/Location1.json|\"grenadeExplosionPrefab\"|\"levelUpPrefab\"|\"AttackButton\"|Effects/DamageNumber"
  "scenes/Street.json|\"bulletPrefab\"|\"AttackButton\""
  "resources/Effects/DamageNumber.json|\"DamageIndicatorPositionUpdate\"|Animators/DamageNumber"
  "resources/Animators/DamageNumber.json|\"SpeedMultiplier\""
  "resources/Animators/Character.json|\"VimbroStateMachineBehaviour\"|\"HitAnimatorStateMachineBehaviour\""
  "resources/Animators/Player.json|\"HitAnimatorStateMachineBehaviour\""
  "resources/Animators/Worm.json|\"WormStateMachineBehaviour\""
  "scenes/Location1.json|\"WoodChest\"|\"MetalChest\"|\"GenericResourceHandler\"|\"StaticCharacterManager\"|\"Armature_Worms\"|\"slimeBulletPrefab\"|\"chestTimer\"|\"gameoverWindow\""
  "scenes/Base.json|\"gameoverWindow\"|\"slimeBulletPrefab\""
  "scenes/Street.json|\"gameoverWindow\"")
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

# The scenes it writes load: refs, fields and templates are checked by the loader. Types named
# in this list (none today) are left out first, for content written ahead of its code.
set(still_to_come)
if(VALDRA)
  string(REPLACE ";" "," types "${still_to_come}")
  file(WRITE "${WORK}/leave_out.py" [=[
import glob, json, re, sys
types = set(t for t in sys.argv[2].split(",") if t)
def strip(o):
    kept = []
    for c in o.get("components", []):
        if c["type"] in types:
            continue
        if c["type"] == "Button":
            c["onClick"] = [x for x in c.get("onClick", []) if x.get("component") not in types]
        kept.append(c)
    if "components" in o:
        o["components"] = kept
    for ch in o.get("children", []):
        strip(ch)
root = sys.argv[1]
for p in glob.glob(root + "/scenes/*.json") + glob.glob(root + "/resources/**/*.json", recursive=True):
    if "/Animators/" in p:
        with open(p) as f:
            text = f.read()
        for t in types:
            text = re.sub(r'"%s"(, )?' % t, "", text)
        text = text.replace(', "behaviours": []', "")
        with open(p, "w") as f:
            f.write(text)
        continue
    with open(p) as f:
        d = json.load(f)
    if not isinstance(d, dict) or ("objects" not in d and "name" not in d):
        continue
    for o in d.get("objects", [d]):
        strip(o)
    with open(p, "w") as f:
        json.dump(d, f, indent=1)
# The templates as objects of one scene, so that the loader reads them too.
effects = [json.load(open(p)) for p in sorted(glob.glob(root + "/resources/Effects/*.json"))]
json.dump({"objects": effects}, open(root + "/scenes/FightTemplates.json", "w"), indent=1)
]=])
  execute_process(COMMAND "${PYTHON}" "${WORK}/leave_out.py" "${WORK}/content" "${types}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "leaving out the fights' types: ${err}")
  endif()
  foreach(scene Base Location1 Street FightTemplates)
    file(MAKE_DIRECTORY "${WORK}/data_${scene}")
    execute_process(COMMAND env "VALDRA_CONTENT_DIR=${WORK}/content" "VALDRA_DATA_DIR=${WORK}/data_${scene}"
                            "${VALDRA}" --scene ${scene} --until-scene ${scene} --seconds 5
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${scene} as combat_content.py writes it does not load (exit ${rc}):\n${out}\n${err}")
    endif()
  endforeach()
endif()
