#!/usr/bin/env bash
# smoke.sh [SCREENSHOT]: starts the real client and the testbed, as ./run does, in a virtual X display with a window
# manager; clicks from an empty data folder through the download, the server, the login and a new character into the
# world; saves a picture of the world (by default build/smoke/world.png); closes the window, and expects exit status
# 0. Then it runs both again on the same folder, as a second ./run does: no download is offered, the login window
# remembers the account, and the same character enters the world (its picture beside the first, "-again" added); a
# second client started beside it on the same folder joins its testbed.
# It needs a release build of orvo and orvo-testbed, and ends by itself within a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build=build/release
home=build/smoke
shot=${1:-$home/world.png}
# The window's size in pixels; the points below are in its pixels, from its top left.
width=1280 height=720
patience=60

fail() {
    echo "smoke: FAIL: $*" >&2
    [[ -z ${window:-} ]] || import -window "$window" "$home/failed.png" 2>/dev/null || true
    echo "smoke: the client's log is ${log:-$home/client.log}; the screen when it failed, $home/failed.png" >&2
    exit 1
}

for tool in Xvfb xdotool wmctrl matchbox-window-manager import; do
    command -v "$tool" >/dev/null || die "smoke: FAIL: $tool is missing (see packages.txt)"
done
[[ -x $build/orvo && -x $build/orvo-testbed ]] || die "smoke: FAIL: build $build first (./check builds it)"

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

rm -rf "$home"
mkdir -p "$home"

# A display of our own, on the first free number.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$home/display" >"$home/xvfb.log" 2>&1 &
pids+=($!)
for _ in {1..20}; do
    [[ -s $home/display ]] && break
    sleep 0.5
done
[[ -s $home/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(<"$home/display")
matchbox-window-manager -use_titlebar no >"$home/wm.log" 2>&1 &
pids+=($!)

# start_client LOG: the testbed and the client, as ./run starts them.
start_client() {
    # No sound card is needed, and ALSA's complaints about a missing one would only hide the client's own messages.
    SDL_AUDIODRIVER=dummy scripts/play.sh "$build" "$home" --window "${width}x${height}" >"$1" 2>&1 &
    client=$!
    pids+=("$client")
    log=$1
}

# await SECONDS CONDITION...: runs the condition once a second until it holds.
await() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        kill -0 "$client" 2>/dev/null || fail "the client ended early"
        ((SECONDS < deadline)) || return 1
        sleep 1
    done
}

# pixel X Y: the colour there as "R G B", from 0 to 255.
pixel() {
    import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | awk '{ printf "%d %d %d", $1, $2, $3 }'
}
# The buttons of the login screens are lacquer red (the points are off their labels), the download's is gold, and the world is mostly grass.
is_gold() {
    local r g b
    read -r r g b < <(pixel "$1" "$2")
    ((r > 170 && g > 120 && b < 120))
}
is_red() {
    local r g b
    read -r r g b < <(pixel "$1" "$2")
    ((r > 110 && g < 90 && b < 90))
}
is_not_red() {
    ! is_red "$@"
}
is_green() {
    local r g b
    read -r r g b < <(import -window "$window" -resize '1x1!' -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | awk '{ printf "%d %d %d", $1, $2, $3 }')
    ((g > r && g > b))
}
# play.sh becomes the client.
find_window() {
    window=$(xdotool search --onlyvisible --pid "$client" 2>/dev/null | head -1)
    [[ -n $window ]]
}
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}
# type_into X Y TEXT: the edit box there opens its input bar; Enter closes it.
type_into() {
    click "$1" "$2"
    xdotool type --delay 30 "$3"
    xdotool key Return
    sleep 0.5
}

# close_client: closes the window and expects the client to end cleanly.
close_client() {
    wmctrl -i -c "$window"
    local deadline=$((SECONDS + 30))
    while kill -0 "$client" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the client did not end within 30 seconds of its window closing"
        sleep 1
    done
    local status=0
    wait "$client" || status=$?
    ((status == 0)) || fail "the client ended with status $status"
    grep -q ': error:' "$log" && fail "the client logged an error: $(grep -m1 ': error:' "$log")"
    window=
}

# shoot_world PICTURE: waits for the world and saves its picture.
shoot_world() {
    await "$patience" is_green || fail "the world did not show"
    # Long enough for every region and sprite of the view to be drawn.
    sleep 5
    import -window "$window" "$1" || fail "could not save the screenshot"
}

# shoot_panel NAME X Y: a click on the HUD button there opens a window over the world; its picture, NAME.png beside the
# world's, must be no blank and differ from the world's, and a second click puts the window away.
shoot_panel() {
    local picture="${shot%/*}/$1.png" colours changed
    click "$2" "$3"
    sleep 2
    import -window "$window" "$picture" || fail "could not save the picture of the $1"
    colours=$(identify -format '%k' "$picture")
    ((colours > 500)) || fail "the picture of the $1 is blank ($colours colours)"
    # compare prints the count of differing pixels, perhaps in exponent form, and fails when there are any.
    changed=$(compare -metric AE -fuzz 10% "$picture" "$shot" null: 2>&1 | awk '{ printf "%d", $1 }') || true
    ((changed > width * height / 20)) || fail "the $1 did not open: the screen barely changed ($changed pixels)"
    click "$2" "$3"
    sleep 1
}

start_client "$home/client.log"
await "$patience" find_window || fail "no window appeared"
await "$patience" is_gold 528 459 || fail "the download was not offered"
click 528 459
await "$patience" test -f "$home/data/data/sample.pak" || fail "the download did not finish"
await "$patience" is_red 910 530 || fail "the server selection did not show"
click 910 530
await "$patience" is_red 720 475 || fail "the login window did not show"
type_into 908 230 smoke
type_into 908 287 smoke-password
click 720 475
# The login window's exit button lies where the birthplace's button will be.
await "$patience" is_not_red 720 475 || fail "the login window stayed"
await "$patience" is_red 910 530 || fail "the birthplace was not offered"
click 910 530
await "$patience" is_red 1010 679 || fail "the new character window did not show"
type_into 679 675 KhoiHanh
click 1010 679
shoot_world "$shot"
# The tools bar's bag and friends buttons, the second of which opens the chat centre.
shoot_panel bag 812 31
shoot_panel chat 921 31
close_client

# The second run finds its files, its account and its character: the server list comes first, and the login window
# holds what was typed last time.
start_client "$home/client-again.log"
await "$patience" find_window || fail "no window appeared the second time"
await "$patience" is_red 910 530 || fail "the server selection did not come first the second time"
is_gold 528 459 && fail "the download was offered again"
click 910 530
await "$patience" is_red 720 475 || fail "the login window did not show the second time"
click 720 475
await "$patience" is_not_red 720 475 || fail "the login window stayed the second time"
shoot_world "${shot%.png}-again.png"
# A second client started on the same folder meanwhile comes into the same world: its testbed is the first one's.
SDL_AUDIODRIVER=dummy scripts/play.sh "$build" "$home" --window 640x360 >"$home/client-joined.log" 2>&1 &
joined=$!
pids+=("$joined")
await "$patience" test -s "$home/player-2/client.ini" || fail "the second client did not start"
cmp -s "$home/client.ini" "$home/player-2/client.ini" || fail "the second client started a testbed of its own"
kill "$joined"
close_client
echo "smoke: PASS: from an empty data folder into the world, the bag and the chat, and out with status 0, twice; the world is in $shot"
