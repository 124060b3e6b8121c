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
run 0 set "a	tab
and a line" --int 7 --data-dir "$data"
run 0 list --data-dir "$data"
out_is "$(printf '"a\\ttab\\nand a line"\tint\t7\n"daily_gift_timer"\ttext\t"-8585908984854775808"\n"level"\tint\t-3\n"note"\ttext\t"two\\twords"\n"volume"\tfloat\t0.1')"
run 0 delete "a	tab
and a line" --data-dir "$data"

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
for action in get set delete; do
    run 2 "$action" "" --int 1 --data-dir "$data"
    err_has "KEY must not be empty"
done
run 2 get "" --data-dir "$data"
err_has "KEY must not be empty"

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

# A write that fails (here: no room left for the file to grow) exits 1 with the reason, and
# the store keeps what it had.
big=$(head -c 3000 /dev/zero | tr '\0' x)
(
    trap '' XFSZ
    ulimit -f 1
    "$bin" prefs set big --text "$big" --data-dir "$data" >"$work/out" 2>"$work/err"
    echo $? >"$work/status"
)
[ "$(cat "$work/status")" -eq 1 ] || fail "a failed set exited $(cat "$work/status"): $(cat "$work/err")"
err_has 'could not save "big"'
(
    trap '' XFSZ
    ulimit -f 1
    "$bin" prefs delete note --data-dir "$data" >"$work/out" 2>"$work/err"
    echo $? >"$work/status"
)
[ "$(cat "$work/status")" -eq 1 ] || fail "a failed delete exited $(cat "$work/status"): $(cat "$work/err")"
err_has 'could not delete "note"'
run 1 get big --data-dir "$data"
run 0 get note --data-dir "$data"

# A store in a read-only folder can be listed and read; writing to it is refused.
ro="$work/readonly"
run 0 set level --int 4 --data-dir "$ro"
chmod 555 "$ro"
chmod 444 "$ro/prefs.sqlite3"
as_reader() {
    if [ "$(id -u)" -eq 0 ]; then
        # Root writes anywhere: read as nobody (the work folder must be open to others).
        chmod -R o+rX "$work"
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
as_reader "$bin" prefs list --data-dir "$ro" >"$work/out" 2>"$work/err" ||
    fail "listing a read-only store failed: $(cat "$work/err")"
out_is "$(printf '"level"\tint\t4')"
as_reader "$bin" prefs get level --data-dir "$ro" >"$work/out" 2>"$work/err" ||
    fail "reading a read-only store failed: $(cat "$work/err")"
out_is 4
as_reader "$bin" prefs set level --int 5 --data-dir "$ro" >"$work/out" 2>"$work/err" &&
    fail "writing to a read-only store succeeded"
chmod 755 "$ro"
chmod 644 "$ro/prefs.sqlite3"

# The store a headless run wrote is the one the command reads.
cat >"$work/run.json" <<'JSON'
{"prefs": {"coin": 42, "level": 0}, "stop": {"seconds": 0.2}}
JSON
"$bin" sim --scenario "$work/run.json" --data-dir "$work/sim" >"$work/out" 2>"$work/err" ||
    fail "the headless run failed: $(cat "$work/err")"
run 0 get coin --data-dir "$work/sim"
out_is 42

echo "prefs command: all checks passed"
