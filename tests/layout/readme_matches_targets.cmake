# The README's layout table against the libraries of cmake/targets.cmake:
# the same folders, and each may use the same folders.
#   cmake -DREADME=README.md -DTARGETS=<build>/layout/targets.txt -P readme_matches_targets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/readme_layout.cmake)
karnveld_read_readme_layout(${README})

file(STRINGS ${TARGETS} rows)
set(failures)
set(built)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^:]+): ?(.*)$" _ "${row}")
  set(folder ${CMAKE_MATCH_1})
  string(REPLACE " " ";" uses "${CMAKE_MATCH_2}")
  list(APPEND built ${folder})
  if(NOT folder IN_LIST README_FOLDERS)
    list(APPEND failures "${folder}/ is a library but has no row in the README's layout table")
  elseif(NOT "${uses}" STREQUAL "${README_USES_${folder}}")
    list(APPEND failures
         "${folder}/ links [${uses}] but the README's layout table says [${README_USES_${folder}}]")
  endif()
endforeach()
foreach(folder IN LISTS README_FOLDERS)
  if(NOT folder IN_LIST built)
    list(APPEND failures "${folder}/ has a row in the README's layout table but no library")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH built count)
message(STATUS "the README's layout table matches the ${count} libraries")
