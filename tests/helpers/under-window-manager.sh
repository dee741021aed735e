#!/usr/bin/env bash
# Runs a command on the display it is given with openbox managing its windows, as on a desktop: the
# window manager moves the keyboard focus as a press starts and as menus open and close, which a bare
# X server never does. The tests that need it fail when it is not there.
set -u
export QUARNELLE_EXPECT_WINDOW_MANAGER=1
if command -v openbox >/dev/null; then
    log=$(mktemp /tmp/quarnelle-openbox-XXXXXX.log)
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null; rm -f "$log"' EXIT
    # openbox names itself on the root window once it manages the screen; a machine busy with other
    # tests may take a while to get it there.
    up=no
    for _ in $(seq 600); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            up=yes
            break
        fi
        kill -0 $wm 2>/dev/null || break
        sleep 0.05
    done
    if [ $up = no ]; then
        echo "under-window-manager.sh: openbox did not come up on $DISPLAY; its output:" >&2
        cat "$log" >&2
    fi
fi
"$@"
