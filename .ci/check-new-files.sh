#!/usr/bin/env bash
# A newcomer's first step, tried on a small tree laid out as the program's (a library per folder
# of src/, made by cmake/Modules.cmake, and a program linking them): the tree is built, a header
# and a source declaring a Q_OBJECT class are added to one of its folders and the program is
# changed to use the class; the next `ninja` alone must compile them, run the header through
# moc and link a program that runs, and the build after that must find nothing to do. The tree
# holds a handful of files, so that the check costs seconds, not a build of the program.
# Usage: check-new-files.sh SCRATCH_DIR [CMAKE [NINJA]]   (SCRATCH_DIR is emptied first)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:?usage: check-new-files.sh SCRATCH_DIR [CMAKE [NINJA]]}
cmake=${2:-cmake}
ninja=${3:-ninja}
say() { echo "check-new-files: $*"; }

rm -rf "$scratch"
mkdir -p "$scratch/tree/src/platform" "$scratch/tree/src/reports" "$scratch/tree/src/app"
tree=$scratch/tree
build=$scratch/build

cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(newfiles LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
include("$source_dir/cmake/Precompiled.cmake")
include("$source_dir/cmake/Modules.cmake")
vantrel_module(platform DEPS Qt6::Core)
vantrel_module(reports DEPS vantrel_platform)
add_executable(app src/app/main.cpp)
target_link_libraries(app PRIVATE vantrel_reports)
EOF

cat >"$tree/src/platform/clock.h" <<'EOF'
#pragma once
#include <QObject>

class Clock : public QObject {
    Q_OBJECT
public:
    void tick() { emit ticked(++count_); }
signals:
    void ticked(int count);

private:
    int count_ = 0;
};
EOF
cat >"$tree/src/platform/clock.cpp" <<'EOF'
#include "platform/clock.h"
EOF
cat >"$tree/src/reports/totals.h" <<'EOF'
#pragma once
int doubled(int n);
EOF
cat >"$tree/src/reports/totals.cpp" <<'EOF'
#include "reports/totals.h"
int doubled(int n) { return 2 * n; }
EOF
cat >"$tree/src/app/main.cpp" <<'EOF'
#include "platform/clock.h"
#include "reports/totals.h"
int main() {
    Clock clock;
    clock.tick();
    return doubled(1) == 2 ? 0 : 1;
}
EOF

log=$scratch/build.log
run_build() {
    "$ninja" -C "$build" >"$log" 2>&1 || { cat "$log"; say "$1"; exit 1; }
}

"$cmake" -S "$tree" -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -DVANTREL_PCH=OFF >"$log" 2>&1 ||
    { cat "$log"; say "the small tree did not configure."; exit 1; }
run_build "the small tree did not build before anything was added."

# The newcomer's files: a window-like class with a slot, in a folder that is built already.
cat >"$tree/src/reports/frmNewReport.h" <<'EOF'
#pragma once
#include <QObject>

class frmNewReport : public QObject {
    Q_OBJECT
public:
    int seen() const;
public slots:
    void take(int count);
signals:
    void taken(int count);

private:
    int seen_ = 0;
};
EOF
cat >"$tree/src/reports/frmNewReport.cpp" <<'EOF'
#include "reports/frmNewReport.h"
int frmNewReport::seen() const { return seen_; }
void frmNewReport::take(int count) {
    seen_ = count;
    emit taken(count);
}
EOF
cat >"$tree/src/app/main.cpp" <<'EOF'
#include "platform/clock.h"
#include "reports/frmNewReport.h"
#include "reports/totals.h"
int main() {
    Clock clock;
    frmNewReport report;
    QObject::connect(&clock, &Clock::ticked, &report, &frmNewReport::take);
    clock.tick();
    clock.tick();
    return report.seen() == doubled(1) ? 0 : 1;
}
EOF
run_build "the build after a Q_OBJECT header and its source were added to src/reports failed (above): the new files were not compiled, or the header was not run through moc."
if ! grep -q 'frmNewReport' "$build/vantrel_reports_autogen/mocs_compilation.cpp"; then
    say "the build after frmNewReport.h was added did not run it through moc."
    exit 1
fi
if ! "$build/app"; then
    say "the program built after frmNewReport was added does not deliver the clock's signal to its slot."
    exit 1
fi

# Nothing changed since: the next build compiles, mocs and links nothing.
run_build "the build after that failed."
if grep -E 'Building|Linking|Automatic MOC|Re-running CMake' "$log"; then
    say "a build with nothing changed did the steps above again."
    exit 1
fi
say "a Q_OBJECT header and its source added to a built tree were compiled, run through moc and linked at the next build."
