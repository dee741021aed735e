/*
 * Builds the gallery sheet of power, toggle, lock and action buttons, each frozen in a chosen
 * state. The helpers return a caption with a deferred builder; makeCellSheet runs the builders
 * later, once the sheet and its areas exist. Each builder places a widget and writes its state
 * fields directly, so no clicks or running timers are needed to reach a look. Chosen animated
 * states are also registered for the timing mode.
 */
#include "CellSheet.h"

#include "ui/kit/EngLockButton.h"
#include "ui/kit/HoloPowerButton.h"
#include "ui/kit/HoloToggleButton.h"
#include "ui/kit/RandomizeButton.h"

namespace
{
// The power button integrates its animation per paint; start it one frame before `time` so the sheet
// shows the state as it is at that time.
Cell power (const juce::String& caption, bool on, float time, float pulse, float flicker, bool compact = false)
{
    // Everything is captured by value, since the builder runs after this helper's arguments are
    // gone.
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& button = placeWidget<HoloPowerButton> (sheet, parent, area, 72, 72);
                 button.isOn = on;
                 // Set to its end value along with isOn, so the cell shows a settled button and
                 // not one partway through switching.
                 button.onAmount = on ? 1.0f : 0.0f;
                 button.pulse = pulse;
                 button.flicker = flicker;
                 button.compact = compact;
                 button.animationTime = time;
                 button.lastTime = time - 1.0f / 30.0f;
                 // Limits timing to the plain \"power: on\" cell at 0.3 s. The 1.6 s cell fails
                 // the last test, and the pulsing, flickering and compact ones fail the others.
                 if (on && pulse == 0.0f && flicker == 0.0f && ! compact && time < 1.0f)
                     timeAnimated (sheet, "power button", button);
             } };
}

Cell toggle (const juce::String& caption, bool on, int offStyle, float time, bool crt = false)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& button = placeWidget<HoloToggleButton> (sheet, parent, area, 96, 30, crt ? "OFF" : "FREE",
                                                               crt ? "CAPTURE" : "SYNC");
                 button.isOn = on;
                 // Going by the captions below, 0 is plain, 1 breathes, 2 glitches and 3 sweeps.
                 button.offStyle = offStyle;
                 button.animationTime = time;
                 button.getProperties().set ("moodCRT", crt);
                 if (crt)
                     button.accent = juce::Colour (0xff9ee4ff);
                 // The exact comparison works because the cells pass this same literal. It picks
                 // one moment of each look, leaving out the later times. A caption such as \"off,
                 // sweep\" is registered as \"toggle, off, sweep\", so that it makes sense outside
                 // the sheet.
                 if (time == 0.4f)
                     timeAnimated (sheet, caption.startsWith ("toggle") ? caption : "toggle, " + caption, button);
             } };
}

Cell lock (const juce::String& caption, bool locked, float time, bool hovered = false)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 // Both branches yield references, and the hovered type derives from the plain
                 // one, so the result is a base reference to the placed widget and nothing is
                 // copied.
                 auto& button = hovered ? placeWidget<Hovered<EngLockButton>> (sheet, parent, area, 22, 20)
                                        : placeWidget<EngLockButton> (sheet, parent, area, 22, 20);
                 button.locked = locked;
                 button.animationTime = time;
                 // The bypassed copy is made at time 0 and the hovered one is excluded, which
                 // leaves a single locked button to time.
                 if (locked && time == 0.5f && ! hovered)
                     timeAnimated (sheet, "engine lock, locked", button);
             } };
}

Cell action (const juce::String& caption, const juce::String& text, float flash, float enabledAmount = 1.0f,
             bool hovered = false)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& button = hovered ? placeWidget<Hovered<RandomizeButton>> (sheet, parent, area, 112, 28)
                                        : placeWidget<RandomizeButton> (sheet, parent, area, 112, 28);
                 button.caption = text;
                 button.flash = flash;
                 // Stays at 1 except in the last row's bypassed cell, which passes 0 to show the
                 // button disabled.
                 button.enabledAmount = enabledAmount;
             } };
}
} // namespace

std::unique_ptr<GallerySheet> makeButtonSheet()
{
    // Each row lists its normal cells first and then the one for the bypassed column, whose
    // caption gets \", bypassed\" added by makeCellSheet. The longest rows have seven cells, so
    // the bypassed column is the eighth, and shorter rows leave a gap before it. Cells are 136 by
    // 96 pixels, which has to hold the widest widget here, the 112 pixel action button, after the
    // margins that addCell takes off.
    return makeCellSheet (
        "Power, toggle, lock and action buttons", 136, 96,
        { { { power ("power: on", true, 0.3f, 0.0f, 0.0f), power ("power: on, t = 1.6 s", true, 1.6f, 0.0f, 0.0f),
              power ("power: just switched on", true, 0.3f, 1.0f, 0.0f),
              power ("power: flicker", true, 0.9f, 0.0f, 0.7f), power ("power: off", false, 0.3f, 0.0f, 0.0f),
              power ("power: compact", true, 0.3f, 0.0f, 0.0f, true),
              power ("compact, just switched on", true, 0.3f, 1.0f, 0.0f, true) },
            power ("power: on", true, 0.3f, 0.0f, 0.0f) },
          { { toggle ("toggle: on", true, 0, 0.4f), toggle ("toggle: on, t = 1.3 s", true, 0, 1.3f),
              toggle ("toggle: off, plain", false, 0, 0.0f), toggle ("off, breathing", false, 1, 0.4f),
              toggle ("off, breathing, t = 2.7 s", false, 1, 2.7f), toggle ("off, sweep", false, 3, 0.4f) },
            toggle ("toggle: on", true, 0, 0.4f) },
          { { toggle ("off, sweep, t = 1.1 s", false, 3, 1.1f), toggle ("off, glitch", false, 2, 0.4f),
              toggle ("off, glitch, t = 0.84 s", false, 2, 0.84f), toggle ("CRT: on", true, 0, 0.4f, true),
              toggle ("CRT: on, t = 2.2 s", true, 0, 2.2f, true), toggle ("CRT: off", false, 2, 0.0f, true) },
            toggle ("off, breathing", false, 1, 0.4f) },
          { { lock ("engine lock: open", false, 0.0f), lock ("engine lock: locked", true, 0.5f),
              lock ("locked, t = 1.6 s", true, 1.6f), action ("action: RANDOM", "RANDOM", 0.0f),
              action ("action: RESET", "RESET", 0.0f), action ("action: SETTINGS", "SETTINGS", 0.0f) },
            lock ("engine lock: locked", true, 0.0f) },
          { { action ("RANDOM, just pressed", "RANDOM", 1.0f), action ("RANDOM, flash fading", "RANDOM", 0.35f),
              action ("lower-case \"reset\"", "reset", 0.0f), action ("RANDOM, hovered", "RANDOM", 0.0f, 1.0f, true),
              action ("SETTINGS, hovered", "SETTINGS", 0.0f, 1.0f, true), lock ("lock: open, hovered", false, 0.0f, true),
              lock ("lock: locked, hovered", true, 0.5f, true) },
            action ("action: RANDOM", "RANDOM", 0.0f, 0.0f) } });
}
