# Every third-party library comes from Debian's packages (scripts/install-deps).
# The browser build compiles its own from their sources instead.
if(EMSCRIPTEN)
  include(ArcbladeWebDeps)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

# Debian's CONFIG file for Bullet carries relative paths; module mode works.
find_package(Bullet REQUIRED)
add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(ARCBLADE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ARCBLADE_BENCH)
  find_package(benchmark REQUIRED)
endif()
