# The browser build's libraries. The system's prebuilt ones are for this
# machine, not for WebAssembly, so:
#   - Bullet and SQLite are compiled here from Debian's source packages,
#     which scripts/web-sources unpacks under build/web-sources/;
#   - the header-only ones (GLM, nlohmann/json, spdlog with fmt, stb) are the
#     installed headers, seen through a folder of links so that no other
#     system header can shadow the compiler's own;
#   - OpenAL and WebGL2 are the compiler's own browser libraries.
# Each gets the target name the desktop build uses, so the folders' own
# CMakeLists.txt stay as they are.
enable_language(C)

# The game throws and catches (the data reader); WebAssembly's own exceptions
# cost nothing until one is thrown.
add_compile_options(-fwasm-exceptions)
# Its compiler takes coroutines from <experimental/coroutine>
# (platform/routines/coroutine.h) and warns that this will change; it won't
# for this compiler.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions)

set(ARCBLADE_WEB_SOURCES "${PROJECT_SOURCE_DIR}/build/web-sources"
    CACHE PATH "Where scripts/web-sources put Bullet's and SQLite's sources")
file(GLOB bullet_roots "${ARCBLADE_WEB_SOURCES}/bullet-*/src")
list(LENGTH bullet_roots bullet_count)
if(NOT bullet_count EQUAL 1 OR NOT EXISTS "${ARCBLADE_WEB_SOURCES}/sqlite/sqlite3.c")
  message(FATAL_ERROR "The browser build needs Bullet's and SQLite's sources in "
                      "${ARCBLADE_WEB_SOURCES}: run scripts/web-sources (make web does)")
endif()

# Installed header-only libraries, linked into one folder.
set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann spdlog fmt)
  if(NOT IS_DIRECTORY "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()
foreach(header stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h)
  file(CREATE_LINK "/usr/include/stb/${header}" "${web_headers}/${header}" SYMBOLIC)
endforeach()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${web_headers}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_link_libraries(nlohmann_json::nlohmann_json INTERFACE web_headers)
add_library(glm::glm INTERFACE IMPORTED)
target_link_libraries(glm::glm INTERFACE web_headers)
# spdlog as Debian ships it expects an external fmt; both are used header-only.
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE web_headers)
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)

# stb's implementations, which the desktop build takes from libstb.
add_library(web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/web/stb_implementations.c")
target_link_libraries(web_stb PUBLIC web_headers)
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)

# The GL the renderer links: WebGL2 through the ES 3.0 headers.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# Bullet's three libraries through their one-file builds.
add_library(web_bullet STATIC "${bullet_roots}/btLinearMathAll.cpp"
                              "${bullet_roots}/btBulletCollisionAll.cpp"
                              "${bullet_roots}/btBulletDynamicsAll.cpp")
target_include_directories(web_bullet SYSTEM PUBLIC "${bullet_roots}")
target_compile_options(web_bullet PRIVATE -w)
add_library(bullet_deps INTERFACE)
target_link_libraries(bullet_deps INTERFACE web_bullet)

# SQLite for one thread, without loadable extensions.
add_library(web_sqlite STATIC "${ARCBLADE_WEB_SOURCES}/sqlite/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${ARCBLADE_WEB_SOURCES}/sqlite")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                              SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE web_sqlite)
