#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image with libwebp, SDL2_mixer with
# Opus through libogg, libopus and opusfile, SDL2_ttf, FreeType, HarfBuzz, Box2D) to
# WebAssembly from Debian's own source packages, at the versions of the native -dev
# packages, into a prefix that later runs reuse:
#
#   tools/web/build-deps.sh [PREFIX_ROOT]      (default: build-web-deps)
#
# The sources come through a private apt configuration, so the system's apt setup is
# never changed. Each library leaves a stamp of its version, its options and the stamps of
# the libraries it is built on; a library whose stamp still matches is not built again, so
# a new library or option costs only what it changes.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(realpath -m "${1:-build-web-deps}")
prefix=$root/prefix
stamps=$prefix/.stamps
jobs=$(nproc)
started=$SECONDS

# Each library's source package and the native package whose version it must match.
declare -A source_of=(
  [sdl2]=libsdl2:libsdl2-dev [sdl2_image]=libsdl2-image:libsdl2-image-dev
  [sdl2_mixer]=libsdl2-mixer:libsdl2-mixer-dev [sdl2_ttf]=libsdl2-ttf:libsdl2-ttf-dev
  [box2d]=box2d:libbox2d-dev [freetype]=freetype:libfreetype-dev [harfbuzz]=harfbuzz:libharfbuzz-dev
  [webp]=libwebp:libwebp-dev [ogg]=libogg:libogg-dev [opus]=opus:libopus-dev [opusfile]=opusfile:libopusfile-dev
)
# What each library is built with, and on.
declare -A options depends
options[sdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
options[box2d]="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF"
options[freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON"
options[harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
  -DHB_BUILD_TESTS=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF"
depends[harfbuzz]="freetype"
options[webp]="-DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF"
# libogg's CMake build measures its integer types by running them, which fails here.
options[ogg]="configure"
# The release's CMake build is incomplete (a file it includes is not in the tarball).
options[opus]="configure --disable-doc --disable-extra-programs --disable-asm --disable-intrinsics --disable-rtcd
  --disable-stack-protector"
# opusfile has no CMake build: its own configure, without the network reader.
options[opusfile]="configure --disable-http --disable-examples --disable-doc"
depends[opusfile]="ogg opus"
options[sdl2_image]="-DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
depends[sdl2_image]="sdl2 webp"
options[sdl2_mixer]="-DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=OFF
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=ON -DSDL2MIXER_OPUS_SHARED=OFF
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF"
depends[sdl2_mixer]="sdl2 opusfile"
options[sdl2_ttf]="-DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF"
depends[sdl2_ttf]="sdl2 harfbuzz"

declare -A version
for name in "${!source_of[@]}"; do
  version[$name]=$(dpkg-query -W -f='${source:Version}' "${source_of[$name]#*:}")
done
stamp_of() {  # NAME: what a finished build of it is stamped with
  local name=$1 dep
  echo "${source_of[$name]%%:*}=${version[$name]} ${options[$name]}"
  for dep in ${depends[$name]:-}; do stamp_of "$dep"; done
}
current() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$(stamp_of "$1")" ]; }

wanted=()
for name in "${!source_of[@]}"; do current "$name" || wanted+=("$name"); done
if [ ${#wanted[@]} -eq 0 ]; then
  echo "web libraries: up to date in $prefix"
  exit 0
fi
echo "web libraries: building ${wanted[*]}"

rm -rf "$root/src" "$root/build"
mkdir -p "$root/apt/lists/partial" "$root/apt/parts" "$root/apt/cache/archives/partial" "$root/src" "$root/build" \
  "$prefix/include" "$stamps"
: > "$root/apt/empty.list"
# The machine's own archive entries, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types: .*/Types: deb-src/' "$f" > "$root/apt/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$root/apt/parts/system.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$root/apt/empty.list" -o "Dir::Etc::SourceParts=$root/apt/parts"
             -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o "Debug::NoLocking=1")
apt-get "${apt_options[@]}" update -qq
(
  cd "$root/src"
  for name in "${wanted[@]}"; do
    src=${source_of[$name]%%:*}
    # The pinned version first; the archive sometimes lists versions it no longer serves.
    apt-get "${apt_options[@]}" source -qq "$src=${version[$name]}" >/dev/null 2>&1 ||
      apt-get "${apt_options[@]}" source -qq "$src" >/dev/null
  done
)
srcdir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "${source_of[$1]%%:*}-[0-9]*" | head -n 1; }

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() {  # NAME: builds and installs it unless its stamp is current
  local name=$1 dir log=$root/build/$1.log
  current "$name" && return 0
  dir=$(srcdir "$name")
  # shellcheck disable=SC2086  # the options are words
  if ! if [ "${options[$name]%% *}" = configure ]; then
         # A cross build (the compiler makes WebAssembly); the old scripts know no
         # WebAssembly target name, and a 32-bit one says the same about its types.
         (cd "$dir" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static \
            ${options[$name]#configure} DEPS_CFLAGS="-I$prefix/include -I$prefix/include/opus" \
            DEPS_LIBS="-L$prefix/lib -lopus -logg" && emmake make -j "$jobs" install)
       else
         emcmake cmake -S "$dir" -B "$root/build/$name" "${common[@]}" ${options[$name]} &&
           cmake --build "$root/build/$name" -j "$jobs" && cmake --install "$root/build/$name"
       fi >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web libraries: $name failed (log: $log)" >&2
    return 1
  fi
  stamp_of "$name" > "$stamps/$name"
  echo "web libraries: $name built ($((SECONDS - started)) s)"
}

# SDL2's configure is the long pole (a few hundred compiler checks); the libraries that
# do not need SDL build beside it.
build sdl2 &
sdl=$!
build box2d &
box=$!
(build freetype && build harfbuzz) &
fonts=$!
(build webp && build ogg && build opus && build opusfile) &
codecs=$!
wait $sdl && wait $fonts && wait $box && wait $codecs

build sdl2_image &
image=$!
build sdl2_mixer &
mixer=$!
build sdl2_ttf &
ttf=$!
wait $image && wait $mixer && wait $ttf

# The JSON library is header-only; the browser build takes the native package's header.
cp -r /usr/include/nlohmann "$prefix/include/"
rm -rf "$root/src" "$root/build"
echo "web libraries: done in $((SECONDS - started)) s"
