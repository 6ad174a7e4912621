# Checks that every file under src/ and app/ includes only what its layer may use:
#
#   src/platform/base                   nothing above it
#   src/platform/core                   base
#   src/platform/data, platform/store   base and core
#   src/platform/physics, ui, scene,
#   src/platform/display, paths,
#   src/platform/services, input        base, core and data
#   src/platform/services/modules       the services' seams alone, and each other
#   src/platform/navigation             base, core, data and physics
#   src/platform/navigation/modules     the navigation's seam alone
#   src/platform (its own top files)    the whole runtime
#   src/kits                            the runtime
#   src/ the game's folders             the runtime, the kits and each other
#   src/game (registers the types,      all of the above: the game
#   applies the settings)
#   app/session                         the game
#   app/bots/seat                       session and the game: the bots' seat at it
#   app/bots                            each other and the seat's header alone
#   app/scenario, app/autopilot         the bots, session and the game
#   app/serve, sweep, shell, content    scenario, autopilot, the bots, session and the game
#   app/shell/modules                   the shell's seam alone
#   app/cli                             all of the above
#
# An entry of a folder's list is a folder, whose headers it may include, or
# one header alone (bots/seat/seat.h).
#
# Every include of the project names its folder ("session/session.h", never
# "session.h"), as the folders of src/ and app/ share one space of names,
# and src/ and app/ hold only folders.
#
# Run as `cmake -DSOURCE_DIR=<a src or app folder> -P layers.cmake` (the
# folder's name says which); the build runs it over src/ and app/ every
# time, so an include against the direction fails the build.

set(game_folders progress flow economy condition world dialogue cameras services)
set(runtime platform/base platform/core platform/data platform/store platform/physics platform/ui platform/scene
    platform/display platform/paths platform/services platform/input platform/navigation platform)

set(allowed_src/platform/base platform/base)
set(allowed_src/platform/core platform/base platform/core)
set(allowed_src/platform/data platform/base platform/core platform/data)
set(allowed_src/platform/store platform/base platform/core platform/store)
foreach(layer physics ui scene display paths services input)
  set(allowed_src/platform/${layer} platform/base platform/core platform/data platform/${layer})
endforeach()
set(allowed_src/platform/services/modules platform/services platform/services/modules)
set(allowed_src/platform/navigation platform/base platform/core platform/data platform/physics platform/navigation)
set(allowed_src/platform/navigation/modules platform/navigation)
set(allowed_src/platform ${runtime})
set(allowed_src/kits ${runtime} kits)
foreach(folder ${game_folders})
  set(allowed_src/${folder} ${runtime} kits ${game_folders})
endforeach()
set(game ${runtime} kits ${game_folders} game)
set(allowed_src/game ${game})

set(allowed_app/session session ${game})
set(allowed_app/bots/seat bots/seat session ${game})
set(allowed_app/bots bots bots/seat/seat.h)
set(bots bots bots/seat)
set(allowed_app/scenario scenario ${bots} session ${game})
set(allowed_app/autopilot autopilot ${bots} session ${game})
foreach(folder serve sweep shell content)
  set(allowed_app/${folder} ${folder} scenario autopilot ${bots} session ${game})
endforeach()
set(allowed_app/shell/modules shell)
set(allowed_app/cli cli serve sweep shell content scenario autopilot ${bots} session ${game})

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layers.cmake: pass -DSOURCE_DIR=<the src or app folder>")
endif()
get_filename_component(tree "${SOURCE_DIR}" NAME)
if(NOT tree STREQUAL "src" AND NOT tree STREQUAL "app")
  message(FATAL_ERROR "layers.cmake: ${SOURCE_DIR} is neither a src nor an app folder")
endif()
# What a folder may use, as a message says it: the game's folders as one.
string(REPLACE ";" ", " whole_game "${game}")
function(uses folder into)
  string(REPLACE ";" ", " may "${allowed_${tree}/${folder}}")
  string(REPLACE "${whole_game}" "the game" may "${may}")
  string(REGEX REPLACE ", ([^,]+)$" " and \\1" may "${may}")
  set(${into} "${may}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(file ${files})
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder STREQUAL "")
    list(APPEND faults "${tree}/${file}: ${tree}/ holds only folders (move the file into the folder of its concern)")
    continue()
  endif()
  if(NOT DEFINED allowed_${tree}/${folder})
    list(APPEND faults "${tree}/${file}: the folder ${folder} has no layer (add it to cmake/layers.cmake)")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    get_filename_component(target "${included}" DIRECTORY)
    if(target STREQUAL "")
      list(APPEND faults "${tree}/${file}: includes ${included} without its folder (write ${folder}/${included})")
      continue()
    endif()
    list(FIND allowed_${tree}/${folder} "${target}" at)
    if(at EQUAL -1)
      list(FIND allowed_${tree}/${folder} "${included}" at)
    endif()
    if(at EQUAL -1)
      uses(${folder} may)
      list(APPEND faults "${tree}/${file}: includes ${included}, but ${folder} may use only ${may}")
    endif()
  endforeach()
endforeach()
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "includes against the direction of the layers:\n  ${faults}")
endif()
