#!/usr/bin/env bash
# Checks that build.sh's package list brings everything the build in BUILD_DIR uses, so that a
# package that only happens to be on this machine (brought by something else) cannot pass here
# and fail on a fresh one.  What the build uses is read from the build tree itself:
#   - each library of the link lines of build.ninja (a path, or -lNAME as the compiler finds it),
#   - each include folder of its compile lines (-I, -isystem),
#   - each header the compiler read (the dependencies ninja recorded: `ninja -t deps`),
#   - the build's tools (CMake, Ninja, the compiler, pkg-config, ccache, moc and rcc),
#   - the programs and the Python module the tests and the program run (below),
# outside the source and build trees.  A library linked by its versioned file name
# (libQt6Charts.so.6.4.2) counts as the unversioned link beside it (libQt6Charts.so), which the
# development package holds: the runtime package alone would not build on a fresh machine.
# The Debian package holding each (dpkg -S) must be
#   - in build.sh's list (`./build.sh packages`), or
#   - essential (on every Debian system), or
#   - a dependency of a listed package that apt cannot leave out: reached from the list through
#     Depends and Pre-Depends entries that name one package, no alternatives (an entry "a | b"
#     or a virtual name may be met by another package, so it proves nothing).
# Otherwise the check fails naming the package to add, and what of it the build uses.
# Usage: check-packages.sh BUILD_DIR      (exits 77, the skip code, where there is no dpkg)
# VANTREL_PACKAGE_LIST=FILE takes the list from FILE, one package a line, in place of build.sh's
# (the check's own test drops a package the build needs and expects it named).
set -uo pipefail

build=$(cd "${1:?usage: check-packages.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "check-packages: $*"; }

if ! command -v dpkg-query >/dev/null; then
    say "no dpkg on this machine: the package list of build.sh (Debian 12) cannot be checked here."
    exit 77
fi
if [ ! -f "$build/build.ninja" ]; then
    say "$build has no build.ninja: configure with -G Ninja, as build.sh does."
    exit 1
fi

if [ -n "${VANTREL_PACKAGE_LIST:-}" ]; then
    mapfile -t listed <"$VANTREL_PACKAGE_LIST"
else
    mapfile -t listed < <("$source_dir/build.sh" packages)
fi
if [ ${#listed[@]} -eq 0 ]; then
    say "build.sh packages listed nothing."
    exit 1
fi

# --- What the build uses: "path<TAB>what uses it" lines.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
ninja=$(sed -n 's/^CMAKE_MAKE_PROGRAM:[A-Z]*=//p' "$build/CMakeCache.txt")
ours() { case "$1" in "$source_dir"/* | "$build"/*) return 0 ;; esac; return 1; }
declare -A used=()  # path -> what uses it: "used by" the first target (or object) found, or "run by ..."
declare -A seen=()  # each path as written, once
use() {
    [ -n "$1" ] && [ -z "${seen[$1]:-}" ] || return 0
    seen[$1]=1
    local p
    p=$(realpath -m -s "$1")
    ours "$p" && return
    if [[ "$p" =~ ^(.*/lib[^/]*\.so)\.[0-9][0-9.]*$ ]] && [ -e "${BASH_REMATCH[1]}" ] &&
        [ "$(realpath "${BASH_REMATCH[1]}")" = "$(realpath "$p")" ]; then
        p=${BASH_REMATCH[1]}
    fi
    [ -n "${used[$p]:-}" ] || used[$p]="${3:-used by} $2"
}
unresolved=()
target=""
while read -r first rest; do
    if [ "$first" = build ]; then
        target=${rest%%:*}
        continue
    fi
    # "INCLUDES = ..." or "LINK_LIBRARIES = ..."
    read -r -a words <<<"${rest#= }"
    if [ "$first" = INCLUDES ]; then
        for ((i = 0; i < ${#words[@]}; i++)); do
            w=${words[i]}
            case "$w" in
            -I | -isystem | -idirafter | -iquote) use "${words[i + 1]:-}" "$target"; i=$((i + 1)) ;;
            -isystem?*) use "${w#-isystem}" "$target" ;;
            -I?*) use "${w#-I}" "$target" ;;
            esac
        done
        continue
    fi
    for w in "${words[@]}"; do
        case "$w" in
        /*) use "$w" "$target" ;;
        -l?*)
            [ -z "${seen[$w]:-}" ] || continue
            seen[$w]=1
            found=""
            for suffix in so a; do
                f=$("$cxx" -print-file-name="lib${w#-l}.$suffix")
                if [ "$f" != "lib${w#-l}.$suffix" ]; then found=$f; break; fi
            done
            if [ -n "$found" ]; then use "$found" "$target"; else unresolved+=("$w ($target)"); fi
            ;;
        esac
    done
done < <(grep -E '^build [^:]+: |^  (INCLUDES|LINK_LIBRARIES) = ' "$build/build.ninja")
# The headers each object was compiled from, as the compiler reported them.
current=""
while IFS= read -r line; do
    case "$line" in
    "    "/*) use "${line#    }" "$current" ;;
    [!\ ]*) current=${line%%: #deps*} ;;
    esac
done < <("${ninja:-ninja}" -C "$build" -t deps 2>/dev/null)
# The build's tools: those CMake found, and those its custom commands run (moc, rcc).
for key in CMAKE_COMMAND CMAKE_MAKE_PROGRAM CMAKE_CXX_COMPILER PKG_CONFIG_EXECUTABLE CCACHE_PROGRAM; do
    tool=$(sed -n "s/^$key:[A-Z]*=//p" "$build/CMakeCache.txt")
    case "$tool" in /*) use "$tool" "the build ($key)" "run by" ;; esac
done
while read -r tool; do use "$tool" "the build's generated sources" "run by"; done < <(
    grep -oE '^build [^:]+: CUSTOM_COMMAND [^|]*' "$build/build.ninja" | sed 's/.*: CUSTOM_COMMAND//' | tr ' ' '\n' | grep '^/' | sort -u)
# The programs the test command and the program run, by name (tests/pgcluster.sh and
# tests/cupsd.sh start the servers; the backups run the PostgreSQL client programs, the printing
# the CUPS client programs; the tests read printed PDFs and barcodes back and write the
# workbooks of other spreadsheet writers through Python's modules).
programs=(pg_dump pg_restore createdb lp lpstat sqlite3 pdftotext pdftoppm pdfinfo zbarimg python3 cupsd lpadmin)
server_programs=(initdb pg_ctl createuser)
python_modules=(xlwt openpyxl)  # read by /usr/bin/python3, which the tests run
# They are looked for where a fresh Debian system has them (a folder of one's own earlier on the
# PATH, such as ~/.local/bin or /usr/local/bin, would hide them here but not bring them there).
not_found=()
for name in "${programs[@]}"; do
    path=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$name" || true)
    if [ -n "$path" ]; then use "$path" "the test command" "run by"; else not_found+=("$name"); fi
done
server_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
for name in "${server_programs[@]}"; do
    if [ -n "$server_bin" ] && [ -x "$server_bin/$name" ]; then use "$server_bin/$name" "the test command" "run by"; else not_found+=("$name"); fi
done
for module in "${python_modules[@]}"; do
    path=$(/usr/bin/python3 -c "import $module; print($module.__file__)" 2>/dev/null || true)
    if [ -n "$path" ]; then use "$path" "the tests (Python's $module)" "read by"; else not_found+=("python3's $module"); fi
done

# --- The package holding each path.
declare -A owner=()  # path -> "pkg, pkg"
paths=("${!used[@]}")
# dpkg -S prints "pkg[:arch][, pkg...]: path" for each path it finds.
while IFS=$'\t' read -r p o; do owner[$p]=$o; done < <(printf '%s\0' "${paths[@]}" | xargs -0 -r dpkg-query -S 2>/dev/null |
    while IFS= read -r l; do case "$l" in "diversion by "*) ;; *) printf '%s\t%s\n' "${l#*: }" "${l%%: *}" ;; esac; done)
# A path no package names as it stands: the same file by another name (a symbolic link on the
# way, or /lib for /usr/lib on a system whose /lib is a link to it).
for p in "${paths[@]}"; do
    [ -n "${owner[$p]:-}" ] && continue
    for alt in "$(realpath -m "$p")" "${p#/usr}" "/usr$p"; do
        [ "$alt" = "$p" ] && continue
        o=$(dpkg-query -S "$alt" 2>/dev/null | grep -v '^diversion by ' | grep -F -- ": $alt" | head -n 1)
        if [ -n "$o" ]; then owner[$p]=${o%%: *}; break; fi
    done
done

# --- The packages that may hold them: listed, essential, or an unavoidable dependency of a listed one.
declare -A installed=() essential=() deps=() via=()
while IFS=$'\t' read -r status name ess d; do
    [ "${status:0:2}" = ii ] || continue
    installed[$name]=1
    [ "$ess" = yes ] && essential[$name]=1
    deps[$name]="${deps[$name]:-}, $d"
done < <(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Pre-Depends}, ${Depends}\n')
missing_listed=()
queue=()
for p in "${listed[@]}"; do
    if [ -z "${installed[$p]:-}" ]; then missing_listed+=("$p"); continue; fi
    via[$p]="the list"
    queue+=("$p")
done
while [ ${#queue[@]} -gt 0 ]; do
    p=${queue[0]}
    queue=("${queue[@]:1}")
    IFS=',' read -r -a entries <<<"${deps[$p]}"
    for e in "${entries[@]}"; do
        [[ "$e" == *"|"* ]] && continue
        e=${e%%(*}
        e=${e//[[:space:]]/}
        e=${e%%:*}
        [ -n "$e" ] && [ -n "${installed[$e]:-}" ] && [ -z "${via[$e]:-}" ] || continue
        via[$e]="a dependency of $p"
        queue+=("$e")
    done
done

# --- The verdict.
failed=0
if [ ${#missing_listed[@]} -gt 0 ]; then
    say "listed in build.sh but not installed here (run ./build.sh test, which installs them): ${missing_listed[*]}"
    failed=1
fi
for name in "${not_found[@]}"; do
    say "the test command runs $name, which is not on this machine: add the package that brings it to the list at the top of build.sh."
    failed=1
done
for w in "${unresolved[@]}"; do
    say "the build links $w, which the compiler finds in no library folder."
    failed=1
done
declare -A lacking=()  # package -> an example of what the build uses from it
declare -A covered=()
for p in $(printf '%s\n' "${paths[@]}" | sort); do
    o=${owner[$p]:-}
    if [ -z "$o" ]; then
        say "$p (${used[$p]}) belongs to no Debian package: the build and the tests must use only what build.sh's packages bring."
        failed=1
        continue
    fi
    ok=""
    IFS=',' read -r -a holders <<<"$o"
    for h in "${holders[@]}"; do
        h=${h//[[:space:]]/}
        h=${h%%:*}
        if [ -n "${essential[$h]:-}" ] || [ -n "${via[$h]:-}" ]; then ok=$h; break; fi
    done
    if [ -n "$ok" ]; then
        covered[$ok]=1
        continue
    fi
    for h in "${holders[@]}"; do
        h=${h//[[:space:]]/}
        h=${h%%:*}
        # The example named: a library the build links before a header it reads.
        if [ -z "${lacking[$h]:-}" ] || { [[ "$p" =~ \.(so|a)$ ]] && ! [[ "${lacking[$h]%% *}" =~ \.(so|a)$ ]]; }; then
            lacking[$h]="$p (${used[$p]})"
        fi
    done
done
for h in $(printf '%s\n' "${!lacking[@]}" | sort); do
    say "the Debian package $h is missing from build.sh's package list: the build uses ${lacking[$h]}. Add $h to the list at the top of build.sh."
    failed=1
done
[ "$failed" = 0 ] || exit 1
say "${#paths[@]} files and folders the build uses come from ${#covered[@]} packages, each in build.sh's list or brought by it:"
for h in $(printf '%s\n' "${!covered[@]}" | sort); do
    if [ -n "${essential[$h]:-}" ] && [ -z "${via[$h]:-}" ]; then echo "  $h (essential)"; else echo "  $h (${via[$h]})"; fi
done
