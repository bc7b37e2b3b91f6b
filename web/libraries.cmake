# The browser build: the engine, the frame and every scene, the SDL2 backend, linked with
# Emscripten into a page. It is configured apart from the native build (see README):
#
#   emcmake cmake -S . -B build-web -DGT_WEB_PREFIX=... -DGT_NATIVE_BUILD=...
#
# The WebAssembly libraries come from tools/web/build-deps.sh's prefix; the pictures and
# sounds from a native build's generated assets folder (the generator runs natively).
set(GT_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build-web-deps/prefix CACHE PATH "Prefix of the WebAssembly libraries")
set(GT_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "Native build folder whose assets the page preloads")
list(APPEND CMAKE_PREFIX_PATH ${GT_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${GT_WEB_PREFIX})

# SDL2_image's installed config asks for libpng even though its PNG reader is built in.
add_library(PNG::PNG INTERFACE IMPORTED)
# HarfBuzz's export names the threads library; without -pthread it is empty.
find_package(Threads REQUIRED)
# The toolchain's sysroot has configs of its own for its download-only ports; these
# names point past them to the prefix.
foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf box2d)
  set(${package}_DIR ${GT_WEB_PREFIX}/lib/cmake/${package})
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
# The libraries are static only; the shared code links the usual names.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${GT_WEB_PREFIX}/include)

# The code throws and catches (bad files, bad rows); the default build would abort instead.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(GT_ASSET_DIR ${GT_NATIVE_BUILD}/assets)
if(NOT EXISTS ${GT_ASSET_DIR})
  message(FATAL_ERROR "no generated assets in ${GT_ASSET_DIR}: build the native app first")
endif()

add_subdirectory(engine)
add_subdirectory(frame)
add_subdirectory(scenes)

# The font, cut down to the characters the code can draw (a few kilobytes instead of 20 MB).
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_program(FC_MATCH fc-match REQUIRED)
execute_process(COMMAND ${FC_MATCH} -f "%{file}|%{index}" "Noto Sans CJK TC:style=Bold"
                OUTPUT_VARIABLE GT_FONT_MATCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "|" ";" GT_FONT_MATCH "${GT_FONT_MATCH}")
list(GET GT_FONT_MATCH 0 GT_FONT_FILE)
list(GET GT_FONT_MATCH 1 GT_FONT_INDEX)
file(GLOB_RECURSE GT_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.hpp
     ${CMAKE_SOURCE_DIR}/frame/*.cpp ${CMAKE_SOURCE_DIR}/frame/*.hpp ${CMAKE_SOURCE_DIR}/scenes/*.cpp
     ${CMAKE_SOURCE_DIR}/scenes/*.hpp)
set(GT_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(GT_WEB_FONT ${GT_WEB_FONTS}/app-font.otf)
add_custom_command(
  OUTPUT ${GT_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GT_WEB_FONTS}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/font-text.py ${CMAKE_BINARY_DIR}/font-text.txt ${GT_TEXT_SOURCES}
  COMMAND ${PYFTSUBSET} ${GT_FONT_FILE} --font-number=${GT_FONT_INDEX} --text-file=${CMAKE_BINARY_DIR}/font-text.txt
          --layout-features=* --output-file=${GT_WEB_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font-text.py ${GT_TEXT_SOURCES}
  COMMENT "Cutting the font down to the app's characters"
  VERBATIM)
add_custom_target(web_font DEPENDS ${GT_WEB_FONT})

set(GT_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(giraffe-tables ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_link_libraries(giraffe-tables PRIVATE game engine_sdl)
add_dependencies(giraffe-tables web_font)
# Linking to .js with the project's own page: the toolchain's page minifier is broken here.
set_target_properties(giraffe-tables PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${GT_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.js;${GT_WEB_FONT};${GT_NATIVE_BUILD}/tools/assetgen/assets.stamp")
target_link_options(giraffe-tables PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # SDL's audio and main loop call these; SDL built outside the toolchain's own ports
  # does not pull them in. A file, because a literal "$" does not survive the build tool.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-library-functions.json"
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -lidbfs.js
  "--pre-js=${CMAKE_SOURCE_DIR}/web/shell.js"
  "--preload-file=${GT_ASSET_DIR}@/assets"
  "--preload-file=${GT_WEB_FONTS}@/fonts")
add_custom_command(TARGET giraffe-tables POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${GT_SITE}/index.html)
