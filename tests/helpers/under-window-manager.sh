#!/usr/bin/env bash
# Runs a command on the display it is given with openbox managing its windows, as on a desktop: the
# window manager moves the keyboard focus as a press starts and as menus open and close, which a bare
# X server never does. The tests that need it fail when it is not there.
set -u
export QUARNELLE_EXPECT_WINDOW_MANAGER=1
if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null' EXIT
    # openbox names itself on the root window once it manages the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
"$@"
