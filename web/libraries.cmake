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
# SDL2_image reads WebP with libwebp, SDL2_mixer plays Opus with opusfile, libopus and
# libogg; their installed configs name these targets and leave them to the user.
add_library(WebP::webp INTERFACE IMPORTED)
target_link_libraries(WebP::webp INTERFACE ${GT_WEB_PREFIX}/lib/libwebp.a)
add_library(opusfile::opusfile INTERFACE IMPORTED)
target_link_libraries(opusfile::opusfile INTERFACE ${GT_WEB_PREFIX}/lib/libopusfile.a ${GT_WEB_PREFIX}/lib/libopus.a
                      ${GT_WEB_PREFIX}/lib/libogg.a)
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

# The pictures as WebP and the sounds as Opus, under the names the scenes load, each
# distinct file once (web/pack-assets.py).
# The encoders it runs (tools/setup-debian.sh installs them).
foreach(tool cwebp opusenc lame)
  find_program(GT_${tool} ${tool} REQUIRED)
endforeach()
set(GT_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
add_custom_command(
  OUTPUT ${GT_WEB_ASSETS}/aliases.js
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/pack-assets.py ${GT_ASSET_DIR} ${GT_WEB_ASSETS}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/pack-assets.py ${GT_NATIVE_BUILD}/tools/assetgen/assets.stamp
  COMMENT "Packing the pictures and sounds for the browser"
  VERBATIM)
add_custom_target(web_assets DEPENDS ${GT_WEB_ASSETS}/aliases.js)

# The page's icons: the giraffe's head at each size, by the native asset generator.
set(GT_WEB_ICONS ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${GT_WEB_ICONS}/icon-512.png
  COMMAND ${GT_NATIVE_BUILD}/tools/assetgen/assetgen --manifests ${CMAKE_SOURCE_DIR}/web/icons --out ${GT_WEB_ICONS}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/icons/icons.txt ${GT_NATIVE_BUILD}/tools/assetgen/assets.stamp
  COMMENT "Drawing the page's icons"
  VERBATIM)
add_custom_target(web_icons DEPENDS ${GT_WEB_ICONS}/icon-512.png)

set(GT_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(giraffe-tables ${CMAKE_SOURCE_DIR}/web/main.cpp)
target_link_libraries(giraffe-tables PRIVATE game engine_sdl)
add_dependencies(giraffe-tables web_font web_assets web_icons)
# Linking to .js with the project's own page: the toolchain's page minifier is broken here.
set_target_properties(giraffe-tables PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${GT_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.js;${GT_WEB_FONT};${GT_WEB_ASSETS}/aliases.js")
target_link_options(giraffe-tables PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # SDL's audio and main loop call these; SDL built outside the toolchain's own ports
  # does not pull them in. A file, because a literal "$" does not survive the build tool.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-library-functions.json"
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "--pre-js=${GT_WEB_ASSETS}/aliases.js"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/shell.js"
  "--preload-file=${GT_WEB_ASSETS}/files@/assets"
  "--preload-file=${GT_WEB_FONTS}@/fonts")
# The page, its manifest, icons and service worker, and the gzip twins (web/finish-site.mjs);
# run on every build, as the page's own files change the site without a new link.
find_program(NODE node REQUIRED)
add_custom_target(web_site ALL
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/finish-site.mjs ${GT_SITE} ${CMAKE_SOURCE_DIR}/web ${GT_WEB_ICONS}
  DEPENDS giraffe-tables ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/finish-site.mjs
          ${CMAKE_SOURCE_DIR}/web/compressed.mjs
  VERBATIM)
