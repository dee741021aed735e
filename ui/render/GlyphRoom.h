#pragma once

// JUCE's software renderer keeps the edge tables of the glyphs it fills in one cache of 120 for all its
// callers, and grows it only when most look-ups miss. A window that draws a few more distinct glyphs
// than that in one paint (the mood page repainted round its pad) meets each one evicted by the time it
// comes round again, and makes every table afresh. Leaves room for at least `glyphs` in that cache; what
// is drawn does not change, only whether its tables are made again.
void makeRoomForGlyphs (int glyphs);
