#pragma once

// Layers laid over a window's pixels: translucent overlays, blends, lines, gradient stacks and fills
// that write the target's bytes with the renderer's own arithmetic, a card's face through its mask,
// the loops that put a flight's frame and a page's backdrop together, and a fading layer made from its
// two ends (to a level or so), still shapes kept as the renderer's tables while their colour changes,
// design-unit pictures resampled once onto a window's device pixels (to a level), and a widget's picture
// made in its device pixels and laid whole. Each other call draws what JUCE would draw, to the byte, or
// draws nothing and says so.
// Never touches a component, a parameter or the processor: only a Graphics, images and the values
// passed in.
#include "ui/render/ArgbBlend.h"
#include "ui/render/BoundedFill.h"
#include "ui/render/CardFaceLayer.h"
#include "ui/render/CoveredFill.h"
#include "ui/render/DeviceLaidImage.h"
#include "ui/render/DevicePictures.h"
#include "ui/render/FlightCompositing.h"
#include "ui/render/GradientStack.h"
#include "ui/render/ImageLerp.h"
#include "ui/render/KeptShape.h"
#include "ui/render/LineQuads.h"
#include "ui/render/PageBackdropPixels.h"
#include "ui/render/PixelQuads.h"
#include "ui/render/ShadeBytes.h"
#include "ui/render/ShadeOverlay.h"
