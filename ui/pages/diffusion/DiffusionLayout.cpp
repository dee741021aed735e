/*
 * Divides the page into a header above two rows of two sections, then fits the controls inside
 * them. The outer rectangles come first because the later blocks measure from them; in the freeze
 * section the strips hang off the button, which hangs off the capture display. Some widths are
 * measured from label text, so changing a font or label moves its neighbours too.
 */
#include "ui/pages/diffusion/DiffusionLayout.h"

#include "ui/pages/diffusion/DiffusionFonts.h"

namespace
{
// Insets by 0.8 of the margin on each side; a section too small for that ends up with zero size,
// not a negative one.
juce::Rectangle<float> innerOf (juce::Rectangle<float> r, float m)
{
    return { r.getX() + 0.8f * m, r.getY() + 0.8f * m, juce::jmax (r.getWidth() - 1.6f * m, 0.0f),
             juce::jmax (r.getHeight() - 1.6f * m, 0.0f) };
}
} // namespace

DiffusionFieldLayout computeDiffusionLayout (float W, float H)
{
    DiffusionFieldLayout L;
    const auto m = juce::jmax (8.0f, 0.012f * W);
    const auto hh = juce::jmax (22.0f, 0.048f * W);
    const auto lw = juce::jmax (150.0f, 0.3f * W);
    const auto top = hh + 2.0f * m;
    // The row shares of 0.45 and 0.55 each give up half a margin, which leaves one whole margin
    // between the rows. At 1000 x 600, m is 12 and avail 516, so the rows are 226.2 and 277.8
    // high.
    const auto avail = H - top - m;
    const auto topRowH = 0.45f * avail - 0.5f * m;
    const auto bottomRowH = 0.55f * avail - 0.5f * m;
    const auto rightW = W - 3.0f * m - lw;

    L.header = { m, m, W - 2.0f * m, hh };
    L.fadersSection = { m, top, lw, topRowH };
    L.fieldSection = { lw + 2.0f * m, top, rightW, topRowH };
    L.freezeSection = { m, top + topRowH + m, lw, bottomRowH };
    L.characterSection = { lw + 2.0f * m, top + topRowH + m, rightW, bottomRowH };

    {
        const auto I = innerOf (L.fieldSection, m);
        const auto t = juce::jmin (I.getHeight(), 6.0f);
        L.fieldDisplay = { I.getX(), I.getY() + t, I.getWidth(), I.getHeight() - t };
    }
    {
        const auto F = innerOf (L.fadersSection, m);
        const auto col = F.getWidth() / 6.0f;
        const auto tw = juce::jmax (4.0f, 0.18f * col);
        const auto t = juce::jmin (F.getHeight(), 6.0f);
        // Each track is centred in its sixth of the width, with 18 kept free above and below it.
        for (int k = 0; k < 6; ++k)
            L.faderTrack[(size_t) k] = { F.getX() + col * ((float) k + 0.5f) - tw / 2.0f, F.getY() + t + 18.0f, tw,
                                         F.getHeight() - t - 36.0f };
    }
    {
        const auto Z = innerOf (L.freezeSection, m);
        const auto t9 = juce::jmin (Z.getHeight(), 9.0f);
        const auto ch = juce::jlimit (60.0f, 170.0f, 0.4f * (Z.getHeight() - t9));
        L.captureDisplay = { Z.getX(), Z.getY() + t9, Z.getWidth(), ch };
        const auto bw = juce::jmin (160.0f, Z.getWidth() - 10.0f);
        L.freezeButton = { Z.getCentreX() - bw / 2.0f, L.captureDisplay.getBottom() + 8.0f, bw, 30.0f };

        const auto s0 = L.freezeButton.getY() + 30.0f + 14.0f;
        // The three strips share what the button leaves, each centred in a row of height pitch.
        const auto pitch = (Z.getBottom() - 8.0f - s0) / 3.0f;
        const auto font = makeDiffusionTightFont (11.5f);
        const auto labelW = juce::jmax (font.getStringWidthFloat ("LO-FI"), font.getStringWidthFloat ("RAIN"),
                                        font.getStringWidthFloat ("FIELD"));
        const auto sh = juce::jlimit (22.0f, 28.0f, pitch - 10.0f);
        const auto sx = Z.getX() + 4.0f + labelW + 8.0f;
        const auto sw = Z.getWidth() - 8.0f - (labelW + 8.0f);
        L.fieldStrip = { sx, s0 + pitch * 0.5f - sh / 2.0f, sw, sh };
        L.rainStrip = { sx, s0 + pitch * 1.5f - sh / 2.0f, sw, sh };
        L.lofiStrip = { sx, s0 + pitch * 2.5f - sh / 2.0f, sw, sh };
    }
    {
        const auto font = makeDiffusionTightFont (10.4f);
        const auto wR = font.getStringWidthFloat ("RANDOMIZE") + 18.0f;
        const auto wS = font.getStringWidthFloat ("RESET") + 18.0f;
        const auto wG = font.getStringWidthFloat ("GESTURE") + 18.0f + 14.0f;
        const auto by = L.header.getY() + 4.0f;
        const auto bh = L.header.getHeight() - 14.0f;
        // Laid out from the right: the 6 is the two gaps of 3 between the buttons.
        const auto xR = L.header.getRight() - 7.0f - (wR + wS + wG + 6.0f);
        L.randomizeButton = { xR, by, wR, bh };
        L.resetButton = { xR + wR + 3.0f, by, wS, bh };
        L.gestureButton = { xR + wR + 3.0f + wS + 3.0f, by, wG, bh };
        const auto px = L.header.getX() + 7.0f;
        L.presetBar = { px, by, juce::jlimit (140.0f, 430.0f, xR - 28.0f - px), bh };
    }
    {
        const auto C = innerOf (L.characterSection, m);
        const auto t = juce::jmin (C.getHeight(), 6.0f);
        const auto cTop = C.getY() + t;
        const auto cH = C.getHeight() - t;
        const auto g = cH - 78.0f;
        // The grit section sits on the bottom edge and the mode cards go above it. With C 610 wide
        // and cH 400, g is 322 but the width caps it at 200, so gh is 270, the section starts 130
        // below cTop and the cards are 120 high.
        const auto gh = (g < 70.0f ? 70.0f : juce::jmin (g, C.getWidth() / 3.05f)) + 70.0f;
        L.gritSection = { C.getX(), cTop + cH - gh, C.getWidth(), gh };
        const auto mh = juce::jmax (L.gritSection.getY() - 10.0f - cTop, 40.0f);
        const auto cw = (C.getWidth() - 20.0f) / 3.0f;
        for (int k = 0; k < 3; ++k)
            L.modeButton[(size_t) k] = { C.getX() + (float) k * (cw + 10.0f), cTop, cw, mh };
        L.gateDisplay = { C.getX() + 14.0f, L.gritSection.getY() + 13.0f, C.getWidth() - 28.0f, 50.0f };
    }
    return L;
}

juce::Rectangle<float> faderHitArea (juce::Rectangle<float> r)
{
    // Adds one and a half track widths on either side: an 8 wide track takes presses over 32.
    // Tracks are 0.18 of a column, so neighbouring areas stay apart.
    return { r.getX() - 1.5f * r.getWidth(), r.getY() - 4.0f, 4.0f * r.getWidth(), r.getHeight() + 8.0f };
}

juce::Rectangle<float> stripHitArea (juce::Rectangle<float> r)
{
    return { r.getX(), r.getY() - 2.0f, r.getWidth(), r.getHeight() + 4.0f };
}
