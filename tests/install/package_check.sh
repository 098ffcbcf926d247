#!/usr/bin/env bash
# Builds the Debian package with cpack and the build folder's package settings, checks its control fields (the
# dependencies worked out from the binaries) and that it carries every installed file, then
# unpacks it into a throwaway root and runs the companion from there.
# Usage: package_check.sh BUILD_DIR VERSION APP_ID WINDOW_BUILT(0|1)
set -uo pipefail
build=$1 version=$2 id=$3 window=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# What an install puts down under /usr is what the package must carry. cpack is given that
# staged tree rather than the build's install rules, which would first make the "preinstall"
# target and so rebuild everything out of date in the build folder (README's plain
# `cpack -G DEB` does that, as a user wants); the package settings are the build's own.
stage=$work/stage
if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install into DESTDIR" >&2
    exit 1
fi
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" -D CPACK_INSTALL_CMAKE_PROJECTS= \
    -D "CPACK_INSTALLED_DIRECTORIES=$stage;." >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
fi
shopt -s nullglob
debs=("$work"/out/*.deb)
if [ "${#debs[@]}" -ne 1 ]; then
    ls -l "$work/out" >&2
    echo "FAIL: expected one .deb, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "vantelle_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"

# --- control fields
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantelle ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
for f in Maintainer Description Homepage Section; do
    [ -n "$(field "$f")" ] || fail "no $f field"
done
depends=$(field Depends)
echo "Depends: $depends"
[ -n "$depends" ] || fail "no Depends field"
# Package names as listed, without versions or alternatives' separators.
names=" $(echo "$depends" | tr ',|' '\n\n' | sed -E 's/^ *([^ (]+).*/\1/' | tr '\n' ' ') "
for pkg in libc6 libstdc++6; do
    [[ $names == *" $pkg "* ]] || fail "Depends does not name $pkg"
done
if [ "$window" = 1 ]; then
    [[ $names == *" libqt6widgets6 "* ]] || fail "Depends does not name libqt6widgets6"
else
    [[ $names == *libqt6* ]] && fail "Depends names Qt although the window is not built"
fi

# --- every file an install puts down is in the package, under /usr, and nothing else
(cd "$stage" && find . -type f -o -type l) | sed 's|^\./|/|' | sort >"$work/installed.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/packaged.txt"
[ -s "$work/installed.txt" ] || fail "the install put down no files"
missing=$(comm -23 "$work/installed.txt" "$work/packaged.txt")
extra=$(comm -13 "$work/installed.txt" "$work/packaged.txt")
[ -z "$missing" ] || fail "installed but not packaged: $missing"
[ -z "$extra" ] || fail "packaged but not installed: $extra"
required=(/usr/bin/vantelle-cli /usr/share/man/man1/vantelle-cli.1
    /usr/share/bash-completion/completions/vantelle-cli)
if [ "$window" = 1 ]; then
    required+=(/usr/bin/vantelle "/usr/share/applications/$id.desktop"
        "/usr/share/icons/hicolor/scalable/apps/$id.svg" "/usr/share/metainfo/$id.metainfo.xml")
fi
for f in "${required[@]}"; do
    grep -qxF "$f" "$work/packaged.txt" || fail "package lacks $f"
done

# --- unpacked into a throwaway root, the companion runs and writes a page
root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
cli=$root/usr/bin/vantelle-cli
got=$("$cli" --version 2>&1)
[ "$got" = "vantelle-cli $version" ] || fail "unpacked vantelle-cli --version says '$got'"
page=$work/page.htm
printf '<html><head></head><body></body></html>' >"$page"
"$cli" apply --face '#336699' "$page" || fail "unpacked vantelle-cli apply failed"
face=$("$cli" read "$page" | sed -n 's/^face //p')
[ "$face" = '#336699' ] || fail "after apply the page's face reads '$face'"
if [ "$window" = 1 ]; then
    [ -x "$root/usr/bin/vantelle" ] || fail "unpacked vantelle is not executable"
    # Every library the window needs is found on this system (what Depends promised).
    if ldd "$root/usr/bin/vantelle" | grep -q 'not found'; then fail "unpacked vantelle lacks libraries"; fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package check passed (window built: $window)"
