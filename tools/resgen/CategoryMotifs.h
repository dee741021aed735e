#pragma once

#include "Raster.h"

#include <functional>

namespace resgen
{
struct ArtPalette
{
    Rgb main, accent, deep;
};

// The neon figure of one category, drawn additively into `light` (1200 x 678) before the bloom.
using MotifPainter = std::function<void (Canvas& light, const ArtPalette& palette)>;

MotifPainter ambientMotif();
MotifPainter bassMotif();
MotifPainter driveMotif();
MotifPainter drumsMotif();
MotifPainter echoMotif();
MotifPainter guitarMotif();
MotifPainter harmonizerMotif();
MotifPainter keysMotif();
MotifPainter modulationMotif();
MotifPainter pitchMotif();
MotifPainter reverbMotif();
MotifPainter rhythmicMotif();
MotifPainter synthsMotif();
MotifPainter tapeEchoMotif();
MotifPainter vocalsMotif();
MotifPainter userMotif();

// A curve y = f(x) sampled every few pixels between x0 and x1.
std::vector<Vec2> traceCurve (float x0, float x1, const std::function<float (float)>& f, float step = 3.0f);

// Points on an ellipse from angle a0 to a1 (radians, clockwise from 3 o'clock on screen).
std::vector<Vec2> traceEllipse (Vec2 centre, float rx, float ry, float a0 = 0.0f, float a1 = 6.2831853f, int segments = 180);

// A neon tube: a wide coloured stroke with a thin, near-white core.
void neonStroke (Canvas& light, const std::vector<Vec2>& points, Rgb colour, float width, bool closed = false);
void neonLine (Canvas& light, Vec2 a, Vec2 b, Rgb colour, float width);
} // namespace resgen
