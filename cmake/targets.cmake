# The libraries of the toolkit, one per folder, and what each may use: the
# layout table of the README, kept by the build. A library's include root
# holds its own folder only (links into the source tree, under the folder's
# own path), and a library sees the roots of the libraries it links and no
# other, so an #include of a folder it may not use fails the build.
#
# Included by CMakeLists.txt and fuzz/CMakeLists.txt with KARNVELD_ROOT set
# to the source tree and the project's warnings (cmake/warnings.cmake)
# already defined. PROJECT_VERSION goes into platform/toolkit_version.h.

set(KARNVELD_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# Makes INCLUDE_ROOT/FOLDER show the source folder FOLDER, without the
# folders listed in HIDDEN (libraries of their own below it): a folder
# with nothing hidden is one link, otherwise each entry is linked apart.
function(karnveld_include_tree include_root folder hidden)
  set(target ${include_root}/${folder})
  get_filename_component(parent ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${target})
    file(REMOVE ${target})
  endif()
  if(NOT hidden)
    file(CREATE_LINK ${KARNVELD_ROOT}/${folder} ${target} SYMBOLIC)
    return()
  endif()
  file(REMOVE_RECURSE ${target})
  file(MAKE_DIRECTORY ${target})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${KARNVELD_ROOT}/${folder}/*)
  foreach(entry ${entries})
    file(RELATIVE_PATH relative ${KARNVELD_ROOT} ${entry})
    if(NOT relative IN_LIST hidden)
      get_filename_component(entry_name ${entry} NAME)
      file(CREATE_LINK ${entry} ${target}/${entry_name} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# karnveld_folder_library(NAME FOLDER [USES LIBRARY...]): the sources of
# FOLDER and of its rooms, globbed so that new files join without editing
# this list; a program's main/ and a folder that is a library of its own
# are left out. Folders below another are declared before it.
function(karnveld_folder_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES")
  get_property(declared GLOBAL PROPERTY KARNVELD_LIBRARY_FOLDERS)
  set(hidden)
  foreach(other ${declared})
    string(FIND ${other} ${folder}/ at)
    if(at EQUAL 0)
      list(APPEND hidden ${other})
    endif()
  endforeach()

  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${KARNVELD_ROOT}/${folder}/*.cpp)
  set(sources)
  foreach(source ${all_sources})
    file(RELATIVE_PATH relative ${KARNVELD_ROOT}/${folder} ${source})
    set(inside_hidden FALSE)
    foreach(other ${hidden})
      string(FIND ${KARNVELD_ROOT}/${folder}/${relative} ${KARNVELD_ROOT}/${other}/ at)
      if(at EQUAL 0)
        set(inside_hidden TRUE)
      endif()
    endforeach()
    if(NOT inside_hidden AND NOT relative MATCHES "(^|/)main/")
      list(APPEND sources ${source})
    endif()
  endforeach()

  set(include_root ${KARNVELD_INCLUDE_ROOTS}/${name})
  karnveld_include_tree(${include_root} ${folder} "${hidden}")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE karnveld_warnings)

  set_property(GLOBAL APPEND PROPERTY KARNVELD_LIBRARY_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY KARNVELD_LIBRARY_OF_${folder} ${name})
  string(REPLACE ";" "," uses "${arg_USES}")
  set_property(GLOBAL APPEND PROPERTY KARNVELD_LAYOUT "${folder}:${uses}")
  set_target_properties(${name} PROPERTIES KARNVELD_FOLDER ${folder})
endfunction()

# The layout table: folder, library, and the libraries it may use.
karnveld_folder_library(karnveld_platform platform)
karnveld_folder_library(karnveld_common common USES karnveld_platform)
karnveld_folder_library(karnveld_msgarea msgarea USES karnveld_platform)
karnveld_folder_library(karnveld_tools tools USES karnveld_common karnveld_msgarea karnveld_platform)
karnveld_folder_library(karnveld_compiler compiler USES karnveld_platform)
karnveld_folder_library(karnveld_editor_console editor/console
                        USES karnveld_common karnveld_platform)
karnveld_folder_library(karnveld_editor_screens editor/screens
                        USES karnveld_common karnveld_platform)
karnveld_folder_library(karnveld_editor editor
                        USES karnveld_editor_console karnveld_common karnveld_platform)
karnveld_folder_library(karnveld_migrate migrate USES karnveld_common karnveld_platform)
karnveld_folder_library(karnveld_sample sample USES karnveld_common karnveld_platform)
karnveld_folder_library(karnveld_check check USES karnveld_common karnveld_platform)

# The generated version header, in the platform's include root.
configure_file(${KARNVELD_ROOT}/cmake/toolkit_version.h.in
  ${CMAKE_BINARY_DIR}/generated/platform/toolkit_version.h @ONLY)
target_include_directories(karnveld_platform PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The table as folder: the folders each may use, one line per library, for
# the test that compares it with the README.
get_property(layout GLOBAL PROPERTY KARNVELD_LAYOUT)
set(layout_lines)
foreach(row ${layout})
  string(REGEX REPLACE "[:,]" ";" parts "${row}")
  list(POP_FRONT parts folder)
  set(uses)
  foreach(library ${parts})
    get_target_property(used ${library} KARNVELD_FOLDER)
    list(APPEND uses ${used})
  endforeach()
  list(SORT uses)
  list(JOIN uses " " uses)
  string(APPEND layout_lines "${folder}: ${uses}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/layout/targets.txt "${layout_lines}")

# Adds every folder below the calling one that has a CMakeLists.txt (the
# test and benchmark folders, one per folder of the code).
function(karnveld_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
