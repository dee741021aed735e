#!/usr/bin/env bash
# Types into every place of Quarnelle's editor that takes keys, as a user does, in three real hosts
# under openbox on Xvfb, and counts how often each works. Not part of CI: it needs Debian's ardour,
# openbox, xdotool, Xvfb, ImageMagick and x11-utils (installed here when missing, as root), built
# artefacts, and for the third host the outside probe host (qnprobe, built beside the checkout).
#
#   bash tools/keyboard-desktop-check.sh [VST3 bundle] [standalone app] [runs]
#
# The bundle and the app default to the release build's; runs (of each case in each host) to 10.
# HOSTS="ardour standalone probe" and CASES="..." (names below) pick a part; QNPROBE names the probe
# (default ../probe-build/qnprobe_artefacts/Release/qnprobe); SERIAL=1 runs the hosts one after the
# other instead of side by side (each has a display of its own). Everything happens under a folder
# in /tmp (printed first) with a temporary HOME per host; it keeps the screenshots of every failed
# trial and of each case's first trial, and a log line per trial.
#
# Hosts: Ardour 7 (a session made headless with ardour7-lua on the dummy backend, one audio track
# carrying the plug-in; each trial opens the plug-in's window from the mixer strip and closes it with
# openbox's close button), the standalone app (started anew for each trial, so it opens on the main
# page), and the probe's `editor --wm --script` (a process and a HOME of its own per trial). All three
# get the same steps, in the probe's script words at the editor's 100 % coordinates: the probe runs
# them itself, for the other two xdotool does at the editor's place on the screen.
#
# How an outcome is judged (the trial's log line says which part failed). A trial whose editor never
# came up at 900 x 750 is tried again once (the log line says so).
# - a stored preset: the file's exact name in the host HOME's Documents/"Quarnelle Presets" (for
#   example Delay/"Summit [DELAY].qnpreset"); any other new file there is named in the log, so a
#   first letter lost on its way ("ummit") shows. The typed names start with S and hold an m.
# - a deleted preset: gone from there, and under its exact name in the HOME's desktop trash can
#   (which each HOME has).
# - the browser open or shut: the browser covers the editor with one flat colour, so in a screenshot
#   of the editor's 900 x 750 the commonest colour covers more than 20 % (about 35 % measured) and
#   under 10 % on the main page and on every engine page.
# - the main page: the delay card's orange at (600, 430) and the mood card's blue at (445, 430).
# - case browser-search: the search field pressed and "canyo" typed narrows the list to its one
#   factory match: text pixels in the list's first row and none in the rows below it, and the typed
#   letters bright in the field (the empty field's "search..." is dim).
# - case menu-then-click: the menu's "Add to Favorites" changes the row's star (pixels of the star
#   differ before and after), the next click loads the row it hits (the library's foot then names
#   "Glass Sixteenth": text pixels reach past where "Default" ends), and a move over another row
#   lights it (that row's pixels differ from the screenshot taken before the move).
# - no key reached Ardour: xev watches the keys that the plug-in window's GTK side gets (its top
#   level and the input-only focus proxy that GTK gives the X focus to); any key press there during a
#   trial reached Ardour, whatever Ardour then does with it (its mixer bindings ignore most letters
#   from a plug-in window, and a modified session shows any parameter change, so neither would do).
#   The setup checks that the watch sees a key typed before any press in the plug-in window.
# - in the standalone app and the probe the app is the only window, so only the stored name tells
#   whether a key went astray. Each move of the X focus and each step is logged (the trial's focus.txt).
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/ardour-session.sh

bundle=$(realpath -m "${1:-build/release/Quarnelle_artefacts/Release/VST3/Quarnelle.vst3}")
app=$(realpath -m "${2:-build/release/Quarnelle_artefacts/Release/Standalone/Quarnelle}")
runs=${3:-10}
hosts=${HOSTS:-ardour standalone probe}
all_cases="delay-save browser-rename browser-delete-escape browser-escape harmonic-save texture-save mood-save chop-save diffusion-save browser-save-current menu-then-click browser-search"
cases=${CASES:-$all_cases}
probe=$(realpath -m "${QNPROBE:-../probe-build/qnprobe_artefacts/Release/qnprobe}")

[ -d "$bundle" ] || { echo "no VST3 bundle at $bundle" >&2; exit 2; }
case " $hosts " in *" standalone "*) [ -x "$app" ] || { echo "no standalone app at $app" >&2; exit 2; } ;; esac
case " $hosts " in *" probe "*) [ -x "$probe" ] || { echo "no probe host at $probe (see its README to build it)" >&2; exit 2; } ;; esac

need=()
for tool in ardour7-lua:ardour openbox:openbox xdotool:xdotool Xvfb:xvfb xvfb-run:xvfb xauth:xauth \
            /usr/bin/import:imagemagick /usr/bin/compare:imagemagick xwininfo:x11-utils xdpyinfo:x11-utils; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
fi
# The real ImageMagick, past any stand-in earlier on the PATH.
convert=/usr/bin/convert compare=/usr/bin/compare import=/usr/bin/import identify=/usr/bin/identify

work=$(mktemp -d /tmp/quarnelle-keys-XXXXXX)
echo "working in $work"
started=$SECONDS

# ---------------------------------------------------------------------------------------------------
# The cases: steps in the probe's script words, one a line, at the editor's coordinates. "@" stands
# for the trial's folder. Each ends back on the main page, where the next trial starts.

focus_click="click 450 200
wait 600"
# The delay page, then its preset library (the preset name's box).
delay_library="dblclick 600 400
wait 2500
click 340 123
wait 1200"
# The browser from the main page's preset name, then its "+ SAVE CURRENT" form.
save_current() {
    printf '%s\n' "click 449 83" "wait 1500" "png @/browser.png" "click 100 700" "wait 900" "type $1" "wait 400" \
        "png @/form.png" "key Return" "wait 1200"
}
# An engine page's library save field: card, the library's opener, its SAVE.
library_save() {
    local card=$1 opener=$2 save=$3 name=$4 before=${5:-} after=${6:-}
    printf '%s\n' "$focus_click" "dblclick $card 400" "wait 2500"
    [ -n "$before" ] && printf '%s\n' "$before"
    printf '%s\n' "click $opener" "wait 1200" "png @/library.png" "click $save" "wait 900" "type $name" "wait 400" \
        "png @/typed.png" "key Return" "wait 1200" "png @/after.png"
    [ -n "$after" ] && printf '%s\n' "$after"
    printf '%s\n' "click 60 650" "wait 1800"
}

steps() {
    case $1 in
        delay-save) library_save 600 "340 123" "192 390" "Summit$sfx" ;;
        harmonic-save)
            # The engine starts switched off: the first press offers the key, which is taken.
            library_save 135 "465 93" "415 316" "Stamp$sfx" "click 450 360
wait 1200
click 450 608
wait 1200" ;;
        texture-save)
            # This library stays open through the page's closing and the window's: shut it
            # here, so that the next trial's press on the name opens it rather than shutting it.
            library_save 290 "330 122" "192 345" "Simmer$sfx" "" "click 330 122
wait 1000" ;;
        mood-save) library_save 445 "327 92" "180 315" "Samba$sfx" ;;
        chop-save) library_save 445 "327 92" "180 315" "Smash$sfx" "click 488 358
wait 1000" ;;
        diffusion-save) library_save 757 "320 85" "185 300" "Storm$sfx" ;;
        browser-save-current)
            printf '%s\n' "$focus_click"; save_current "Sumo$sfx"; printf '%s\n' "png @/after.png" "key Escape" "wait 1200" ;;
        browser-rename)
            # The saved preset is the user folder's only row: its ⋯ opens the menu at the pointer.
            printf '%s\n' "$focus_click"; save_current "Salmon$sfx"
            printf '%s\n' "click 500 140" "wait 800" "png @/menu.png" "click 540 151" "wait 900" "type Shimmer$sfx" "wait 400" \
                "png @/form2.png" "key Return" "wait 1200" "png @/after.png" "key Escape" "wait 1200" ;;
        browser-delete-escape)
            printf '%s\n' "$focus_click"; save_current "Smoke$sfx"
            printf '%s\n' "click 500 140" "wait 800" "png @/menu.png" "click 535 167" "wait 1200" "png @/deleted.png" \
                "key Escape" "wait 1200" "png @/after.png" ;;
        browser-search)
            # A press on the search field, then the letters of one factory preset's name: no name is
            # made per trial, so a lost first letter shows as a list that did not narrow. The search
            # looks in the folder shown, and Ardour's one plug-in keeps the USER folder an earlier case
            # saved into: the folder list is scrolled to its top and ALL pressed first.
            printf '%s\n' "$focus_click" "click 449 83" "wait 1500" "wheel 130 300 30" "wait 500" "click 52 111" "wait 700" \
                "png @/browser.png" "click 700 49" "wait 600" "type canyo" "wait 900" "png @/search.png" "key Escape" \
                "wait 1200" "png @/after.png" ;;
        browser-escape)
            # No press before: the window has just opened, as a user meets it.
            printf '%s\n' "click 449 83" "wait 1500" "png @/browser.png" "key Escape" "wait 1200" "png @/after.png" ;;
        menu-then-click)
            printf '%s\n' "$focus_click" "$delay_library" "png @/library.png" "rclick 312 242" "wait 900" "png @/menu.png" \
                "click 338 287" "wait 900" "png @/acted.png" "click 335 262" "wait 900" "png @/clicked.png" \
                "move 330 224" "wait 700" "png @/hover.png" "click 60 650" "wait 1800" ;;
    esac
}

# ---------------------------------------------------------------------------------------------------
# Judging from screenshots and files.

rgb() { "$convert" "$1" -crop "16x16+$2+$3" -format "%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]" info: 2>/dev/null; }
browser_shown() {
    [ -f "$1" ] || return 1
    local top
    top=$("$convert" "$1" -format %c histogram:info:- 2>/dev/null | sort -rn | head -1 | awk '{print $1 + 0}')
    [ "${top:-0}" -gt $((900 * 750 / 5)) ]
}
main_page() {
    [ -f "$1" ] || return 1
    local r g b R G B
    read -r r g b <<<"$(rgb "$1" 592 422)"
    read -r R G B <<<"$(rgb "$1" 437 422)"
    [ "${r:-0}" -gt 150 ] && [ $((r - b)) -gt 80 ] && [ "${B:-0}" -gt 180 ] && [ $((B - R)) -gt 100 ]
}
# Pixels that differ between two screenshots inside WxH+X+Y.
differing() { "$compare" -metric AE -fuzz 12% "$1[$3]" "$2[$3]" null: 2>&1 | awk 'NR == 1 {print int($1)}'; }
# Bright pixels inside WxH+X+Y.
bright() { "$convert" "$1[$2]" -colorspace gray -threshold 55% -format "%[fx:int(mean*w*h)]" info: 2>/dev/null; }

# Files under the preset folder that the trial made ("new") and that it removed ("gone").
new_files() { comm -13 "$1/base.txt" "$1/end.txt" | tr '\n' '|' | sed 's/|$//'; }
has_file() { grep -qxF "$2" "$1/end.txt"; }

# Prints the verdict's reason; returns 0 when the case worked.
judge() {
    local c=$1 d=$2
    local made
    made=$(new_files "$d")
    expect_file() {
        if has_file "$d" "$1"; then return 0; fi
        echo "no $1; new files: ${made:-none}"
        return 1
    }
    case $c in
        delay-save) expect_file "Delay/Summit$sfx [DELAY].qnpreset" ;;
        harmonic-save) expect_file "Harmonic/Stamp$sfx [HARMONIC].qnpreset" ;;
        texture-save) expect_file "Texture/Simmer$sfx [TEXTURE].qnpreset" ;;
        mood-save) expect_file "Mood/Samba$sfx [MOOD].qnpreset" ;;
        chop-save) expect_file "Chop/Smash$sfx [CHOP].qnpreset" ;;
        diffusion-save) expect_file "Diffusion/Storm$sfx [DIFFUSION].qnpreset" ;;
        browser-save-current) expect_file "User Presets/Sumo$sfx.qnpreset" ;;
        browser-rename)
            expect_file "User Presets/Shimmer$sfx.qnpreset" || return 1
            if has_file "$d" "User Presets/Salmon$sfx.qnpreset"; then echo "Salmon is still there"; return 1; fi ;;
        browser-delete-escape)
            if has_file "$d" "User Presets/Smoke$sfx.qnpreset"; then echo "the saved preset is still there"; return 1; fi
            grep -qxF "Smoke$sfx.qnpreset" "$d/trash.txt" || {
                echo "the trash holds $(tr '\n' '|' <"$d/trash.txt" | sed 's/|$//; s/^$/nothing/'), not Smoke$sfx.qnpreset (new files: ${made:-none})"
                return 1
            }
            browser_shown "$d/menu.png" || { echo "the browser was not shown at the row's menu"; return 1; }
            browser_shown "$d/deleted.png" || { echo "the browser shut with the deletion"; return 1; }
            browser_shown "$d/after.png" && { echo "Escape left the browser open"; return 1; }
            main_page "$d/after.png" || { echo "after Escape the main page is not shown"; return 1; } ;;
        browser-search)
            # "canyo" leaves the factory set's "Echo Canyon" alone: a narrowed list has text in its
            # first row and none below it (the full list about 5300 bright pixels there); the field
            # shows the typed letters brighter than its dim "search..." (none above the threshold).
            local field first rest
            browser_shown "$d/browser.png" || { echo "the press on the preset name did not open the browser"; return 1; }
            browser_shown "$d/search.png" || { echo "the browser was not open as the letters were typed"; return 1; }
            field=$(bright "$d/search.png" 220x22+600+38)
            first=$(bright "$d/search.png" 218x24+262+128)
            rest=$(bright "$d/search.png" 218x500+262+160)
            [ "${field:-0}" -gt 40 ] || { echo "the search field shows no typed letters ($field px)"; return 1; }
            [ "${first:-0}" -gt 100 ] && [ "${rest:-1}" -lt 50 ] ||
                { echo "the list did not narrow to one row (first row $first px, below it $rest px)"; return 1; }
            browser_shown "$d/after.png" && { echo "Escape left the browser open"; return 1; }
            main_page "$d/after.png" || { echo "after Escape the main page is not shown"; return 1; } ;;
        browser-escape)
            browser_shown "$d/browser.png" || { echo "the press on the preset name did not open the browser"; return 1; }
            browser_shown "$d/after.png" && { echo "Escape left the browser open"; return 1; }
            main_page "$d/after.png" || { echo "after Escape the main page is not shown"; return 1; } ;;
        menu-then-click)
            local star foot hover
            star=$(differing "$d/menu.png" "$d/acted.png" 18x18+434+233)
            [ "${star:-0}" -gt 20 ] || { echo "the menu's action did not change the row's star ($star px)"; return 1; }
            foot=$(bright "$d/clicked.png" 50x18+350+383)
            [ "${foot:-0}" -gt 25 ] || { echo "the click after the menu did not load the row it hit (foot $foot px)"; return 1; }
            hover=$(differing "$d/clicked.png" "$d/hover.png" 190x16+276+216)
            [ "${hover:-0}" -gt 300 ] || { echo "the hovered row did not light ($hover px)"; return 1; } ;;
    esac
}

# ---------------------------------------------------------------------------------------------------
# Hosts driven by xdotool: the same steps at the editor's place on the screen.

ox=0 oy=0
# The X focus (the window itself, not its top level), named where it is known.
focus_name() {
    local f
    f=$(xdotool getwindowfocus -f 2>/dev/null || echo 0)
    case $f in
        "${view:-x}") echo "$(printf '0x%x' "$f") the plug-in's view" ;;
        "${proxy:-x}") echo "$(printf '0x%x' "$f") the host's focus proxy" ;;
        "${window:-x}") echo "$(printf '0x%x' "$f") the host's window" ;;
        *) echo "$(printf '0x%x' "$f") in \"$(xdotool getwindowname "$(xdotool getwindowfocus 2>/dev/null)" 2>/dev/null)\"" ;;
    esac
}
stamp() { date +%s.%N | cut -c7-14; }
# Logs every move of the X focus during a trial, between the steps that play logs.
watch_focus() {
    local last="" now
    while :; do
        now=$(focus_name)
        [ "$now" != "$last" ] && echo "$(stamp) focus: $now" >>"$1/focus.txt"
        last=$now
        sleep 0.03
    done
}
play() {
    local d=$1 word a b rest
    while read -r word a b rest; do
        echo "$(stamp) step: $word $a $b" >>"$d/focus.txt"
        case $word in
            wait) sleep "$(awk -v ms="$a" 'BEGIN{print ms/1000}')" ;;
            move) xdotool mousemove $((ox + a)) $((oy + b)) ;;
            click) xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool click 1 ;;
            rclick) xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool click 3 ;;
            dblclick) xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool click --repeat 2 --delay 80 1 ;;
            # As the probe's: N notches, up when positive.
            wheel) xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05
                   if [ "${rest:-0}" -gt 0 ]; then xdotool click --repeat "$rest" --delay 20 4; else xdotool click --repeat "${rest#-}" --delay 20 5; fi ;;
            type) xdotool type --delay 40 "$a" ;;
            key) xdotool key "$a" ;;
            png) shoot "${a//@/$d}" ;;
        esac
    done
}

# The editor's 900 x 750 on the screen, with whatever lies over it (menus are windows of their own).
shoot() { "$import" -window root -crop "900x750+$ox+$oy" +repage "$1" 2>/dev/null; }

# Lists the preset folder's files, relative to it.
list_presets() { (cd "$1" 2>/dev/null && find . -type f -name '*.qnpreset' | sed 's|^\./||' | LC_ALL=C sort); }
# Removes what earlier trials left in the preset folder and the trash, against the first listing.
tidy_presets() {
    local root=$1 base=$2
    list_presets "$root" | comm -13 "$base" - | while read -r f; do rm -f "$root/$f"; done
    rm -rf "$HOME/.local/share/Trash/files"/* "$HOME/.local/share/Trash/info"/* 2>/dev/null || true
}

start_display() {
    local display=$1 log=$2
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$log/xvfb.log" 2>&1 &
    pids+=($!)
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox --sm-disable >"$log/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

# One trial on an xdotool host: the host's open_editor sets ox, oy; close_editor ends it.
xdo_trial() {
    local host=$1 c=$2 d=$3 root=$4 base=$5
    tidy_presets "$root" "$base"
    list_presets "$root" >"$d/base.txt"
    before_trial || { echo "host not ready"; return 1; }
    open_editor "$d" || { echo "the editor did not open"; return 2; }
    # A trial starts on the main page with the browser shut: the window paints it within a moment,
    # else what an earlier trial left open is shut (the browser by its close button, a page by a press
    # beside it).
    local tries
    for tries in 1 2 3 4 5 6 7 8; do
        shoot "$d/start.png"
        main_page "$d/start.png" && break
        if [ "$tries" -eq 4 ] || [ "$tries" -eq 6 ]; then
            if browser_shown "$d/start.png"; then play "$d" <<<"click 855 48"; else play "$d" <<<"click 60 650"; fi
        fi
        sleep 0.5
    done
    main_page "$d/start.png" || echo "note: the trial did not start on the main page" >>"$d/focus.txt"
    watch_focus "$d" &
    local watcher=$!
    steps "$c" | play "$d"
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null
    close_editor "$d"
    list_presets "$root" >"$d/end.txt"
    ls "$HOME/.local/share/Trash/files" >"$d/trash.txt" 2>/dev/null
    local verdict ok=0
    verdict=$(judge "$c" "$d") || ok=1
    local leak
    leak=$(after_trial "$d")
    if [ -n "$leak" ]; then verdict="${verdict:+$verdict; }$leak"; ok=1; fi
    echo "$verdict"
    return $ok
}

# --- Ardour 7 ---------------------------------------------------------------------------------------
ardour_setup() {
    local w=$1
    export HOME=$w/home
    mkdir -p "$HOME/.vst3" "$HOME/.config/ardour7" "$HOME/.local/share/Trash/files" "$HOME/.local/share/Trash/info"
    cp -r "$bundle" "$HOME/.vst3/"
    ardour_write_config "$HOME"
    start_display ":$((90 + RANDOM % 100))" "$w"
    ardour_make_session "$w" "$HOME/.vst3/$(basename "$bundle")" || return 1
    local started=0
    ardour_start "$w" "$w/ardour.log" || started=$?
    pids+=("$ardour_pid")
    [ "$started" = 0 ] || return 1
    main=$ardour_main
    # The plug-in's entry in the track's strip, measured on Debian's Ardour 7.3 at the size its window
    # takes on this screen.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    entry_x=$((X + 329)) entry_y=$((Y + 186))
    # The leak watch must see a key that Ardour's plug-in window gets: one typed before any press in it.
    local d=$w/calibration seen=no
    mkdir -p "$d"
    if open_editor "$d"; then
        xdotool key m
        sleep 0.5
        [ "$(host_keys "$d")" = m ] && seen=yes
        close_editor "$d"
    fi
    echo "Ardour's leak watch sees a key typed into the plug-in window before any press in it: $seen"
    [ "$seen" = yes ]
}
plugin_window() { xdotool search --onlyvisible --name 'Quarnelle \(by SORBRIDGE\)' 2>/dev/null | head -1 || true; }
ardour_before() { kill -0 "$ardour_pid" 2>/dev/null; }
# Where the X server puts a window's top left corner on the screen.
corner() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'; }
ardour_open() {
    local d=$1
    window=""
    for _ in 1 2; do
        xdotool mousemove "$entry_x" "$entry_y" click --repeat 2 --delay 60 1
        for _ in $(seq 100); do
            window=$(plugin_window)
            [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] && break
    done
    [ -n "$window" ] || return 1
    # The plug-in's own X window is the innermost 900 x 750 one; GTK's keys go to its focus proxy (an
    # input-only 1 x 1 child at -1, -1) or to the window itself, so keys seen there reached Ardour.
    view="" proxy=""
    for _ in $(seq 60); do
        view=$(xwininfo -tree -id "$window" 2>/dev/null | awk '/ 900x750\+/ {id = $1} END {print id}')
        [ -n "$view" ] && break
        sleep 0.05
    done
    [ -n "$view" ] || return 1
    view=$((view))
    proxy=$(($(xwininfo -tree -id "$window" | awk '/ 1x1\+-1\+-1 / {print $1; exit}')))
    xev -id "$window" -event keyboard >"$d/ardour-window-keys.txt" 2>&1 &
    watchers=($!)
    [ "$proxy" -ne 0 ] && { xev -id "$proxy" -event keyboard >"$d/ardour-proxy-keys.txt" 2>&1 & watchers+=($!); }
    # openbox places the window after it maps: wait until its corner stays put.
    local last="" now
    for _ in $(seq 30); do
        sleep 0.25
        now=$(corner "$view")
        [ "$now" = "$last" ] && break
        last=$now
    done
    read -r ox oy <<<"$now"
    sleep 1
}
ardour_close() {
    [ -n "${window:-}" ] || return 0
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH - 11)) $((Y - 31)) click 1
    for _ in $(seq 100); do
        [ -z "$(plugin_window)" ] && break
        sleep 0.05
    done
    kill "${watchers[@]}" 2>/dev/null
    wait "${watchers[@]}" 2>/dev/null
    sleep 0.3
}
# The keys that Ardour's windows got, by name.
host_keys() {
    cat "$1"/ardour-*-keys.txt 2>/dev/null |
        awk '/^KeyPress event/ {p = 1; next} p && /keysym/ {sub(/.*keysym 0x[0-9a-f]*, /, ""); sub(/\).*/, ""); printf "%s%s", sep, $0; sep = " "; p = 0}'
}
ardour_after() {
    if ! kill -0 "$ardour_pid" 2>/dev/null; then echo "Ardour exited"; return; fi
    local keys
    keys=$(host_keys "$1")
    [ -n "$keys" ] && echo "Ardour got typed keys: $keys"
}

# --- the standalone app ---------------------------------------------------------------------------
standalone_setup() {
    local w=$1
    export HOME=$w/home
    mkdir -p "$HOME/.local/share/Trash/files" "$HOME/.local/share/Trash/info"
    start_display ":$((200 + RANDOM % 100))" "$w"
}
standalone_before() { return 0; }
standalone_open() {
    local d=$1
    "$app" >>"$d/app.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Quarnelle$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || return 1
    view=$window
    sleep 2.5
    # The editor fills the window's foot inside a one-pixel border, under the title and notice bars.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local border=$(((WIDTH - 900) / 2))
    ox=$((X + border)) oy=$((Y + HEIGHT - border - 750))
}
standalone_close() {
    # Ended without saving its state, so that the next start opens on the main page.
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    sleep 0.3
}
standalone_after() { kill -0 "$app_pid" 2>/dev/null && echo "the app did not end"; return 0; }

# --- the probe host -------------------------------------------------------------------------------
probe_trial() {
    local c=$1 d=$2
    local script
    script=$(printf '%s\n' "wait 1500" "png @/start.png"; steps "$c")
    script=${script//@/$d}
    script=${script//$'\n'/; }
    "$probe" editor "$bundle" --wm --keep-home --script "$script" >"$d/probe.txt" 2>"$d/probe.err"
    local home
    home=$(sed -n 's/^qnprobe: HOME=\(.*\) (kept)$/\1/p' "$d/probe.err" | head -1)
    [ -n "$home" ] && [ -d "$home" ] || { echo "the probe kept no HOME (see $d/probe.err)"; return 1; }
    local root="$home/Documents/Quarnelle Presets"
    # The factory set is the first listing: what is beyond it the trial made.
    (cd "$root" && find . -type f -name '*.qnpreset' -path './Quarnelle Presets/*' | sed 's|^\./||' | LC_ALL=C sort) >"$d/base.txt"
    list_presets "$root" >"$d/end.txt"
    ls "$home/.local/share/Trash/files" >"$d/trash.txt" 2>/dev/null
    rm -rf "$home"
    local size
    size=$("$identify" -format %wx%h "$d/start.png" 2>/dev/null)
    [ "$size" = 900x750 ] || { echo "the editor came up at ${size:-no size}"; return 2; }
    grep -q '^result: PASS' "$d/probe.txt" || { echo "the probe failed: $(grep '^result' "$d/probe.txt")"; return 1; }
    judge "$c" "$d"
}

# ---------------------------------------------------------------------------------------------------

# Letters for a trial's number (1 a, 2 b, ... 27 ba): names stay words a field takes.
trial_letters() {
    local n=$(($1 - 1)) out=""
    while :; do
        out=$(printf "\\$(printf '%03o' $((97 + n % 26)))")$out
        n=$((n / 26))
        [ "$n" -gt 0 ] || break
    done
    echo "$out"
}

run_host() {
    local host=$1 w=$work/$host
    mkdir -p "$w"
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null' EXIT
    local root base
    case $host in
        ardour)
            before_trial() { ardour_before; }; open_editor() { ardour_open "$@"; }
            close_editor() { ardour_close "$@"; }; after_trial() { ardour_after "$@"; }
            ardour_setup "$w" || { echo "$host: setup failed" >"$w/setup-failed"; return 1; } ;;
        standalone)
            standalone_setup "$w"
            before_trial() { standalone_before; }; open_editor() { standalone_open "$@"; }
            close_editor() { standalone_close "$@"; }; after_trial() { standalone_after "$@"; }
            # A first start installs the factory set.
            mkdir -p "$w/first" && open_editor "$w/first" && close_editor "$w/first" ;;
    esac
    if [ "$host" != probe ]; then
        root="$HOME/Documents/Quarnelle Presets"
        base=$w/base.txt
        list_presets "$root" >"$base"
    fi
    for c in $cases; do
        for k in $(seq "$runs"); do
            local d=$w/$c/$k verdict ok t0=$SECONDS
            mkdir -p "$d"
            # A name of its own per trial: a plug-in that lives on between trials may remember the last.
            sfx=$(trial_letters "$k")
            # A trial whose editor never came up is the host's stumble, not the plug-in's: tried again once.
            local again=""
            for attempt in 1 2; do
                if [ "$host" = probe ]; then verdict=$(probe_trial "$c" "$d"); ok=$?
                else verdict=$(xdo_trial "$host" "$c" "$d" "$root" "$base"); ok=$?; fi
                [ $ok -eq 2 ] && [ "$attempt" -eq 1 ] || break
                again="(again: first $verdict) "
                mv "$d" "$d-stumbled" && mkdir -p "$d"
            done
            verdict="$again$verdict"
            local outcome=worked
            [ $ok -eq 0 ] || outcome=FAILED
            printf '%s %s %s %s %ss %s\n' "$host" "$c" "$k" "$outcome" $((SECONDS - t0)) "$verdict" >>"$work/trials.txt"
            # Screenshots are kept for failures and for each case's first trial.
            [ $ok -ne 0 ] || [ "$k" -eq 1 ] || rm -f "$d"/*.png
        done
    done
    echo "$host done in $((SECONDS - started)) s" >>"$work/hosts.txt"
}

: >"$work/trials.txt"
for host in $hosts; do
    if [ "${SERIAL:-0}" = 1 ]; then
        (run_host "$host") >"$work/$host.log" 2>&1
    else
        (run_host "$host") >"$work/$host.log" 2>&1 &
    fi
done
wait

for host in $hosts; do
    [ -f "$work/$host/setup-failed" ] && echo "$host: setup failed; see $work/$host.log"
    grep -h "leak watch" "$work/$host.log" 2>/dev/null
done
printf '\n%-24s' case
for host in $hosts; do printf '%12s' "$host"; done
echo
failed=0
for c in $cases; do
    printf '%-24s' "$c"
    for host in $hosts; do
        tried=$(awk -v h="$host" -v c="$c" '$1 == h && $2 == c' "$work/trials.txt" | wc -l)
        worked=$(awk -v h="$host" -v c="$c" '$1 == h && $2 == c && $4 == "worked"' "$work/trials.txt" | wc -l)
        [ "$worked" -eq "$tried" ] && [ "$tried" -gt 0 ] || failed=1
        printf '%12s' "$worked/$tried"
    done
    echo
done
echo
grep ' FAILED ' "$work/trials.txt" | head -40
echo "every trial: $work/trials.txt; screenshots under $work/<host>/<case>/<trial>"
echo "run took $((SECONDS - started)) s"
[ "$failed" -eq 0 ]
