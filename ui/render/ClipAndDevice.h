#pragma once

// Where a Graphics lands on its image (its scale, offset and clip in device pixels, the clip's
// rectangles) and where a picture covers what lies beneath it. Reads a Graphics' state and an image's
// pixels; never draws, and never reaches the renderer's internals from outside this folder.
#include "ui/render/ClipRectangles.h"
#include "ui/render/DeviceView.h"
#include "ui/render/ImageCoverage.h"
