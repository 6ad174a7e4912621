# Checks that every file under src/ includes only what its layer may use:
#
#   platform/core                       nothing above it
#   platform/data, platform/store       core
#   platform/physics, ui, scene,
#   platform/display, platform/paths,
#   platform/services, platform/input   core and data
#   platform/services/modules           the services' seams alone
#   platform/navigation                 core, data and physics
#   platform/navigation/modules         the navigation's seam alone
#   platform (its own top files)        the whole runtime
#   kits                                the runtime
#   the game's folders                  the runtime, the kits and each other
#   src (game_types)                    all of the above
#
# Run as `cmake -DSOURCE_DIR=<a src folder> -P layers.cmake`; the build runs it
# over src/ every time, so an include against the direction fails the build.

set(game_folders progress flow economy condition world dialogue cameras services)
set(runtime platform/core platform/data platform/store platform/physics platform/ui platform/scene platform/display
    platform/paths platform/services platform/input platform/navigation platform)

set(allowed_platform/core platform/core)
set(allowed_platform/data platform/core platform/data)
set(allowed_platform/store platform/core platform/store)
foreach(layer physics ui scene display paths services input)
  set(allowed_platform/${layer} platform/core platform/data platform/${layer})
endforeach()
set(allowed_platform/services/modules platform/services)
set(allowed_platform/navigation platform/core platform/data platform/physics platform/navigation)
set(allowed_platform/navigation/modules platform/navigation)
set(allowed_platform ${runtime})
set(allowed_kits ${runtime} kits)
foreach(folder ${game_folders})
  set(allowed_${folder} ${runtime} kits ${game_folders})
endforeach()
set(allowed_. ${runtime} kits ${game_folders})

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layers.cmake: pass -DSOURCE_DIR=<the src folder>")
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(file ${files})
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder STREQUAL "")
    set(folder .)
  endif()
  if(NOT DEFINED allowed_${folder})
    list(APPEND faults "src/${file}: the folder ${folder} has no layer (add it to cmake/layers.cmake)")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    get_filename_component(target "${included}" DIRECTORY)
    list(FIND allowed_${folder} "${target}" at)
    if(at EQUAL -1)
      string(REPLACE ";" ", " may "${allowed_${folder}}")
      list(APPEND faults "src/${file}: includes ${included}, but ${folder} may use only ${may}")
    endif()
  endforeach()
endforeach()
if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "includes against the direction of the layers:\n  ${faults}")
endif()
