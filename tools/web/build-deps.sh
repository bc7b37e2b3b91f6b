#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
# FreeType, HarfBuzz, Box2D) to WebAssembly from Debian's own source packages, at the
# versions of the native -dev packages, into a prefix that later runs reuse:
#
#   tools/web/build-deps.sh [PREFIX_ROOT]      (default: build-web-deps)
#
# The sources come through a private apt configuration, so the system's apt setup is
# never changed. A stamp of the versions and of this script marks a finished prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(realpath -m "${1:-build-web-deps}")
prefix=$root/prefix
jobs=$(nproc)

# Each library as "source package:native package whose version it must match".
libraries=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev
           libsdl2-ttf:libsdl2-ttf-dev box2d:libbox2d-dev freetype:libfreetype-dev harfbuzz:libharfbuzz-dev)

declare -A version
stamp_text=$(sha256sum "$0" | cut -d' ' -f1)
for entry in "${libraries[@]}"; do
  src=${entry%%:*} bin=${entry#*:}
  version[$src]=$(dpkg-query -W -f='${source:Version}' "$bin")
  stamp_text+=" $src=${version[$src]}"
done
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp_text" ]; then
  echo "web libraries: up to date in $prefix"
  exit 0
fi

started=$SECONDS
rm -rf "$root"
mkdir -p "$root/apt/lists/partial" "$root/src" "$root/build" "$prefix/include"
: > "$root/apt/empty.list"
mkdir -p "$root/apt/parts"
# The machine's own archive entries, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types: .*/Types: deb-src/' "$f" > "$root/apt/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$root/apt/parts/system.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$root/apt/empty.list" -o "Dir::Etc::SourceParts=$root/apt/parts"
             -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o "Debug::NoLocking=1")
mkdir -p "$root/apt/cache/archives/partial"
apt-get "${apt_options[@]}" update -qq
(
  cd "$root/src"
  for entry in "${libraries[@]}"; do
    src=${entry%%:*}
    # The pinned version first; the archive sometimes lists versions it no longer serves.
    apt-get "${apt_options[@]}" source -qq "$src=${version[$src]}" >/dev/null 2>&1 ||
      apt-get "${apt_options[@]}" source -qq "$src" >/dev/null
  done
)
srcdir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() {  # NAME SOURCE_DIR [CMAKE OPTIONS...]
  local name=$1 dir=$2
  shift 2
  local log=$root/build/$name.log
  if ! { emcmake cmake -S "$dir" -B "$root/build/$name" "${common[@]}" "$@" &&
         cmake --build "$root/build/$name" -j "$jobs" && cmake --install "$root/build/$name"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web libraries: $name failed (log: $log)" >&2
    return 1
  fi
  echo "web libraries: $name built ($((SECONDS - started)) s)"
}

# SDL2's configure is the long pole (a few hundred compiler checks); the libraries that
# do not need SDL build beside it.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
sdl=$!
build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF &
box=$!
(
  build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF
) &
fonts=$!
wait $sdl && wait $fonts && wait $box

build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
image=$!
build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF &
mixer=$!
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF &
ttf=$!
wait $image && wait $mixer && wait $ttf

# The JSON library is header-only; the browser build takes the native package's header.
cp -r /usr/include/nlohmann "$prefix/include/"
rm -rf "$root/src" "$root/build"
echo "$stamp_text" > "$prefix/.stamp"
echo "web libraries: done in $((SECONDS - started)) s"
