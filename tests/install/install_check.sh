#!/usr/bin/env bash
# Installs the build into a throwaway prefix and checks what lands there: the executables,
# the desktop entry, icon and AppStream metadata (through their validators), the manual page
# (through groff, and against the companion's own --help) and the completion file.
# Usage: install_check.sh BUILD_DIR SOURCE_DIR VERSION APP_ID WINDOW_BUILT(0|1)
set -uo pipefail
build=$1 source=$2 version=$3 id=$4 window=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

always=(bin/vantelle-cli share/man/man1/vantelle-cli.1 share/bash-completion/completions/vantelle-cli)
with_window=(bin/vantelle "share/applications/$id.desktop" "share/icons/hicolor/scalable/apps/$id.svg"
    "share/metainfo/$id.metainfo.xml")
for f in "${always[@]}"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for f in "${with_window[@]}"; do
    if [ "$window" = 1 ]; then
        [ -f "$prefix/$f" ] || fail "not installed: $f"
    elif [ -e "$prefix/$f" ]; then
        fail "installed without the window: $f"
    fi
done
for f in bin/vantelle-cli bin/vantelle; do
    if [ -f "$prefix/$f" ] && [ ! -x "$prefix/$f" ]; then fail "not executable: $f"; fi
done
got=$("$prefix/bin/vantelle-cli" --version 2>&1)
[ "$got" = "vantelle-cli $version" ] || fail "installed vantelle-cli --version says '$got'"

# Without the window nothing installs the desktop files; check them from where they are built.
if [ "$window" = 1 ]; then
    desktop=$prefix/share/applications/$id.desktop
    icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
    metainfo=$prefix/share/metainfo/$id.metainfo.xml
else
    desktop=$source/data/$id.desktop
    icon=$source/data/$id.svg
    metainfo=$build/data/$id.metainfo.xml
fi

# --- desktop entry: the validator finds no error or warning (hints are advice only).
if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1; then
    fail "desktop-file-validate failed"
fi
if grep -E 'error:|warning:' "$work/desktop.log" >&2; then fail "desktop-file-validate complains"; fi
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Type)" = Application ] || fail "Type is '$(entry Type)'"
[ "$(entry Exec)" = vantelle ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)', not the id"
[ "$(basename "$icon" .svg)" = "$(entry Icon)" ] || fail "icon file does not match the Icon key"
for key in 'Name' 'Name\[zh_CN\]' 'Comment' 'Comment\[zh_CN\]'; do
    [ -n "$(entry "$key")" ] || fail "desktop entry lacks $key"
done
for category in Graphics Development; do
    [[ ";$(entry Categories)" == *";$category;"* ]] || fail "Categories lack $category"
done

# --- AppStream metadata: only passes and notes, no warning or error.
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli validate failed"
if grep -E '^[WE]: ' "$work/appstream.log" >&2; then fail "appstreamcli validate warns"; fi
if [ "$window" = 1 ]; then
    # The tree as a whole: the metadata's launchable, the desktop entry and the icon agree.
    appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1 || {
        cat "$work/tree.log" >&2
        fail "appstreamcli validate-tree failed"
    }
    if grep -E '^[WE]: ' "$work/tree.log" >&2; then fail "appstreamcli validate-tree warns"; fi
fi
grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata has no release $version"

# --- icon: well-formed SVG drawn in exactly the default scroll bar colours.
xmllint --noout "$icon" || fail "icon is not well-formed XML"
grep -q '<svg[^>]*viewBox="0 0 64 64"' "$icon" || fail "icon is not a square 64 x 64 drawing"
colours=$(grep -oE '(fill|stroke)="#[0-9A-Fa-f]{6}"' "$icon" | sed -E 's/.*"(#.*)"/\1/' | tr a-f A-F | sort -u | tr '\n' ' ')
[ "$colours" = "#000000 #808080 #C0C0C0 #E0E0E0 #FFFFFF " ] || fail "icon colours are: $colours"

# --- manual page: groff finds nothing to warn about, and it documents every option --help names.
man_page=$prefix/share/man/man1/vantelle-cli.1
LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man_page" 2>"$work/groff.log" || fail "groff failed"
if [ -s "$work/groff.log" ]; then
    cat "$work/groff.log" >&2
    fail "groff warns about the manual page"
fi
LC_ALL=C.UTF-8 MANWIDTH=100 man -P cat -l "$man_page" >"$work/man.txt" 2>"$work/man.log"
[ -s "$work/man.log" ] && { cat "$work/man.log" >&2; fail "man -l complains"; }
grep -q '^VANTELLE-CLI(1)' "$work/man.txt" || fail "manual page has no VANTELLE-CLI(1) title"
grep -q "Vantelle $version" "$work/man.txt" || fail "manual page is not for version $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES; do
    grep -q "^$section" "$work/man.txt" || fail "manual page lacks the $section section"
done
options=$("$prefix/bin/vantelle-cli" --help | grep -oE '(^|[ ,])--?[a-z0-9][a-z0-9-]*' | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "no options found in --help"
for option in $options css read apply apply-tree; do
    grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" "$work/man.txt" || fail "manual page does not mention $option"
done
for status in 0 1 2; do
    grep -qE "^ +$status +[A-Z]" "$work/man.txt" || fail "manual page does not explain exit status $status"
done

# --- completion file: plain bash that defines the completion for vantelle-cli.
bash -n "$prefix/share/bash-completion/completions/vantelle-cli" || fail "completion file has a syntax error"
bash -c 'source "$1" && complete -p vantelle-cli' _ "$prefix/share/bash-completion/completions/vantelle-cli" \
    >/dev/null 2>&1 || fail "completion file registers no completion for vantelle-cli"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install check passed (window built: $window)"
