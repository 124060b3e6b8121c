#!/bin/sh
# `pirouette play --scenario` offscreen with SDL's disk audio driver: a short run sounds and
# stays clear of clipping; the same run with both switches off is silent.
# usage: play_sound_test.sh PIROUETTE SOUND_CHECK DATA_DIR WORK_DIR
set -u
bin=$1 check=$2 data=$3 work=$4
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

# record SCENARIO NAME: plays it and leaves what was heard in NAME.raw.
record() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$2.raw" \
        "$bin" play --scenario "$data/$1" --frames 100000 --data-dir "$work/$2" --fresh \
        >"$work/$2.out" 2>&1 || fail "play --scenario $1 exited $?: $(tail -5 "$work/$2.out")"
    grep -q "audio: 48000 Hz mono on disk" "$work/$2.out" ||
        fail "no disk audio: $(grep audio "$work/$2.out")"
}

record sound_run.json loud
"$check" loud "$work/loud.raw" || fail "the run did not sound, or came near clipping"
record sound_run_silent.json silent
"$check" silent "$work/silent.raw" || fail "the run with both switches off was heard"
echo "ok"
