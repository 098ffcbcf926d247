#!/usr/bin/env bash
# The bash completion of vantelle-cli, driven as bash drives it (COMP_WORDS, COMP_CWORD) in a
# folder of pages, folders and other files, against a table of command lines.
# Usage: completion_check.sh COMPLETION_FILE
set -uo pipefail
export LC_ALL=C
# shellcheck source=/dev/null
source "$1" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub other
touch a.htm B.HTML c.Html 'with space.htm' d.txt e.html.bak f.shtml -- -dash.htm sub/x.htm sub/y.txt

failures=0
# expect 'ITEM;ITEM;...' WORD... : completing the last word (C order, ";" between items).
expect() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vantelle_cli 2>/dev/null
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ';')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: [$*] gave '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

pages='-dash.htm;B.HTML;a.htm;c.Html;other;sub;with space.htm'

# Commands and options.
expect '--help;--version;apply;apply-tree;css;read' vantelle-cli ''
expect 'apply;apply-tree' vantelle-cli ap
expect '--help;--version' vantelle-cli --
expect "--;--3dlight;--arrow;--darkshadow;--dry-run;--face;--help;--highlight;--modern;--shadow;--track;--verbose;-n;-v" \
    vantelle-cli apply -
expect '--darkshadow;--dry-run' vantelle-cli apply-tree --d
expect '--3dlight;--arrow;--darkshadow;--face;--help;--highlight;--modern;--page;--shadow;--track' vantelle-cli css --
expect '--page' vantelle-cli css --p
expect '--modern' vantelle-cli apply-tree --m
expect '--;--help' vantelle-cli read -
expect '' vantelle-cli frob ''

# Pages: .htm/.html in any letter case and folders; nothing else.
expect "$pages" vantelle-cli apply ''
expect "$pages" vantelle-cli apply a.htm ''
expect "$pages" vantelle-cli read ''
expect 'sub' vantelle-cli read s
expect 'sub/x.htm' vantelle-cli apply sub/
expect '' vantelle-cli read a.htm ''
expect '-dash.htm' vantelle-cli apply -- -
expect "$pages" vantelle-cli apply -n --face '#123456' ''

# Folders for apply-tree, and only one.
expect 'other;sub' vantelle-cli apply-tree ''
expect 'other;sub' vantelle-cli apply-tree -v --track '#FFFFFF' ''
expect 'other;sub' vantelle-cli apply-tree --track = '#FFFFFF' ''
expect '' vantelle-cli apply-tree sub ''

# A colour option's value is the user's text.
expect '' vantelle-cli apply --face ''
expect '' vantelle-cli apply --face '#'
expect '' vantelle-cli apply --face =
expect '' vantelle-cli css --track = ''

if [ "$failures" -ne 0 ]; then
    echo "$failures completion case(s) failed" >&2
    exit 1
fi
echo "completion check passed"
