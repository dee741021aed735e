# Sourced by the tools that drive Quarnelle in Ardour 7: a HOME where Ardour skips its first-run wizard
# and starts on the dummy backend by itself, and a session of one audio track carrying the plug-in.

# ardour_write_config HOME: Ardour's settings under that HOME.
ardour_write_config() {
    local home=$1
    mkdir -p "$home/.config/ardour7"
    touch "$home/.config/ardour7/.a7"
    cat >"$home/.config/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF
}

# ardour_make_session WORK PLUGIN: scans the installed VST3 bundle (a copy: its files are dated back)
# and makes WORK/session/session.ardour headless with ardour7-lua (logs in WORK). Fails when the
# session has no Quarnelle.
ardour_make_session() {
    local work=$1 plugin=$2
    # Ardour finds VST3 plug-ins through its scanner's cache, which it trusts only when it is dated a
    # whole second later than the module; the scanner dates it to the second it ran in. A bundle copied
    # and scanned within one second (the scan takes ~0.2 s) would be left out: date the copy back.
    find "$plugin" -exec touch -h -d "@$(($(date +%s) - 5))" {} +
    LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q "$plugin" >"$work/scan.log" 2>&1
    cat >"$work/make-session.lua" <<EOF
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:start (false)
local s = create_session ("$work/session", "session", 48000)
local track = s:new_audio_track (2, 2, nil, 1, "Audio", -1, ARDOUR.TrackMode.Normal, true, false):front ()
local plugin = ARDOUR.LuaAPI.new_plugin (s, "Quarnelle", ARDOUR.PluginType.VST3, "")
assert (not plugin:isnil (), "Ardour does not know Quarnelle")
track:add_processor_by_index (plugin, 0, nil, true)
s:save_state ("", false, false, false, false, false)
close_session ()
EOF
    ardour7-lua "$work/make-session.lua" >"$work/lua.log" 2>&1
    grep -q 'type="vst3"' "$work/session/session.ardour" && return 0
    # Ardour's verdict on the bundle: 0 listed, 1 no cache, 2 a cache no later than the module, others
    # a failed, timed-out or blacklisted scan (the scanner's own words are in WORK/scan.log).
    echo "the session has no Quarnelle; Ardour's scan log says:" \
        "$(grep -o 'type="VST3"[^>]*scan-result="[0-9]*"' "$HOME/.config/ardour7/plugin_metadata/scan_log" 2>/dev/null)" >&2
    return 1
}

# ardour_start WORK LOG: starts Ardour on WORK's session (its output to LOG), waits for its main window
# past the dialog that the session's engine device differs from the GUI's, and shows the mixer. Sets
# ardour_pid (also when it fails, for the caller to end) and ardour_main.
ardour_start() {
    local work=$1 log=$2
    ardour -n -a "$work/session/session.ardour" >"$log" 2>&1 &
    ardour_pid=$!
    ardour_main=""
    for _ in $(seq 120); do
        kill -0 "$ardour_pid" 2>/dev/null || { echo "Ardour exited while starting; see $log" >&2; return 1; }
        ardour_main=$(xdotool search --onlyvisible --name '^\*?session - Ardour$' 2>/dev/null | head -1 || true)
        [ -n "$ardour_main" ] && break
        xdotool search --onlyvisible --name '^$' >/dev/null 2>&1 && xdotool key Return
        sleep 0.5
    done
    [ -n "$ardour_main" ] || { echo "Ardour's window never came up; see $log" >&2; return 1; }
    sleep 2
    xdotool windowactivate --sync "$ardour_main"
    xdotool key alt+m
    sleep 2
}
