#!/usr/bin/env bash
# Opens Quarnelle's window in Ardour 7 and closes it with the window manager's close button, over and
# over, with the transport rolling; reports how many cycles Ardour survived. Not part of CI: it needs
# Debian's ardour, openbox, xdotool and Xvfb (installed here when missing, as root), and a built VST3.
#
#   bash tools/ardour-close-cycles.sh [VST3 bundle] [cycles]
#
# The bundle defaults to the dev build's; cycles to 200. Everything happens in a temporary HOME under
# /tmp on a display of its own (Xvfb with openbox): the session is made headless with ardour7-lua and
# the dummy backend (one audio track carrying the plug-in), then Ardour's window opens it, the mixer
# shows, space starts the transport, and each cycle double-clicks the plug-in in the mixer strip, waits
# for its window, presses the window frame's close button and waits for the window to go. The last
# line is "survived N of M cycles; Ardour exited: yes|no". Exits 0 only when every cycle survived.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ardour-session.sh

bundle=$(realpath "${1:-build/dev/Quarnelle_artefacts/Release/VST3/Quarnelle.vst3}")
cycles=${2:-200}
[ -d "$bundle" ] || { echo "no VST3 bundle at $bundle" >&2; exit 2; }

need=()
for tool in ardour7-lua:ardour openbox:openbox xdotool:xdotool Xvfb:xvfb scrot:scrot; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
fi

work=$(mktemp -d /tmp/quarnelle-ardour-XXXXXX)
export HOME=$work/home
mkdir -p "$HOME/.vst3" "$HOME/.config/ardour7"
cp -r "$bundle" "$HOME/.vst3/"
plugin=$HOME/.vst3/$(basename "$bundle")
log=$work/ardour.log
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Ardour's first-run wizard is skipped, and the engine starts by itself on the dummy backend.
ardour_write_config "$HOME"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

ardour_make_session "$work" "$plugin" || exit 1

ardour_start "$work" "$log" || { pids+=("$ardour_pid"); exit 1; }
pids+=("$ardour_pid")
main=$ardour_main
alive() { kill -0 "$ardour_pid" 2>/dev/null; }
xdotool key space
sleep 1

# The plug-in's entry in the track's strip, at its place in the mixer (the strip comes first, after
# the sidebar, whatever the window's position): measured on Debian's Ardour 7.3 at the size its window
# takes on this 1600 x 1000 screen. A cycle whose window does not open stops the run with a screenshot.
eval "$(xdotool getwindowgeometry --shell "$main")"
entry_x=$((X + 329)) entry_y=$((Y + 186))

plugin_window() { xdotool search --onlyvisible --name 'Quarnelle \(by SORBRIDGE\)' 2>/dev/null | head -1 || true; }

survived=0
started=$SECONDS
for cycle in $(seq "$cycles"); do
    if [ $((cycle % 20)) -eq 1 ] && [ "$cycle" -gt 1 ]; then echo "cycle $cycle, $((SECONDS - started)) s in"; fi
    alive || break
    xdotool mousemove "$entry_x" "$entry_y" click --repeat 2 --delay 60 1
    window=""
    for _ in $(seq 100); do
        window=$(plugin_window)
        [ -n "$window" ] && break
        alive || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        alive && { echo "cycle $cycle: the plug-in's window did not open" >&2; scrot -o "$work/no-window.png" || true; }
        break
    fi
    sleep 0.1
    # The close button at the right end of openbox's title bar, above the window's own area.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH - 11)) $((Y - 31)) click 1
    for _ in $(seq 100); do
        [ -z "$(plugin_window)" ] && break
        alive || break
        sleep 0.05
    done
    sleep 0.15
    alive || break
    survived=$cycle
done

sleep 1
exited=no
alive || exited=yes
if [ "$exited" = yes ]; then
    echo "Ardour's last words:"
    tail -5 "$log"
fi
echo "X errors in Ardour's log: $(grep -c 'BadWindow\|X Window System error' "$log" || true)"
echo "survived $survived of $cycles cycles in $((SECONDS - started)) s; Ardour exited: $exited"
[ "$survived" -eq "$cycles" ] && [ "$exited" = no ]
