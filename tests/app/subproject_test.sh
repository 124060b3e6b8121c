#!/bin/sh
# The project configures as a part of another build (add_subdirectory): its folders are
# found from its own source directory, not from the including project's.
# usage: subproject_test.sh SOURCE_DIR WORK_DIR
set -u
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work/outer"
cat >"$work/outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES CXX)
add_subdirectory("$source" pirouette)
CMAKE
if ! cmake -S "$work/outer" -B "$work/build" -DPIROUETTE_BENCH=OFF >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "FAIL: the project does not configure under another one" >&2
    exit 1
fi
grep -q "add_library\|No SOURCES" "$work/log" && { cat "$work/log" >&2; exit 1; }
echo "subproject: configured"
