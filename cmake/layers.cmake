# zandri_layer(NAME [BASE DIR] PATHS path... [SOURCES file...] [SOURCES_GLOB pattern...]
#              [EXCLUDE file...] [LINKS library...])
#
# A static library of the game whose code may include the PATHS (folders or single headers under
# BASE, by default src/) and the headers of the LINKS libraries, and nothing else. The build tree
# holds an include root for it, ${ZANDRI_INCLUDE_ROOTS}/NAME, with a link to each of its paths; the
# library and whatever links it see its headers through that root. Source globs are re-read at
# every build, so files added to or removed from a folder need no change here.
#
# The include dirs a library compiles with are kept in the global property ZANDRI_ROOTS_<NAME>,
# for the check that a header above it is not found.
function(zandri_layer name)
  cmake_parse_arguments(L "" "BASE" "PATHS;SOURCES;SOURCES_GLOB;EXCLUDE;LINKS" ${ARGN})
  if(NOT L_BASE)
    set(L_BASE ${CMAKE_SOURCE_DIR}/src)
  endif()
  set(root ${ZANDRI_INCLUDE_ROOTS}/${name})
  foreach(p ${L_PATHS})
    if(NOT EXISTS ${L_BASE}/${p})
      message(FATAL_ERROR "${name}: ${L_BASE}/${p} does not exist")
    endif()
    get_filename_component(parent ${root}/${p} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${L_BASE}/${p} ${root}/${p} SYMBOLIC)
  endforeach()

  set(sources)
  foreach(s ${L_SOURCES})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${s})
  endforeach()
  foreach(g ${L_SOURCES_GLOB})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${g})
    list(APPEND sources ${found})
  endforeach()
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${x})
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_compile_options(${name} PRIVATE ${ZANDRI_WARNINGS})
  set(roots ${root})
  foreach(l ${L_LINKS})
    target_link_libraries(${name} PUBLIC ${l})
    get_property(below GLOBAL PROPERTY ZANDRI_ROOTS_${l})
    list(APPEND roots ${below})
  endforeach()
  list(REMOVE_DUPLICATES roots)
  set_property(GLOBAL PROPERTY ZANDRI_ROOTS_${name} ${roots})
endfunction()
