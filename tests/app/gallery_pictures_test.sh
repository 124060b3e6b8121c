#!/bin/sh
# A few of the gallery's pictures, drawn from its scenarios as `make gallery` draws them:
# each has something drawn, and screens that should differ do.
# usage: gallery_pictures_test.sh PIROUETTE PICTURE_CHECK SCENARIO_DIR WORK_DIR
set -u
bin=$1
check=$2
scenarios=$3
work=$4
. "$(dirname "$0")/test_lib.sh"
# shoot SCENARIO T:NAME...: the scenario's pictures into NAME.png.
shoot() {
    scenario=$1
    shift
    shots=""
    for shot in "$@"; do shots="$shots --shot ${shot%%:*}:$work/${shot#*:}.png"; done
    # shellcheck disable=SC2086
    "$bin" play --scenario "$scenarios/$scenario.json" --data-dir "$work/$scenario" $shots \
        >"$work/$scenario.out" 2>&1 || fail "$scenario exited $?: $(tail -5 "$work/$scenario.out")"
}

shoot boot 0.9:boot
shoot start 2.5:start
shoot shop 3.6:shop_tone 5.6:shop_hair
"$check" drawn "$work/boot.png" "$work/start.png" "$work/shop_tone.png" "$work/shop_hair.png" ||
    fail "a gallery picture is blank"
"$check" differ "$work/boot.png" "$work/start.png" || fail "the boot and start screens look the same"
"$check" differ "$work/shop_tone.png" "$work/shop_hair.png" ||
    fail "the tone and hair pages of the shop look the same"
echo "ok"
