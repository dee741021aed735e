#pragma once

// Images made once and kept while what they show stands still: knob and panel-frame layers, tinted
// layers and their masks, rescaled images, the page backdrop's key, the sky's star dots, the images
// decoded from built-in assets, and where a kept radial glow's pixels fall in its gradient; and texts
// laid out once. The caches are for the message thread only: a worker never touches one (it is handed
// copies).
#include "ui/render/AccentTintMask.h"
#include "ui/render/DecodedImages.h"
#include "ui/render/GlyphRoom.h"
#include "ui/render/KeptRadialFill.h"
#include "ui/render/KeptTextLayouts.h"
#include "ui/render/KnobLayerCache.h"
#include "ui/render/PageBackdropKept.h"
#include "ui/render/PanelFrameLayerCache.h"
#include "ui/render/ScaledImageCache.h"
#include "ui/render/StarSprites.h"
#include "ui/render/TintedLayerCache.h"
