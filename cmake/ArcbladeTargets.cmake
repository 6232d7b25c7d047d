# Links with LLVM's linker where it is installed (scripts/install-deps puts
# it there): several times faster than the default one on our debug-info
# heavy test programs, and the output is the same.
include(CheckLinkerFlag)
if(NOT EMSCRIPTEN)
  check_linker_flag(CXX "-fuse-ld=lld" ARCBLADE_HAS_LLD)
endif()
if(ARCBLADE_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Warnings for our own targets; third-party headers are included as SYSTEM.
function(project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-unused-parameter)
  if(ARCBLADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12's flow warnings give false reports on inlined std::string code at
    # -O3 (a bounds "overflow" in a string moved from a temporary). They stay
    # warnings there; the dev and sanitizer builds still fail on them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
      target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow
                                               -Wno-error=restrict)
    endif()
  endif()
endfunction()

# Precompiled headers. Parsing nlohmann/json, spdlog/fmt, GLM and GoogleTest
# is a large share of every file's compile time, so they are compiled once
# per build: one header for the libraries, one (with GoogleTest) for the
# tests, and every library and test reuses them. A compiler takes a
# precompiled header only when the macros given on the command line are the
# same as when it was made, so every library and test links the same
# third-party set below; a target with definitions of its own compiles
# without the shared header (correct, only slower). Per-file definitions go
# on the file with SKIP_PRECOMPILE_HEADERS (see platform/assets).
option(ARCBLADE_PCH "Precompile the heavy third-party headers" ON)

add_library(arcblade_thirdparty INTERFACE)
target_link_libraries(arcblade_thirdparty INTERFACE nlohmann_json::nlohmann_json spdlog::spdlog
                                                    glm::glm)
target_compile_definitions(arcblade_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS
                                                         GLM_ENABLE_EXPERIMENTAL)

set(ARCBLADE_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <vector>
    <nlohmann/json.hpp> <fmt/format.h> <spdlog/spdlog.h>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

# Remembers a target to take the shared header `kind` (lib or test); decided
# once every folder has been read, when its own definitions are known.
function(project_use_pch target kind)
  if(ARCBLADE_PCH)
    set_property(GLOBAL APPEND PROPERTY ARCBLADE_PCH_USERS "${target}:${kind}")
  endif()
endfunction()

# Runs once every folder has been read. The hosts are made here, not when
# this file is included, so that they get the same directory-wide options
# (the sanitizers) as the targets that reuse their headers.
function(project_apply_pch)
  set(pch_source ${CMAKE_BINARY_DIR}/pch_host.cpp)
  file(CONFIGURE OUTPUT ${pch_source} CONTENT "// Hosts a precompiled header.\n")
  add_library(arcblade_pch_lib STATIC ${pch_source})
  target_link_libraries(arcblade_pch_lib PRIVATE arcblade_thirdparty)
  target_precompile_headers(arcblade_pch_lib PRIVATE ${ARCBLADE_PCH_HEADERS})
  project_warnings(arcblade_pch_lib)
  if(ARCBLADE_TESTS)
    add_library(arcblade_pch_test STATIC ${pch_source})
    target_link_libraries(arcblade_pch_test PRIVATE arcblade_thirdparty GTest::gtest GTest::gmock)
    target_precompile_headers(arcblade_pch_test PRIVATE ${ARCBLADE_PCH_HEADERS}
                              <gtest/gtest.h> <gmock/gmock.h>)
    project_warnings(arcblade_pch_test)
  endif()
  get_property(users GLOBAL PROPERTY ARCBLADE_PCH_USERS)
  foreach(entry ${users})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 target)
    list(GET parts 1 kind)
    get_target_property(defs ${target} COMPILE_DEFINITIONS)
    get_target_property(shared arcblade_thirdparty INTERFACE_COMPILE_DEFINITIONS)
    if(defs)
      list(REMOVE_ITEM defs ${shared})
    endif()
    if(NOT defs)
      target_precompile_headers(${target} REUSE_FROM arcblade_pch_${kind})
      # A header the compiler turns down (a definition given on one file)
      # only costs time: say so without failing the build.
      target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
    endif()
  endforeach()
endfunction()
if(ARCBLADE_PCH)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL project_apply_pch)
endif()

# project_library(name SOURCES ... DEPS ...): one static library per subsystem folder.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE arcblade_thirdparty)
  project_warnings(${name})
  project_use_pch(${name} lib)
endfunction()

# project_test(name SOURCES ... DEPS ... [LABEL unit|scenario|window])
function(project_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} arcblade_testsupport arcblade_thirdparty
                                        GTest::gtest_main GTest::gmock)
  project_warnings(${name})
  project_use_pch(${name} test)
  # Window tests load the system's GL driver, which is unloaded before the
  # leak check runs, so its own allocations show up as leaks of an unknown
  # module that no suppression can name. Those tests keep every other check;
  # all the others keep the leak check too.
  set(modification "")
  if(ARCBLADE_SANITIZE AND ARG_LABEL STREQUAL "window")
    set(modification ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL}
                       ENVIRONMENT "ARCBLADE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${modification}
                       DISCOVERY_TIMEOUT 60)
endfunction()
