#!/bin/sh
# A session recorded in the offscreen window replays headless and in the window to the
# same trace, record by record; with one input event moved, the replay differs and fails
# its expectations; on other content it warns once, naming the file.
# usage: record_replay_test.sh PIROUETTE TRACE_COMPARE DRIVE_SCRIPT WORK_DIR
set -u
bin=$1
compare=$2
drive=$3
work=$4
. "$(dirname "$0")/test_lib.sh"

# 1. The window, driven by script, records the session and writes its trace.
"$bin" play --data-dir "$work/window" --frames 100000 --drive "$drive" \
    --record "$work/session.json" --trace "$work/window.jsonl" >"$work/play.out" 2>&1 ||
    fail "play --record exited $?: $(tail -5 "$work/play.out")"
grep -q '"down"' "$work/session.json" || fail "the recording holds no input"
grep -q '"run"' "$work/window.jsonl" || fail "the session never started the run"

# 2. Headless, the recording plays the same session.
"$bin" sim --scenario "$work/session.json" --data-dir "$work/replay" --fresh \
    --trace "$work/replay.jsonl" >"$work/sim.out" 2>&1 ||
    fail "the replay failed: $(tail -5 "$work/sim.out")"
"$compare" "$work/window.jsonl" "$work/replay.jsonl" || fail "the replay's trace differs"
# ... and so does the window, replaying it.
"$bin" play --scenario "$work/session.json" --frames 100000 --trace "$work/rewindow.jsonl" \
    >"$work/rewindow.out" 2>&1 || fail "the window's replay failed: $(tail -5 "$work/rewindow.out")"
"$compare" "$work/window.jsonl" "$work/rewindow.jsonl" || fail "the window's replay differs"

# 3. The touch that starts the run comes 30 frames later: the replay is another session.
awk '/"down"/ && !done { match($0, /"frame":[0-9]+/);
                         n = substr($0, RSTART + 8, RLENGTH - 8) + 30;
                         sub(/"frame":[0-9]+/, "\"frame\":" n); done = 1 } { print }' \
    "$work/session.json" >"$work/edited.json"
cmp -s "$work/session.json" "$work/edited.json" && fail "the edit changed nothing"
"$bin" sim --scenario "$work/edited.json" --data-dir "$work/edited" --fresh \
    --trace "$work/edited.jsonl" >"$work/edited.out" 2>&1 &&
    fail "the edited replay still met the recorded outcome"
grep -q "not met" "$work/edited.out" || fail "$(tail -3 "$work/edited.out")"
"$compare" "$work/window.jsonl" "$work/edited.jsonl" 2>/dev/null &&
    fail "the edited replay has the recorded trace"
# 4. Recorded on other content: one warning naming the file, and the replay goes on.
sed 's/"levels\/level_01.json":"[0-9a-f]*"/"levels\/level_01.json":"0000000000000000"/' \
    "$work/session.json" >"$work/other.json"
"$bin" sim --scenario "$work/other.json" --data-dir "$work/other" --fresh >"$work/other.out" 2>&1 ||
    fail "the replay on other content failed: $(tail -3 "$work/other.out")"
[ "$(grep -c "made with other content" "$work/other.out")" -eq 1 ] ||
    fail "no single warning: $(grep -i content "$work/other.out")"
grep -q "level files differ: levels/level_01.json changed" "$work/other.out" ||
    fail "the warning does not name the file: $(grep -i content "$work/other.out")"
echo "ok"
