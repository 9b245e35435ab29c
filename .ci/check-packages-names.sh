#!/usr/bin/env bash
# The package check names what a fresh machine would lack: with packages that the build and the
# tests need left out of build.sh's list, it fails naming each, with what of it is used, and
# names no runtime package in place of the development package that a library linked by its
# versioned file name comes with (libQt6Charts.so.6.4.2 is linked, qt6-charts-dev brings it with
# its link and CMake files; libqt6charts6 alone would not build).
# Usage: check-packages-names.sh BUILD_DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: check-packages-names.sh BUILD_DIR}
say() { echo "check-packages-names: $*"; }

# Packages the build or the tests need that no other listed package brings: a library linked by
# its versioned name (Qt Charts), a library of the benchmarks, the build's tool, a tool and a
# Python module the tests run.
dropped=(qt6-charts-dev libbenchmark-dev ninja-build zbar-tools python3-xlwt)
runtime_only=(libqt6charts6 libbenchmark1debian)

list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$here/../build.sh" packages | grep -vxF -f <(printf '%s\n' "${dropped[@]}") >"$list"
out=$(VANTREL_PACKAGE_LIST=$list bash "$here/check-packages.sh" "$build" 2>&1)
rc=$?
echo "$out"
if [ "$rc" -eq 77 ]; then exit 77; fi

failed=0
if [ "$rc" -eq 0 ]; then
    say "the check passed with ${dropped[*]} left out of the list."
    failed=1
fi
for pkg in "${dropped[@]}"; do
    if ! grep -qE "the Debian package $pkg is missing from build.sh's package list: the build uses /" <<<"$out"; then
        say "with $pkg left out, the check did not name it."
        failed=1
    fi
done
for pkg in "${runtime_only[@]}"; do
    if grep -q "the Debian package $pkg is missing" <<<"$out"; then
        say "the check named the runtime package $pkg, which holds no link or CMake files to build with."
        failed=1
    fi
done
exit "$failed"
