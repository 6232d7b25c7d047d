# The game as a web page: index.html (the page in platform/window/web), the
# .js and .wasm, and index.data, the packed resources and the interface's
# font, in ARCBLADE_WEB_OUTPUT.
set(ARCBLADE_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is written")
set(page_shell "${PROJECT_SOURCE_DIR}/platform/window/web/index.html")
set(font_dir /usr/share/fonts/truetype/dejavu)

add_executable(arcblade web_main.cpp)
target_link_libraries(arcblade PRIVATE app_session platform_window_web platform_input_web
                                       platform_render_gl)
project_warnings(arcblade)
set_target_properties(arcblade PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                                          RUNTIME_OUTPUT_DIRECTORY "${ARCBLADE_WEB_OUTPUT}")
# The page loads index.js itself once it has checked for WebGL2.
add_custom_command(TARGET arcblade POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page_shell}"
                           "${ARCBLADE_WEB_OUTPUT}/index.html")
target_link_options(arcblade PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_arcblade_probe,_arcblade_frame_stats,_arcblade_limit_frame_time
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
# The page is remade when its shell, the platform's scripts linked into it
# (--pre-js) or the packed data changes.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*")
file(GLOB_RECURSE page_scripts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*/web/*.js")
set_property(TARGET arcblade APPEND PROPERTY LINK_DEPENDS "${page_shell}" ${page_scripts} ${packed})
