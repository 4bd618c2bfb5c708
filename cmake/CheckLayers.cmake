# cmake -DROOT=<source tree> -P CheckLayers.cmake
#
# Fails when a source or header includes one of a higher layer, naming the file and the include.
# The layers, lowest first; a file may include its own layer and the ones below it:
#   engine < foundation < player < level = combat < ui < production < app
# Level and combat share one library and count as one layer (README). A file's layer is its top
# folder; under tests/ it is the folder after tests/ (tests/player/...), and under tests/support/
# the folder after that (tests/support/player/...). Any other folder of tests/ counts as app.
# Includes of files outside these folders (system and library headers) are not checked.
# A quoted include is read as the compiler finds it: "./" and "../" paths, and a name that exists
# beside the including file, from the including file's folder; any other from the tree's root.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()

set(rank_engine 0)
set(rank_foundation 1)
set(rank_player 2)
set(rank_level 3)
set(rank_combat 3)
set(rank_ui 4)
set(rank_production 5)
set(rank_app 6)
set(order "engine < foundation < player < level = combat < ui < production < app")

# Known upward includes, as "<file>|<include>", each waiting for its port (none today).
set(known_exceptions)

# The layer of a path relative to the tree: sets <out> to its name, or empty outside the layers.
function(layer_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts n)
  list(GET parts 0 top)
  set(layer "")
  if(top STREQUAL "tests")
    set(layer app)
    if(n GREATER 2)
      list(GET parts 1 second)
      if(second STREQUAL "support" AND n GREATER 3)
        list(GET parts 2 second)
      endif()
      if(DEFINED rank_${second})
        set(layer ${second})
      endif()
    endif()
  elseif(DEFINED rank_${top})
    set(layer ${top})
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The path relative to the tree of what `line` of `file` includes as `included`; empty when it
# leaves the tree.
function(resolve_include file line included out)
  set(path "${included}")
  if(line MATCHES "#[ \t]*include[ \t]*\"")
    get_filename_component(dir "${file}" DIRECTORY)
    if(included MATCHES "^\\.\\.?/" OR EXISTS "${ROOT}/${dir}/${included}")
      set(path "${dir}/${included}")
      cmake_path(NORMAL_PATH path)
      if(path MATCHES "^\\.\\./" OR path STREQUAL "..")
        set(path "")
      endif()
    endif()
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(patterns)
foreach(folder engine foundation player level combat ui production app tests)
  foreach(ext cpp cc hpp h inl ipp)
    list(APPEND patterns "${ROOT}/${folder}/*.${ext}")
  endforeach()
endforeach()
file(GLOB_RECURSE files RELATIVE "${ROOT}" ${patterns})
list(SORT files)

set(violations 0)
set(used_exceptions)
foreach(file IN LISTS files)
  layer_of("${file}" from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    resolve_include("${file}" "${line}" "${included}" target)
    if(target STREQUAL "")
      continue()
    endif()
    layer_of("${target}" to)
    if(to STREQUAL "" OR NOT rank_${to} GREATER rank_${from})
      continue()
    endif()
    if("${file}|${included}" IN_LIST known_exceptions)
      list(APPEND used_exceptions "${file}|${included}")
      continue()
    endif()
    math(EXPR violations "${violations} + 1")
    message(NOTICE "${file}: includes \"${included}\" of layer ${to} from layer ${from}; "
                   "a lower layer never includes a higher one (${order}); declare a port in the lower "
                   "layer and implement it in the higher")
  endforeach()
endforeach()

foreach(exception IN LISTS known_exceptions)
  if(NOT exception IN_LIST used_exceptions)
    message(NOTICE "note: the known exception ${exception} no longer occurs; remove it from ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

list(LENGTH files checked)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) of a higher layer in ${checked} files under ${ROOT}")
endif()
message(NOTICE "include direction: ${checked} files checked, none includes a higher layer")
