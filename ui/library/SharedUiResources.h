#pragma once

class GlassPopupLookAndFeel;

// The one glass look-and-feel of the preset menus and the save dialog, made on first use. Menus and
// dialogs hold only JUCE's weak reference to it.
GlassPopupLookAndFeel& getGlassPopupLookAndFeel();

// Releases what every editor shares: saves and drops the settings file, deletes the glass
// look-and-feel (dismissing any preset menu still open), drops the theme typefaces and empties the
// image cache. The last editor calls it once its children are gone, so no child still uses the
// look-and-feel. Safe to call again; everything is made anew on next use.
void releaseSharedUiResources();
