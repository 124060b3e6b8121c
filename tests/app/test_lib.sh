# Shared by the command tests here: set `work` to the work folder, then source this file
# (`. test_lib.sh`): it empties the folder and gives fail().
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
