#!/usr/bin/env bash
# Times vantelle-cli against the plain tools a user would otherwise reach for, on the same data,
# and prints the ratios side by side.
#
#   bench/compare.sh [CLI [PARENT]]
#
# CLI is the companion to measure (default: build/vantelle-cli of this checkout). PARENT is the
# folder under /tmp in which a private working folder is made and, at the end, removed
# (default /tmp). Environment: PAGES (default 5000) pages of about 20 KB in the tree, RUNS
# (default 5) runs of each command, BIG_MIB (default 64) the size of the large page.
#
# The compared commands run interleaved (A, B, C, D, A, B, ...) so that a busy machine slows
# them alike; each one gets a fresh copy of the tree, synced before the clock starts so that no
# command pays for writing out the copy it was given. Caches are left warm for all of them. The
# figure kept is each command's median.
set -euo pipefail
export LC_ALL=C

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLI="${1:-$ROOT/build/vantelle-cli}"
PARENT="${2:-/tmp}"
PAGES="${PAGES:-5000}"
RUNS="${RUNS:-5}"
BIG_MIB="${BIG_MIB:-64}"

die() { echo "compare.sh: $*" >&2; exit 2; }

[ -x "$CLI" ] || die "no companion at $CLI (build it first, or name it as the first argument)"
CLI="$(cd "$(dirname "$CLI")" && pwd)/$(basename "$CLI")"
PARENT="$(realpath -m "$PARENT")"
case "$PARENT/" in /tmp/*) ;; *) die "the working folder must be under /tmp, not $PARENT" ;; esac
[ -x /usr/bin/time ] || die "/usr/bin/time is missing (apt-get install time)"
command -v perl >/dev/null || die "perl is missing"
mkdir -p "$PARENT"

W="$(mktemp -d "$PARENT/vantelle-bench.XXXXXX")"
trap 'rm -rf "$W"' EXIT

# The block a user would paste with sed: the same bytes the companion inserts (its default
# colours) on one line; "|" delimits, since the colours hold "#".
SED_SCRIPT='s|</[Hh][Ee][Aa][Dd]>|<Style type="text/css"><!-- Body {scrollbar-face-color:#C0C0C0;scrollbar-highlight-color:#FFFFFF;scrollbar-3dlight-color:#C0C0C0;scrollbar-darkshadow-color:#000000;scrollbar-Shadow-color:#808080;scrollbar-arrow-color:#000000;scrollbar-track-color:#E0E0E0;} --></Style>&|'

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Preparing $PAGES pages and a page of $BIG_MIB MiB in $W ..." >&2
perl "$ROOT/bench/make_pages.pl" tree "$W/src" "$PAGES"
perl "$ROOT/bench/make_pages.pl" big "$W/big.htm" "$BIG_MIB" colours
mkdir "$W/bigsrc"
cp "$W/big.htm" "$W/bigsrc/colours.htm"
perl "$ROOT/bench/make_pages.pl" big "$W/bigsrc/plain.htm" "$BIG_MIB" plain
sync

tree_bytes=$(du -sb "$W/src" | cut -f1)
largest=$(find "$W/src" -type f -printf '%s\n' | sort -n | tail -1)
big_bytes=$(stat -c %s "$W/big.htm")

# Runs a command under /usr/bin/time -v; prints its wall time in microseconds and keeps its
# report in $W/time.txt. A failing command ends the benchmark.
timed() {
    local start end
    start=$EPOCHREALTIME
    if ! /usr/bin/time -v -o "$W/time.txt" "$@" >/dev/null 2>"$W/err.txt"; then
        cat "$W/err.txt" "$W/time.txt" >&2
        die "failed: $*"
    fi
    end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}
peak_kib() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$W/time.txt"; }

fresh_tree() { rm -rf "$W/t" "$W/copy"; cp -r "$W/src" "$W/t"; sync; }

# The median of the numbers given (an odd count gives the middle one).
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() { awk -v us="$1" 'BEGIN { printf "%.3f s", us / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "met" : "MISSED" }'; }

# The companion's work is checked once, so that a benchmark of a command that did nothing
# cannot pass unnoticed.
check_tree() {
    local inserted replaced
    inserted=$(grep -rl --include='*.htm*' 'scrollbar-face-color:#C0C0C0;scrollbar-highlight' "$W/t" | wc -l)
    replaced=$(grep -rl --include='*.htm*' 'scrollbar-face-color: #C0C0C0' "$W/t" | wc -l)
    [ "$inserted" -gt 0 ] && [ "$replaced" -gt 0 ] ||
        die "$1 changed nothing that was expected (inserted $inserted, replaced $replaced)"
}

declare -a t_apply t_cp t_cpsync t_sed t_read t_grep
rss_tree=0
echo "Timing $RUNS interleaved runs on the tree ..." >&2
for ((run = 1; run <= RUNS; run++)); do
    fresh_tree
    t_apply+=("$(timed "$CLI" apply-tree "$W/t")")
    kib=$(peak_kib); [ "$kib" -gt "$rss_tree" ] && rss_tree=$kib
    [ "$run" -eq 1 ] && check_tree "apply-tree"

    fresh_tree
    t_cp+=("$(timed cp -r "$W/t" "$W/copy")")

    fresh_tree
    t_cpsync+=("$(timed sh -c 'cp -r "$1" "$2" && sync' sh "$W/t" "$W/copy")")

    fresh_tree
    t_sed+=("$(timed find "$W/t" -name '*.htm*' -exec sed -i "$SED_SCRIPT" {} +)")
done
rm -rf "$W/t" "$W/copy"

echo "Timing reads of the $BIG_MIB MiB page ..." >&2
"$CLI" read "$W/big.htm" | grep -q '^face #6699CC$' || die "read did not find the page's face colour"
for ((run = 1; run <= RUNS * 2 + 1; run++)); do
    t_read+=("$(timed "$CLI" read "$W/big.htm")")
    t_grep+=("$(timed grep -c -i scrollbar- "$W/big.htm")")
done

echo "Measuring apply-tree's memory on a folder of two $BIG_MIB MiB pages ..." >&2
rss_big=0
for ((run = 1; run <= 3; run++)); do
    rm -rf "$W/b"; cp -r "$W/bigsrc" "$W/b"; sync
    timed "$CLI" apply-tree "$W/b" >/dev/null
    kib=$(peak_kib); [ "$kib" -gt "$rss_big" ] && rss_big=$kib
done
rm -rf "$W/b"

m_apply=$(median "${t_apply[@]}"); m_cp=$(median "${t_cp[@]}")
m_cpsync=$(median "${t_cpsync[@]}"); m_sed=$(median "${t_sed[@]}")
m_read=$(median "${t_read[@]}"); m_grep=$(median "${t_grep[@]}")
r_cp=$(ratio "$m_apply" "$m_cp"); r_cpsync=$(ratio "$m_apply" "$m_cpsync")
r_sed=$(ratio "$m_apply" "$m_sed"); r_read=$(ratio "$m_read" "$m_grep")
limit_tree=$(( largest / 1024 + 16384 ))
limit_big=$(( big_bytes / 1024 + 16384 ))

cat <<EOF

Vantelle benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load average $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end
File system of $W: $(df -T "$W" | awk 'NR == 2 { print $2 }')
Companion: $CLI
Tree: $PAGES pages, $tree_bytes bytes (2 in 5 get the block, 2 in 5 have colours, 1 in 5 has no </HEAD>), largest page $largest bytes
Median of $RUNS interleaved runs, each on a fresh copy of the tree (synced before timing, caches warm):
  vantelle-cli apply-tree DIR          $(seconds "$m_apply")
  cp -r DIR COPY                       $(seconds "$m_cp")
  cp -r DIR COPY && sync               $(seconds "$m_cpsync")
  find DIR -name '*.htm*' -exec sed -i $(seconds "$m_sed")
  apply-tree / cp -r                   $r_cp
  apply-tree / (cp -r + sync)          $r_cpsync   target <= 1.5: $(verdict "$r_cpsync" 1.5)
  apply-tree / sed one-liner           $r_sed   target <= 1.0: $(verdict "$r_sed" 1.0)
  apply-tree peak RSS                  $rss_tree KiB   limit (largest page + 16 MiB) $limit_tree KiB: $( [ "$rss_tree" -le "$limit_tree" ] && echo met || echo MISSED)
Page of $big_bytes bytes, colours at its end, median of $((RUNS * 2 + 1)) interleaved runs:
  vantelle-cli read PAGE               $(seconds "$m_read")
  grep -c -i scrollbar- PAGE           $(seconds "$m_grep")
  read / grep                          $r_read   target <= 1.0: $(verdict "$r_read" 1.0)
Folder of two such pages (one gets the block, one has its colours overwritten):
  apply-tree peak RSS                  $rss_big KiB   limit (largest page + 16 MiB) $limit_big KiB: $( [ "$rss_big" -le "$limit_big" ] && echo met || echo MISSED)
EOF
