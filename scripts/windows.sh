#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Pelnovo for 64-bit Windows, made on Debian 12 from Debian's own packages and sources: builds Qt
# for Windows once (kept in ~/.cache/pelnovo), cross-builds Pelnovo, runs its tests under Wine
# and packs pelnovo-<version>-win64.zip and pelnovo-<version>-win64-setup.exe into the build
# folder.
# Usage: scripts/windows.sh [--ci] [build-dir]
#   --ci  only what the command line needs: Qt Core, Pelnovo without the window, its tests under
#         Wine; nothing packed (the quick leg of .ci/run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

ci=false
if [ "${1:-}" = --ci ]; then
  ci=true
  shift
fi
build=${1:-$root/build-windows}
cache=${PELNOVO_CACHE:-$HOME/.cache/pelnovo}
qt_version=6.4.2
triplet=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}

step() { printf '\n== %s\n' "$*"; }

install_packages() {
  step "Debian packages"
  # The host's Qt tools (moc, rcc, lrelease) build Qt and Pelnovo for Windows: the same version.
  "$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools \
    libz-mingw-w64-dev googletest wine wine64 ninja-build dpkg-dev xz-utils
  $ci || "$root/scripts/deps.sh" nsis zip
  local host_qt
  host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  if [[ $host_qt != "$qt_version"* ]]; then
    echo "Qt $qt_version for Windows is built with the host's Qt tools of the same version;" \
      "this system has qt6-base-dev $host_qt" >&2
    exit 1
  fi
}

# Debian's qt6-base source, the very version of the host's Qt tools, through a sources list of
# our own, so that the system's apt set-up stays as it is.
fetch_qt_sources() {
  qt_source=$cache/src/qtbase-everywhere-src-$qt_version
  [ -f "$qt_source/CMakeLists.txt" ] && return
  step "Qt $qt_version sources (Debian's qt6-base source package)"
  local apt=$cache/apt source_version
  # apt takes a source's exact version only, not a pattern.
  source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$cache/src"
  cat >"$apt/sources.list.d/pelnovo-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists")
  apt-get "${options[@]}" update -qq
  # Where the archive has moved on from the host's version, its own 6.4.2 does as well.
  (cd "$cache/src" && { apt-get "${options[@]}" source --download-only "qt6-base=$source_version" ||
    apt-get "${options[@]}" source --download-only qt6-base; })
  tar -C "$cache/src" -xf "$cache/src/qt6-base_$qt_version+dfsg.orig.tar.xz"
}

# 6.4.2's windows plugin asks for the DirectWrite font database whenever DirectWrite 3 is there,
# but Gui builds that database only with Direct2D, which the window does without: the plugin
# then fails to link. It asks only when both are there (its default is GDI's fonts anyway).
mend_qt_sources() {
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$qt_source/src/plugins/platforms/windows/qwindowsintegration.cpp"
}

# What the window needs of Qt and nothing more. Two traps of 6.4.2 on Windows: Debian's tarball
# has no wintab, so no tablet events; and the windows platform plugin does not compile without
# OpenGL (it is then loaded at run time, so no OpenGL driver is needed to start). The windows
# plugin draws without Direct2D, and Pelnovo reads no JPEG: both left out save a tenth of it.
qt_options=(
  -DBUILD_SHARED_LIBS=ON
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=ON
  -DFEATURE_direct2d=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_gui=ON
  -DFEATURE_widgets=ON
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
)
# Qt for Windows in a folder named after its options, reused while its stamp says it is whole.
# The command line and its tests need only Core and Test, a fifth of the build: --ci builds
# those in the build folder and uses Qt from there; a later full run goes on from them.
build_qt() {
  local hash
  hash=$(printf '%s\n' "${qt_options[@]}" | sha256sum | cut -c1-8)
  qt_prefix=$cache/qt-$qt_version-mingw64-$hash
  if [ -f "$qt_prefix/.complete" ]; then
    step "Qt for Windows: $qt_prefix (built before)"
    return
  fi
  fetch_qt_sources
  mend_qt_sources
  local qt_build=$qt_prefix-build
  if [ ! -f "$qt_build/CMakeCache.txt" ]; then
    step "Qt for Windows: configuring in $qt_build"
    cmake -S "$qt_source" -B "$qt_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}"
  fi
  if $ci; then
    step "Qt Core and Test for Windows in $qt_build"
    nice -n 19 cmake --build "$qt_build" --parallel "$jobs" --target Core Test
    qt_prefix=$qt_build
    return
  fi
  step "Qt for Windows into $qt_prefix (once; about an hour on two free cores)"
  nice -n 19 cmake --build "$qt_build" --parallel "$jobs"
  cmake --install "$qt_build" --prefix "$qt_prefix"
  touch "$qt_prefix/.complete"
}

build_pelnovo() {
  step "Pelnovo for Windows in $build"
  local window=ON
  $ci && window=OFF
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DPELNOVO_WERROR=ON -DPELNOVO_WINDOW=$window
  cmake --build "$build" --parallel "$jobs"
}

# One lasting Wine server for the whole build and test run, its services started here apart
# from every stream of ours: a session's services start with its first program and hold that
# program's output open for as long as the session lasts, so CMake listing a build's tests, or
# ctest reading a test, would wait for them; and a server ending 3 s after its last program
# kills one starting just then. That first program is any at all: it makes the prefix and
# starts the services itself. A wineboot of ours besides started a second set of services, and
# once the first desktop had closed, Wine's own HID devices were gone and every program waited
# 10 s for a service that no longer started.
start_wine() {
  step "Wine prefix $WINEPREFIX and its server"
  mkdir -p "$WINEPREFIX"
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1 || true
  trap 'wineserver -k 2>/dev/null || true' EXIT
  WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

run_tests() {
  step "Tests under Wine"
  # The tests wait on Wine far more than they compute: twice as many at once as there are
  # cores. A test whose time ran out runs once more.
  if (cd "$build" && ctest --output-on-failure --parallel $((jobs * 2)) --timeout 600 \
    --repeat until-pass:2); then
    return
  fi
  # Their output is far up among hundreds of others: once more at the end, where it is read.
  step "The failed tests once more, for their output"
  (cd "$build" && ctest --rerun-failed --output-on-failure --timeout 600) || true
  return 1
}

# The DLLs a program or plugin loads, found where the build found them, and theirs in turn;
# Windows' own DLLs are not found there and stay out.
copy_dlls() {
  local stage=$1 file=$2 dll dir
  for dll in $($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        copy_dlls "$stage" "$stage/$dll"
        break
      fi
    done
  done
}

# The portable folder: the programs, the DLLs they load, the platform and style plugins, Qt's
# Russian texts and a qt.conf that tells Qt to find them beside the programs.
stage_files() {
  step "Portable folder"
  version=$(sed -n 's/^project(Pelnovo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  name=pelnovo-$version-win64
  stage=$build/$name
  rm -rf "$stage"
  mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
  cp "$build/app/pelnovo.exe" "$build/app/pelnovo-demo.exe" "$build/cli/pelnovo-cli.exe" "$stage/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
  read -r -a dll_dirs <<<"$qt_prefix/bin $(sed -n 's/^export WINEPATH="\(.*\)"$/\1/p' \
    "$build/run-under-wine.sh" | tr ';' ' ' | sed 's/Z://g')"
  local file
  for file in "$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll; do
    copy_dlls "$stage" "$file"
  done
  # Debug symbols are of no use on a bench and were two thirds of the MinGW runtime's size.
  find "$stage" -name '*.exe' -o -name '*.dll' | xargs "$triplet-strip" --strip-unneeded
  cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' \
    >"$stage/qt.conf"
  sed 's/$/\r/' "$root/README.md" >"$stage/README.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
  cp "$root/data/icons/io.github.pelnovo.Pelnovo.ico" "$stage/pelnovo.ico"
}

pack_zip() {
  step "$name.zip"
  rm -f "$build/$name.zip"
  (cd "$build" && zip -qr9 "$name.zip" "$name")
}

# The installer takes the portable folder as it is; the uninstaller removes exactly its files.
pack_installer() {
  step "$name-setup.exe"
  local list=$build/installer-files.nsh file dir relative
  {
    echo '!ifndef UNINSTALLING'
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
      relative=${dir#.}
      relative=${relative#/}
      echo "SetOutPath \"\$INSTDIR${relative:+\\${relative//\//\\}}\""
      for file in "$stage${relative:+/$relative}"/*; do
        [ -f "$file" ] && echo "File \"$file\""
      done
    done
    echo 'SetOutPath "$INSTDIR"'
    echo '!else'
    (cd "$stage" && find . -type f | sort) | while read -r file; do
      file=${file#./}
      echo "Delete \"\$INSTDIR\\${file//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
      dir=${dir#./}
      echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!endif'
  } >"$list"
  makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$list" \
    -DOUTFILE="$build/$name-setup.exe" "$root/packaging/windows/pelnovo.nsi"
}

install_packages
build_qt
start_wine
build_pelnovo
run_tests
if ! $ci; then
  stage_files
  pack_zip
  pack_installer
  step "Made"
  ls -l "$build/$name.zip" "$build/$name-setup.exe"
fi
