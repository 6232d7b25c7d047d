# Warnings for our own targets; third-party headers are included as SYSTEM.
function(arcblade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-unused-parameter)
  if(ARCBLADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# arcblade_library(name SOURCES ... DEPS ...): one static library per subsystem folder.
function(arcblade_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  arcblade_warnings(${name})
endfunction()

# arcblade_test(name SOURCES ... DEPS ... [LABEL unit|scenario|window])
function(arcblade_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} arcblade_testsupport GTest::gtest_main GTest::gmock)
  arcblade_warnings(${name})
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL}
                       ENVIRONMENT "ARCBLADE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()
