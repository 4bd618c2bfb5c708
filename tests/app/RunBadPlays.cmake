# Plays with a refused input, each run through valdra on a fresh data folder: the play fails with
# exit status 1 and stderr names the play file and the line (for the file itself: its path).
#   cmake -DVALDRA=... -DWORK=... -P RunBadPlays.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(failures "")

# name, the play's text (lines joined by "\n"), its line, what stderr says after "FILE:LINE: ",
# then more arguments for valdra. `run` takes a list of what stderr must hold.
function(bad name text line message)
  set(play "${WORK}/${name}.play")
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE "${play}" "${text}\n")
  run("${name}" "${play}" "${play}:${line}: ${message}" ${ARGN})
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(run name play expected)
  file(REMOVE_RECURSE "${WORK}/data")
  file(MAKE_DIRECTORY "${WORK}/data")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "VALDRA_DATA_DIR=${WORK}/data" "${VALDRA}" --play "${play}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(missing "")
  foreach(part IN LISTS expected)
    string(FIND "${err}" "${part}" at)
    if(at EQUAL -1)
      set(missing "${part}")
    endif()
  endforeach()
  if(NOT rc EQUAL 1 OR missing)
    string(APPEND failures "\n${name}: exit ${rc}, stderr should hold '${missing}':\n${err}\nreport:\n${out}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Refused when the play is read: nothing runs.
bad(WaitTooLong "until-scene Base\\nwait 3601" 2 "seconds '3601' exceed the bound of 3600")
bad(HoldTooLong "hold Windows/X 4000" 1 "seconds '4000' exceed the bound of 3600")
bad(HexSeconds "wait 0x10" 1 "bad seconds '0x10'")
bad(ExponentSeconds "# a comment\\nwait 1e2" 2 "bad seconds '1e2'")
bad(HexZone "zone 0x2" 1 "bad zone id '0x2'")
bad(EmptyPath "tap Windows//Close" 1 "empty name in object path 'Windows//Close'")
bad(TrailingIn "wait 1 # fine\\ntap item:21 in" 2 "'item:21 in': 'in' needs a path after it")
bad(StickOutside "until-scene Base\\nstick 0 1.5 1" 2 "stick axis '1.5' is outside [-1, 1]")
bad(WalkToNoPath "walk-to WITHIN 2" 1 "'walk-to' needs a PATH before 'WITHIN'")
bad(NoSuchDate "until-scene Base\\nclock 2027-02-29T10:00:00 +03:00" 2 "there is no date '2027-02-29T10:00:00'")
bad(FarZone "clock 2027-03-01T10:00:00 +15:00" 1 "time zone '+15:00' is outside -14:00 to +14:00")
bad(ClockBackwards "wait 1\\nclock -60" 2 "'clock' takes 'YYYY-MM-DDTHH:MM:SS TZ' or '+SECONDS'")
bad(ServerTimeOn "server-time on" 1 "'server-time' takes '+SECONDS', '-SECONDS' or 'off'")
bad(ProgressAfterTheBoot "until-scene Base\\nprogress start.db" 2 "'progress' after line 1, which runs the game: it goes before the boot")
bad(ProgressTwice "progress a.db\\nprogress b.db" 2 "a second 'progress' (the first is at line 1)")
bad(WithinNoNumber "walk-to BaseWorld/RaidGate WITHIN" 1 "'WITHIN' needs a distance after it")
# Refused by the game while the play runs: the step fails, the play goes on.
bad(ProgressMissing "progress none.db\\nuntil-scene Base" 1 "no progress database 'none.db' (a regular file) to start from")
bad(ProgressFolder "progress data\\nuntil-scene Base" 1 "no progress database 'data' (a regular file) to start from")
# After a restart the play goes on in the new game: only the step after it fails.
bad(AfterARestart "until-scene Base\\nrestart\\nuntil-scene Base\\nload Nowhere" 4 "no scene 'Nowhere'; not switching")
bad(WalkToNowhere "until-scene Base\\nwalk-to No Post\\nwait 0.5" 2 "no object 'No Post' to walk to")
bad(NoSuchScene "until-scene Base\\nload Nowhere\\nwait 0.5" 2 "no scene 'Nowhere'; not switching")
bad(NeverThere "until-scene Nowhere" 1 "no scene 'Nowhere'")
bad(LoaderBusy "until-scene Base\\nwait 3\\nload Location1\\nload Base" 4 "the scene loader is still switching to 'Location1'")
bad(NoSuchObject "until-scene Base\\ntap GUI Layer/No Button" 2 "no shown object 'GUI Layer/No Button'")
bad(GameLogsAnError "until-scene Base\\nwait 1.5\\nzone 999\\nwait 0.5" 3 "the game logged an error: StoryManager.OnZoneEvent")
bad(ClockPastTheYear9999 "clock 9999-12-31T23:59:00 UTC\\nclock +60" 2 "the clock would pass 9999-12-31T23:59:59 UTC")
# With --log the game's log goes to stderr with its level prefixes.
run(LogPrefixes "${WORK}/GameLogsAnError.play" "[error] StoryManager.OnZoneEvent;[warn] ZONE 999" --log)
# The file itself.
run(Directory "${WORK}" "${WORK}: is a directory, not a play file")
run(Missing "${WORK}/none.play" "${WORK}/none.play: cannot read the play file")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
