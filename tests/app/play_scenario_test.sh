#!/bin/sh
# `pirouette play --scenario` offscreen: pictures at scenario times, drawn, different from
# each other and the same on every run; the run ends after the last picture.
# usage: play_scenario_test.sh PIROUETTE PICTURE_CHECK SCENARIO WORK_DIR
set -u
bin=$1
check=$2
scenario=$3
work=$4
. "$(dirname "$0")/test_lib.sh"
# play NAME: draws the start screen at 1.2 s and the run at 3 s into NAME-*.png.
play() {
    "$bin" play --scenario "$scenario" --shot "3:$work/$1-run.png" \
        --shot "1.2:$work/$1-start.png" >"$work/$1.out" 2>&1 ||
        fail "play --scenario exited $?: $(tail -5 "$work/$1.out")"
}

play first
"$check" drawn "$work/first-start.png" "$work/first-run.png" || fail "a picture is blank"
"$check" differ "$work/first-start.png" "$work/first-run.png" ||
    fail "the start screen and the run look the same"
grep -q "stopped after 180 frames" "$work/first.out" ||
    fail "the run did not stop at the last picture: $(tail -3 "$work/first.out")"

play second
for shot in start run; do
    "$check" same "$work/first-$shot.png" "$work/second-$shot.png" ||
        fail "the $shot picture changed between two runs"
done

# Without pictures the whole scenario runs and its expectations are checked.
"$bin" play --scenario "$scenario" --frames 400 >"$work/whole.out" 2>&1 ||
    fail "the whole run failed: $(tail -3 "$work/whole.out")"
grep -q "passed: 192 frames" "$work/whole.out" || fail "$(tail -3 "$work/whole.out")"

# A picture after the scenario's end is reported, not silently skipped.
"$bin" play --scenario "$scenario" --shot "9:$work/late.png" >"$work/late.out" 2>&1 &&
    fail "a picture after the end passed"
grep -q "before the picture at 9.000 s" "$work/late.out" || fail "$(tail -3 "$work/late.out")"
"$bin" play --scenario "$scenario" --shot "soon:$work/x.png" 2>"$work/bad.out" &&
    fail "a malformed --shot passed"
grep -q 'needs SECONDS:FILE, not "soon:' "$work/bad.out" || fail "$(cat "$work/bad.out")"
echo "ok"
