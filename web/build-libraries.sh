#!/usr/bin/env bash
# Builds the page's libraries with Emscripten from Debian's own source packages, at the Debian
# versions in the table below, and installs them under PREFIX. Emscripten's ports would download
# them from elsewhere, which our machines cannot reach. A stamp in PREFIX names what was built:
# once it matches the table, this returns at once.
#
#   web/build-libraries.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/emscripten-env.sh"

prefix=$(realpath -m "${1:?usage: web/build-libraries.sh PREFIX}")
work=$prefix.work
jobs=${JOBS:-$(nproc)}

# Source package | Debian version | CMake options. Every library is static and built without
# threads: a page served over plain http on the local network is no secure context, so it cannot
# share memory with Web Workers.
read -r -d '' table <<'EOF' || true
nlohmann-json3 | 3.11.2-2               | -DJSON_BuildTests=OFF -DJSON_Install=ON
box2d          | 2.4.1-3                | -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
freetype       | 2.12.1+dfsg-5+deb12u4  | -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
libsdl2        | 2.26.5+dfsg-1          | -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF
libsdl2-image  | 2.6.3+dfsg-1           | -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
libsdl2-ttf    | 2.20.1+dfsg-2          | -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
libsdl2-mixer  | 2.6.2+dfsg-2           | -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF
EOF

# The page rasterises SVGs a band of rows at a time, with the nanosvg headers of SDL_image's
# source, so that its worker jobs stay short.
nanosvg_from=libsdl2-image

stamp=$prefix/built-from.txt
wanted="$(emcc --version | head -n 1)
$table
nanosvg headers from $nanosvg_from"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi

# apt-get source reads deb-src lines; the machine's own lists name binary packages only. A
# private copy of its sources, turned into deb-src, leaves the machine's apt as it is.
apt_dir=$work/apt
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
prepare_apt() {
    rm -rf "$apt_dir" && mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null >"$apt_dir/sources.list" || true
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -e 's/^Types:.*/Types: deb-src/' -e 's/^deb /deb-src /' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
    done
    apt-get "${apt_options[@]}" -q update >"$work/apt-update.log" 2>&1 ||
        { cat "$work/apt-update.log" >&2; exit 1; }
}

# The source tree of a package at a version, fetched and unpacked (Debian's patches applied).
source_tree() {
    local package=$1 version=$2
    local upstream=${version%-*}
    local tree=$work/src/$package-${upstream#*:}
    if [ ! -d "$tree" ]; then
        mkdir -p "$work/src"
        (cd "$work/src" && apt-get "${apt_options[@]}" -q source "$package=$version" >"$work/source-$package.log" 2>&1) || {
            cat "$work/source-$package.log" >&2
            echo "Cannot fetch the Debian source package $package $version; if the archive has moved on," \
                "put its new version in web/build-libraries.sh." >&2
            exit 1
        }
    fi
    echo "$tree"
}

build_one() {
    local package=$1 version=$2 options=$3
    local tree
    tree=$(source_tree "$package" "$version")
    local out=$work/build/$package
    echo "web libraries: $package $version"
    # shellcheck disable=SC2086  # the options are words
    emcmake cmake -S "$tree" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" $options >"$out.log" 2>&1 &&
        cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 &&
        cmake --install "$out" >>"$out.log" 2>&1 || {
        tail -n 40 "$out.log" >&2
        echo "Building $package for the web failed; the whole log is $out.log" >&2
        exit 1
    }
}

rm -rf "$prefix" "$work/build"
mkdir -p "$work/build"
prepare_apt
while IFS='|' read -r package version options; do
    build_one "$(echo $package)" "$(echo $version)" "$options"
done <<<"$table"
nanosvg_version=$(sed -n "s/^$nanosvg_from *| *\([^ ]*\).*/\1/p" <<<"$table")
nanosvg_tree=$(source_tree "$nanosvg_from" "$nanosvg_version")
mkdir -p "$prefix/include/nanosvg"
cp "$nanosvg_tree/nanosvg.h" "$nanosvg_tree/nanosvgrast.h" "$prefix/include/nanosvg/"
echo "$wanted" >"$stamp"
