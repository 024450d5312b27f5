# A wrong include fails the build. For every folder of the README's layout
# table and one header of every folder, a probe compiled with the folder's
# include roots includes the header: it must compile where the table lets
# the folder use the header's folder (or it is the folder's own), and must
# fail, for want of that header, everywhere else.
#   cmake -DSOURCE=<tree> -DBUILD=<scratch dir> -DCXX=<compiler> -P include_probe.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/readme_layout.cmake)
karnveld_read_readme_layout(${SOURCE}/README.md)

# One header of each folder, the first by name.
foreach(folder IN LISTS README_FOLDERS)
  file(GLOB headers RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h)
  if(NOT headers)
    message(FATAL_ERROR "${folder}/ has no header to probe")
  endif()
  list(GET headers 0 header_${folder})
endforeach()

set(probes)
set(expected)
foreach(folder IN LISTS README_FOLDERS)
  foreach(used IN LISTS README_FOLDERS)
    list(APPEND probes "${folder}|${header_${used}}")
    if(used STREQUAL folder OR used IN_LIST README_USES_${folder})
      list(APPEND expected compiles)
    else()
      list(APPEND expected fails)
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${BUILD})
file(MAKE_DIRECTORY ${BUILD})
list(JOIN probes "\n" probe_lines)
file(WRITE ${BUILD}/probes.txt "${probe_lines}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/probe -B ${BUILD} -G Ninja
          -DCMAKE_CXX_COMPILER=${CXX} -DKARNVELD_ROOT=${SOURCE}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe project does not configure:\n${output}")
endif()

list(LENGTH probes count)
math(EXPR last "${count} - 1")
set(targets)
foreach(index RANGE ${last})
  list(APPEND targets probe_${index})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${targets} -- -k 0
                OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(failures)
set(refused 0)
foreach(index RANGE ${last})
  list(GET probes ${index} probe)
  list(GET expected ${index} expect)
  string(REPLACE "|" ";" parts "${probe}")
  list(GET parts 0 folder)
  list(GET parts 1 header)
  if(EXISTS ${BUILD}/CMakeFiles/probe_${index}.dir/probe_${index}.cpp.o)
    set(got compiles)
  else()
    set(got fails)
  endif()
  if(NOT got STREQUAL expect)
    list(APPEND failures "${folder}/ including ${header} ${got}, but the layout table says it ${expect}")
  elseif(got STREQUAL "fails")
    string(FIND "${output}" "${header}: No such file" gcc_missing)
    string(FIND "${output}" "'${header}' file not found" clang_missing)
    if(gcc_missing EQUAL -1 AND clang_missing EQUAL -1)
      list(APPEND failures "${folder}/ including ${header} fails, but not for want of the header")
    endif()
    math(EXPR refused "${refused} + 1")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}\n\nthe probe build said:\n${output}")
endif()
message(STATUS "${count} probes: ${refused} wrong includes fail, every allowed one compiles")
