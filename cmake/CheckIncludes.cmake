# Fails when a library's source includes a header of a library it does not link, directly or
# through those it links: an include that runs up the layers works only while what it reaches is
# header-only, and hides a cycle until then. Run as a test (cmake -P) with
#   -DSOURCE_DIR=<the project>   -DLAYERS=<the file that lantern_library writes at configure time>
# whose lines are "<folder> <folders it links>...".

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${LAYERS}" layer_lines)
set(folders "")
foreach(line IN LISTS layer_lines)
  string(REPLACE " " ";" words "${line}")
  list(POP_FRONT words folder)
  list(APPEND folders ${folder})
  set(direct_${folder} ${words})
endforeach()

# What each folder may include: itself and everything it links, however far down.
foreach(folder IN LISTS folders)
  set(reach ${folder})
  set(todo ${direct_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${direct_${next}})
    endif()
  endwhile()
  set(reach_${folder} ${reach})
endforeach()

set(faults 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${include}")
      if(target IN_LIST folders AND NOT target IN_LIST reach_${folder})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        message("${shown}: ${include}: ${folder} does not link ${target}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes run up the layers")
endif()
