# Precompiled headers: the Qt and standard headers that most sources include (a source's own
# headers stay out, so that editing one rebuilds only what includes it). They take half or more
# of a source's compile time when parsed each time. One header is built per set of compile flags
# and shared by every target compiled with those flags:
#   vantrel_platform   the program's libraries, the program and the counter helpers
#   vantrel_testsupport  the test support
#   vantrel_tests_pch  every test program (unoptimised, line tables only)
#   vantrel_bench_pch  every benchmark program (the test library's definitions are made per
#                      folder, so the benchmarks' folder has its own)
# ccache caches sources built against them only with CCACHE_SLOPPINESS=pch_defines,time_macros
# (build.sh sets it).
option(VANTREL_PCH "Precompile the common Qt and standard headers" ON)

set(vantrel_pch_program
    <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QHash> <QFile> <QDir> <QFileInfo>
    <QRegularExpression> <QTimer> <QSqlDatabase> <QSqlQuery> <QSqlRecord>
    <QApplication> <QWidget> <QKeyEvent> <QAction> <QMenu> <QPointer> <QFrame> <QLabel>
    <QLineEdit> <QPushButton> <QComboBox> <QCheckBox> <QRadioButton> <QGroupBox> <QProgressBar>
    <QDateEdit> <QListWidget> <QTableWidget> <QTreeWidget>
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <stdexcept> <utility> <vector>)
set(vantrel_pch_tests ${vantrel_pch_program}
    <QTest> <QTemporaryDir> <QProcess> <QProcessEnvironment> <QRandomGenerator> <QThread>
    <QElapsedTimer> <atomic> <chrono> <string> <thread> <gtest/gtest.h>)

# vantrel_precompile(TARGET HEADERS...): TARGET builds its own precompiled header of HEADERS.
# vantrel_precompile(TARGET REUSE OWNER): TARGET uses OWNER's (the same compile flags).
function(vantrel_precompile target)
  if(NOT VANTREL_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "REUSE" "" ${ARGN})
  if(P_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${P_REUSE})
  else()
    target_precompile_headers(${target} PRIVATE ${P_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# vantrel_pch_owner(NAME LINK libraries... OPTIONS options... HEADERS headers...): a target that
# only builds the precompiled header of HEADERS with the usage requirements of LINK and OPTIONS,
# for programs that add definitions of their own (a header built with a definition that a source
# lacks is refused, -Winvalid-pch).
function(vantrel_pch_owner name)
  if(NOT VANTREL_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "" "LINK;OPTIONS;HEADERS" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Builds the precompiled header only.\n")
  endif()
  add_library(${name} OBJECT ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_LINK})
  target_compile_options(${name} PRIVATE ${P_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()
