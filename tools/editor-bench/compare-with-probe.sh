#!/usr/bin/env bash
# What the message thread pays with the editor open, measured side by side: the bench's window mode, the
# same with the outside host's message loop (--probe-loop), and the outside host in ../shared/probe (the
# VST3 in a window, real X clicks, pink noise, the window focused; its loop, which sleeps a millisecond
# whenever its queue is empty, adds a few percent). Also the harness's milliseconds per frame at scale 1.
# A developer's check, not CI's: it needs the probe built at ../probe-build and a release build here.
#
#     tools/editor-bench/compare-with-probe.sh [state ...]
# states: main harmonic texture mood chop delay diffusion browser (the pointer resting on a page), and the
# bench's hands with dashes for spaces (main-hover ... mood-pad-drag knob-drag fader-drag, as
# `quarnelle-editor-bench --hands` lists them): the probe sweeps its pointer between the same two points
# of the same page, its button held for a drag. All of them by default.
# With any hand among the states it also measures what the probe's sweep costs by itself: the same sweep
# held on one point of the main page, where the server sends the editor no motion, against the pointer
# resting there (the probe's fake pointer opens a display for every move, on the thread it measures).
# environment: SCALES="0.75 1 1.1 1.25 1.5", RUNS=1 (each pair alternates bench and probe), LOOP=1 also
# runs the bench with the probe's loop, PNG=1 keeps a capture of each probe state in the work folder,
# QNPROBE=path, VST3=path, BUILD=build/release, BENCH=path, NICE=-10 (as root; 0 leaves the priority alone).
# On a busy machine the message thread and the X server wait their turn, paint less often and show
# less CPU than a quiet machine's: as root both tools run at a raised priority, their X servers too.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
Q=${QNPROBE:-$root/../probe-build/qnprobe_artefacts/Release/qnprobe}
vst3=${VST3:-$build/Quarnelle_artefacts/Release/VST3/Quarnelle.vst3}
bench=${BENCH:-$build/tools/editor-bench/quarnelle-editor-bench}
scales=${SCALES:-"0.75 1 1.1 1.25 1.5"}
runs=${RUNS:-1}
for f in "$Q" "$vst3" "$bench"; do
    [ -e "$f" ] || { echo "missing: $f" >&2; exit 2; }
done

# The bench's hands: name|x1|y1|x2|y2|drag in design units.
declare -A hand
while IFS='|' read -r name x1 y1 x2 y2 drag; do
    hand[${name// /-}]="$x1 $y1 $x2 $y2 $drag"
done < <("$bench" --hands)

states=("$@")
[ ${#states[@]} -gt 0 ] || states=(main harmonic texture mood chop delay diffusion browser "${!hand[@]}")

# Each run makes its own 24-bit X server, as the peer's image and blit depend on the depth.
unset DISPLAY
nice=${NICE:--10}
if [ "$(id -u)" = 0 ] && [ "$nice" != 0 ]; then
    renice -n "$nice" -p $$ > /dev/null
fi
work=$(mktemp -d /tmp/editor-bench-compare-XXXXXX)
echo "work folder: $work"

bench_name() {
    case $1 in
        main) echo "main idle" ;;
        harmonic) echo "harmonic page sounding" ;;
        browser) echo "preset browser open" ;;
        *-*) echo "${1//-/ }" ;;
        *) echo "$1 page open" ;;
    esac
}

# The page a hand moves over, as the bench's state opens it.
page_of() {
    case $1 in
        main-hover) echo main ;;
        fader-drag) echo diffusion ;;
        mood-pad-drag | knob-drag) echo mood ;;
        preset-browser-hover) echo browser ;;
        *-*) echo "${1%%-*}" ;;
        *) echo "$1" ;;
    esac
}

# Design coordinates to window coordinates at a size.
at() { awk -v s="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%d %d", x * s + 0.5, y * s + 0.5 }'; }

# The probe's steps for a state; the card row is at y 400 (harmonic 135, texture 290, mood 445, delay 600,
# diffusion 757), the preset name at 449 83; clicking 450 200 first gives the window the focus.
probe_script() {
    local state=$1 s=$2 open
    local focus="wait 2500; click $(at "$s" 450 200); wait 500"
    case $(page_of "$state") in
        main) open="" ;;
        harmonic) open="dblclick $(at "$s" 135 400); wait 3000; click $(at "$s" 450 360); wait 800; click $(at "$s" 450 608)" ;;
        texture) open="dblclick $(at "$s" 290 400)" ;;
        mood | chop) open="dblclick $(at "$s" 445 400)" ;;
        delay) open="dblclick $(at "$s" 600 400)" ;;
        diffusion) open="dblclick $(at "$s" 757 400)" ;;
        browser) open="click $(at "$s" 449 83)" ;;
    esac
    local png="" measure="cpu 6000"
    [ -z "${PNG:-}" ] || png="png $work/$state-$s.png; "
    if [ -n "${hand[$state]:-}" ]; then
        local x1 y1 x2 y2 drag
        read -r x1 y1 x2 y2 drag <<< "${hand[$state]}"
        measure="sweep $(at "$s" "$x1" "$y1") $(at "$s" "$x2" "$y2") 6000"
        [ "$drag" = 0 ] || measure="$measure drag"
    fi
    echo "$focus; $open; wait 4000; ${png}${measure}"
}

# A saved state at 100 %, then one per size (and in chop mode) with the XML inside edited: the size comes
# back with the project as the settings panel left it.
"$Q" editor "$vst3" --script "wait 1500; savestate $work/base.state" > "$work/savestate.log" 2>&1
make_state() {
    python3 - "$work/base.state" "$1" "$2" "$3" <<'EOF'
import re, struct, sys
src, scale, chop, dst = sys.argv[1:]
data = open(src, 'rb').read()
i = data.index(b'VC2!')
n = struct.unpack_from('<I', data, i + 4)[0]
xml = data[i + 8:i + 8 + n]
xml = re.sub(rb'uiScale="[^"]*"', b'uiScale="' + scale.encode() + b'"', xml)
if chop == '1':
    xml = re.sub(rb'(<PARAM id="moodMode" value=")[^"]*"', rb'\g<1>1"', xml)
open(dst, 'wb').write(data[:i + 4] + struct.pack('<I', len(xml)) + xml + data[i + 8 + n:])
EOF
}

bench_window() {
    "$bench" --window --scales "$1" "${@:3}" "$2" 2>/dev/null \
        | awk -v n="$2" 'index($0, n) == 1 && /%/ { split(substr($0, length(n) + 1), f, " "); print f[2] "/" f[4] }' || true
}
# The figure of each "editor cpu:" line the probe prints.
cpu_figure() { awk '/editor cpu:/ { for (i = 1; i < NF; ++i) if ($i == "cpu:") print $(i + 1) }'; }
append() { [ -z "$1" ] && echo "$2" || echo "$1 $2"; }

declare -A harness bench_cpu loop_cpu probe_cpu
for state in "${states[@]}"; do
    name=$(bench_name "$state")
    harness[$state]=$("$bench" "$name" 2>/dev/null | awk -v n="$name" 'index($0, n) == 1 { print $(NF - 1) }' || true)
    for s in $scales; do
        chop=0
        [ "$(page_of "$state")" != chop ] || chop=1
        blob="$work/$state-$s.state"
        make_state "$s" "$chop" "$blob"
        for ((r = 0; r < runs; ++r)); do
            bench_cpu[$state,$s]=$(append "${bench_cpu[$state,$s]:-}" "$(bench_window "$s" "$name")")
            [ -z "${LOOP:-}" ] || loop_cpu[$state,$s]=$(append "${loop_cpu[$state,$s]:-}" "$(bench_window "$s" "$name" --probe-loop)")
            p=$("$Q" editor "$vst3" --audio --state "$blob" --script "$(probe_script "$state" "$s")" 2>/dev/null \
                | tee -a "$work/probe.log" | cpu_figure || true)
            probe_cpu[$state,$s]=$(append "${probe_cpu[$state,$s]:-}" "$p")
        done
        printf '%-10s %5s  bench %-16s with its loop %-16s probe %s\n' "$state" "$s" "${bench_cpu[$state,$s]}" \
            "${loop_cpu[$state,$s]:-}" "${probe_cpu[$state,$s]}"
    done
done

# The sweep's own cost, at each size: a sweep that never moves the pointer against the pointer at rest.
declare -A sweep_self
any_hand=0
for state in "${states[@]}"; do [ -z "${hand[$state]:-}" ] || any_hand=1; done
if [ "$any_hand" = 1 ]; then
    for s in $scales; do
        blob="$work/main-$s.state"
        [ -e "$blob" ] || make_state "$s" 0 "$blob"
        for ((r = 0; r < runs; ++r)); do
            for m in "cpu 6000" "sweep $(at "$s" 450 200) $(at "$s" 450 200) 6000"; do
                p=$("$Q" editor "$vst3" --audio --state "$blob" --script "wait 2500; click $(at "$s" 450 200); wait 4500; $m" \
                    2>/dev/null | cpu_figure || true)
                sweep_self[$s]=$(append "${sweep_self[$s]:-}" "$p")
            done
        done
        echo "the probe's sweep by itself at $s: pointer resting / sweeping one point: ${sweep_self[$s]}"
    done
fi

echo
echo "| page open | size | bench cpu % / ms per paint | bench, probe's loop | probe cpu % | harness cpu ms/frame (scale 1) |"
echo "|---|---|---|---|---|---|"
for state in "${states[@]}"; do
    for s in $scales; do
        pct=$(awk -v s="$s" 'BEGIN { printf "%d %%", s * 100 + 0.5 }')
        echo "| $state | $pct | ${bench_cpu[$state,$s]} | ${loop_cpu[$state,$s]:-} | ${probe_cpu[$state,$s]} | ${harness[$state]} |"
    done
done

# To profile a state, attach to the bench once its stderr says "measuring", e.g.
#     quarnelle-editor-bench --window --scales 1.5 --seconds 12 "main idle" 2> err & pid=$!  (with DISPLAY set)
#     until grep -q measuring err; do sleep 0.5; done; perf record -F 1999 -t $pid -- sleep 9
