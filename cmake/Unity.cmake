include_guard(GLOBAL)
# Sources compile a few at a time, each batch one generated source that includes them (a unity
# build): most of a source's compile time goes to the headers, the precompiled header's loading
# and the templates it instantiates (Qt's containers, the fixtures and checks of a test), which a
# batch does once. A batch holds up to sixteen sources of one folder, which share their helpers'
# names and their using-directives. So a source's file-level names (those of its anonymous
# namespace included) must differ from those of the sources beside it in its folder; one that
# cannot is named in vantrel_unity_alone and compiles alone. VANTREL_UNITY=OFF compiles every
# source alone (the shorter rebuild after editing one source).
option(VANTREL_UNITY "Compile the sources a few at a time" ON)
set(VANTREL_UNITY_BATCH 16 CACHE STRING "How many sources of a folder a batch holds")
set(vantrel_unity_alone)

# vantrel_unity(TARGET ROOT SOURCES...): TARGET's SOURCES in batches per folder below ROOT.
function(vantrel_unity target root)
  if(NOT VANTREL_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A type of a source's anonymous namespace (a test fixture, a table's row) used in a class of
  # its own is, once the source is included into its batch's, taken by GCC for a header's type.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$" OR src IN_LIST vantrel_unity_alone)
      continue()
    endif()
    # A window's source keeps its captions and messages in a namespace `msg` of the same names in
    # every window: windows compile alone.
    file(STRINGS ${src} messages REGEX "^namespace msg {" LIMIT_COUNT 1)
    if(messages)
      continue()
    endif()
    file(RELATIVE_PATH rel ${root} ${src})
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${target}_${dir}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${VANTREL_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${key}_${batch})
  endforeach()
endfunction()
