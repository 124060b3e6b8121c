#!/bin/sh
# Drives `pirouette prefs` through its actions, exit statuses and usage errors.
# usage: prefs_command_test.sh PIROUETTE WORK_DIR
set -u
bin=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
data="$work/data"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# run STATUS ARGS...: runs `pirouette prefs ARGS...`, wants STATUS; keeps out and err.
run() {
    want=$1
    shift
    "$bin" prefs "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$want" ] || fail "prefs $* exited $got, wanted $want; stderr: $(cat "$work/err")"
}
out_is() {
    [ "$(cat "$work/out")" = "$1" ] || fail "printed '$(cat "$work/out")', wanted '$1'"
}
err_has() {
    grep -qF -- "$1" "$work/err" || fail "stderr lacks '$1': $(cat "$work/err")"
}

# Reading a store that does not exist yet shows nothing and creates nothing.
run 0 list --data-dir "$data"
out_is ""
run 1 get level --data-dir "$data"
err_has 'no key "level"'
[ -e "$data/prefs.sqlite3" ] && fail "reading created the store"

run 0 set level --int 5 --data-dir "$data"
run 0 get level --data-dir "$data"
out_is 5
run 0 --data-dir "$data" set volume --float 0.1
run 0 get volume --data-dir "$data"
out_is 0.1
run 0 set daily_gift_timer --text -8585908984854775808 --data-dir "$data"
run 0 get daily_gift_timer --data-dir "$data"
out_is -8585908984854775808
run 0 set note --text "two	words" --data-dir "$data"
run 0 set level --int -3 --data-dir "$data"
run 0 list --data-dir "$data"
out_is "$(printf 'daily_gift_timer\ttext\t"-8585908984854775808"\nlevel\tint\t-3\nnote\ttext\t"two\\twords"\nvolume\tfloat\t0.1')"

run 0 delete level --data-dir "$data"
run 1 get level --data-dir "$data"
run 0 delete level --data-dir "$data"

# Usage errors.
for args in "" "frob" "get" "set key" "set key --int x" "set key --int 99999999999" \
    "set key --float 1.5x" "set key --int 1 --text y" "get key extra" "list --int 3" \
    "list --frob" "delete" "list --data-dir"; do
    # shellcheck disable=SC2086
    run 2 $args
    err_has "usage: pirouette prefs"
done
run 0 --help
grep -qF "usage: pirouette prefs" "$work/out" || fail "--help prints no usage"

# A store file that is not a database is reported and left exactly as it was.
mkdir -p "$work/bad"
printf 'not a database, just notes\n' >"$work/bad/prefs.sqlite3"
cp "$work/bad/prefs.sqlite3" "$work/bad.copy"
run 1 list --data-dir "$work/bad"
err_has "$work/bad/prefs.sqlite3: it is not a database"
run 1 set level --int 1 --data-dir "$work/bad"
cmp -s "$work/bad/prefs.sqlite3" "$work/bad.copy" || fail "the unusable store was changed"

# The store a headless run wrote is the one the command reads.
cat >"$work/run.json" <<'JSON'
{"prefs": {"coin": 42, "level": 0}, "stop": {"seconds": 0.2}}
JSON
"$bin" sim --scenario "$work/run.json" --data-dir "$work/sim" >"$work/out" 2>"$work/err" ||
    fail "the headless run failed: $(cat "$work/err")"
run 0 get coin --data-dir "$work/sim"
out_is 42

echo "prefs command: all checks passed"
