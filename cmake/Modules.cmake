# The program's libraries: one static library per source folder, its sources found by globs, so
# that a header or source added to a folder is built at the next `ninja` without a list to edit.
#
# The globs carry CONFIGURE_DEPENDS: the next build sees a new file and configures again. That
# alone does not bring a new Q_OBJECT header to moc, though: with Ninja, a target's moc step
# depends only on the files its last run read and on the project's list files (CMake 3.25), so a
# header it never saw left the step up to date and the link failed on the header's missing
# signals and meta-object. vantrel_follow_sources() writes the source lists of a directory's
# targets into a list file of the build tree, rewritten only when a list changes, and includes
# it: a file added, removed or renamed changes a list file, which reruns the moc steps.
#
# A library's sources compile a few at a time (cmake/Unity.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Unity.cmake)

# vantrel_follow_sources(): the source lists of the calling directory's targets become one of its
# list files, once every target of the directory is made (at the end of the directory).
function(vantrel_follow_sources)
  get_property(done DIRECTORY PROPERTY VANTREL_FOLLOWS_SOURCES)
  if(NOT done)
    set_property(DIRECTORY PROPERTY VANTREL_FOLLOWS_SOURCES ON)
    cmake_language(DEFER CALL _vantrel_write_source_lists)
  endif()
endfunction()

function(_vantrel_write_source_lists)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set(text "# The sources of this directory's targets, as the last configure found them.\n")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    list(JOIN sources "\n#   " sources)
    string(APPEND text "# ${target}\n#   ${sources}\n")
  endforeach()
  set(lists ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/vantrel_sources.cmake)
  file(WRITE ${lists}.new "${text}")
  # Written only when it differs, so that configuring again with the same files reruns nothing.
  file(COPY_FILE ${lists}.new ${lists} ONLY_IF_DIFFERENT)
  file(REMOVE ${lists}.new)
  include(${lists})
endfunction()

# vantrel_module(NAME [DEPS targets...] [EXCLUDE sub-folders...]): the library vantrel_NAME of
# src/NAME and its sub-folders (but those in EXCLUDE, which are modules of their own), linking
# DEPS; a folder without sources is an interface library that passes DEPS on.
function(vantrel_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  vantrel_follow_sources()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${name}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${name}/*.h)
  foreach(sub ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/src/${name}/${sub}/")
    list(FILTER hdrs EXCLUDE REGEX "/src/${name}/${sub}/")
  endforeach()
  if(srcs)
    add_library(vantrel_${name} STATIC ${srcs} ${hdrs})
    target_include_directories(vantrel_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(vantrel_${name} PUBLIC ${M_DEPS})
    vantrel_unity(vantrel_${name} ${CMAKE_CURRENT_SOURCE_DIR}/src ${srcs})
    if(name STREQUAL "platform")
      vantrel_precompile(vantrel_platform ${vantrel_pch_program})
    else()
      vantrel_precompile(vantrel_${name} REUSE vantrel_platform)
    endif()
  else()
    add_library(vantrel_${name} INTERFACE)
    target_include_directories(vantrel_${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(vantrel_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()
