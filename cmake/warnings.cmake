# The project's warnings, everywhere in the project. They are errors with
# KARNVELD_WERROR, which the presets, CI and the fuzz build turn on; a plain
# configure (a packager's, another compiler's) only shows them.
option(KARNVELD_WERROR "Treat warnings as errors" OFF)
add_library(karnveld_warnings INTERFACE)
target_compile_options(karnveld_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough $<$<BOOL:${KARNVELD_WERROR}>:-Werror>)

# A test binary of one folder of tests/: every *_test.cpp in it.
function(karnveld_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock karnveld_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KARNVELD_BIN_DIR=${PROJECT_BINARY_DIR}/bin")
endfunction()
