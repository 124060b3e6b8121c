#!/bin/sh
# `pirouette --help`, `pirouette CMD --help` and `--version`: the text on standard output,
# status 0; no command at all is a usage error (status 2, usage on standard error).
# usage: help_test.sh PIROUETTE WORK_DIR
set -u
bin=$1
work=$2
mkdir -p "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

while read -r args; do
    # shellcheck disable=SC2086
    "$bin" $args >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "pirouette $args exited $status: $(cat "$work/err")"
    grep -q "^usage: pirouette" "$work/out" || fail "pirouette $args printed no usage on stdout"
    [ -s "$work/err" ] && fail "pirouette $args wrote to stderr: $(cat "$work/err")"
done <<'LIST'
--help
-h
help
play --help
play --level 2 -h
sim --help
prefs --help
levels --help
levels check --help
levels report --help
levels render --help
sounds --help
report --help
LIST

"$bin" --version >"$work/out" 2>"$work/err" || fail "--version exited $?"
grep -Eq '^pirouette [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version printed '$(cat "$work/out")'"

"$bin" >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "no command did not exit 2"
grep -q "^usage: pirouette" "$work/err" || fail "no command printed no usage on stderr"
"$bin" frob >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "an unknown command did not exit 2"

echo "help: all checks passed"
