/*
 * Turns mouse positions, wheel steps and parameter readings of a w x h module into plain numbers,
 * and keeps no state. A press goes through controlAt first, and the Control it yields then picks
 * the parameter and formula in dragValues; wheelStep takes a Control in the same way. The pixel
 * insets here have to agree with those used in painting, or the drawn cursor drifts away from the
 * mouse.
 */
#include "ui/pages/mood/ChopVoiceMath.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace chop_voice
{
namespace
{
float voiceUnit (float v)
{
    return juce::jlimit (0.0f, 1.0f, v);
}

// Guards a span that a narrow or short module makes zero or negative.
float voiceSpan (int v)
{
    return (float) juce::jmax (1, v);
}
} // namespace

Control controlAt (int x, int y, int h)
{
    // These two splits take every point, even one outside the module, so none is not a possible
    // result.
    if (x <= 108)
        return y >= 30 ? sweep : grain;
    return y <= h - 18 ? pad : blend;
}

std::vector<const char*> parametersOf (Control c)
{
    switch (c)
    {
        case sweep: return { ParamID::chopDepth };
        case grain: return { ParamID::chopGrain };
        case pad: return { ParamID::chopTexture, ParamID::chopSpray };
        case blend: return { ParamID::chopBlend };
        case none: break;
    }
    return {};
}

std::vector<PlainValue> dragValues (Control c, int x, int y, int w, int h)
{
    // The track runs from x = 120 to w - 8: at w = 328, x = 220 gives 0.5, hence a texture of 47.5
    // or a blend of 50.
    const auto across = voiceUnit ((float) (x - 120) / voiceSpan (w - 128));
    switch (c)
    {
        // Up means more: y = 44 gives 100 and y = h - 8 gives 0.
        case sweep: return { { ParamID::chopDepth, 100.0f * voiceUnit (1.0f - (float) (y - 44) / voiceSpan (h - 52)) } };
        case grain: return { { ParamID::chopGrain, 100.0f * voiceUnit ((float) (x - 8) / 88.0f) } };
        case pad:
            return { { ParamID::chopTexture, 15.0f + 65.0f * across },
                     { ParamID::chopSpray, 100.0f * voiceUnit (1.0f - (float) (y - 14) / voiceSpan (h - 38)) } };
        case blend: return { { ParamID::chopBlend, 100.0f * across } };
        case none: break;
    }
    return {};
}

PlainValue wheelStep (Control c, bool shift, int direction)
{
    const auto d = (float) direction;
    switch (c)
    {
        case sweep: return { ParamID::chopDepth, 4.0f * d };
        case grain: return { ParamID::chopGrain, 4.0f * d };
        case pad: return shift ? PlainValue { ParamID::chopTexture, 3.0f * d } : PlainValue { ParamID::chopSpray, 4.0f * d };
        case blend: return { ParamID::chopBlend, 4.0f * d };
        case none: break;
    }
    // The null id makes stepParameter return without writing.
    return { nullptr, 0.0f };
}

const char* tooltipOf (Control c)
{
    switch (c)
    {
        case sweep: return "SWEEP - Volume contour across each slice. Drag up and down to set how far it dips.";
        case grain: return "GRAIN - Chance a slice turns into a grain cloud instead of playing straight. Drag left and right.";
        case pad: return "FX PAD - Drag to morph the collage: left and right sets the texture, up and down the spray.";
        case blend: return "FX BLEND - How much of the collage is mixed in. Drag the bar left and right.";
        case none: break;
    }
    return "";
}

int litGrainCells (float grain)
{
    // A grain of 50 gives 3.5 and lights 4 cells; a grain of 7 gives 0.49 and lights none.
    return (int) std::nearbyint (grain / 100.0f * 7.0f);
}
int scatterCount (float s)
{
    // The cut to int gives 13 for 0.5 and reaches 17 at s = 1 alone.
    return 9 + (int) (8.0f * voiceUnit (s));
}
} // namespace chop_voice
