/*
 * Paints one fader from back to front, and the frame and texts of a titled section. The fader's
 * caption, not its index, chooses the moving picture inside the track, while the index sets its
 * brightness and its breathing phase. Motion comes from the page's clock, level and transient
 * pulse, which are read here and never changed. A section is drawn in two passes that share the
 * fonts and box helpers below: the frame first, then the texts on the dark boxes it leaves.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "ui/pages/diffusion/DiffusionFonts.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

#include <cmath>

void DiffusionFieldUI::drawDiffusionFader (juce::Graphics& g, juce::Rectangle<float> r, float v, const juce::String& caption,
                                           int i)
{
    const auto accentC = getAccentColour();
    const auto bright = accentC.interpolatedWith (juce::Colours::white, 0.7f);
    const auto dim = juce::Colour ((juce::uint8) (accentC.getRed() * 0.6896551f), (juce::uint8) (accentC.getGreen() * 0.6896551f),
                                   (juce::uint8) (accentC.getBlue() * 0.6896551f));
    const auto t = clock;
    const auto cx = r.getCentreX(), bottom = r.getBottom();
    // Faders brighten from left to right: index 0 gives 0.6, index 2 gives 0.76 and index 5 gives
    // 1. It scales the shadows, the column and the handle's highlights.
    const auto k = (float) juce::jlimit (0, 5, i) / 5.0f * 0.4f + 0.6f;
    const juce::Rectangle<float> T (cx - 0.75f * r.getWidth(), r.getY(), 1.5f * r.getWidth(), r.getHeight());
    const auto c = juce::jmin (1.5f * r.getWidth() * 0.4f, 3.5f);
    const auto fw = juce::jmax (1.5f * r.getWidth(), 5.0f), fx = cx - fw / 2.0f;
    // The filled part is measured up from the bottom: v = 0.25 on a 200 px fader gives fh = 50 and
    // ft 50 px above the bottom. Only fh is limited here; the pictures below also use v itself and
    // expect 0..1.
    const auto fh = juce::jlimit (0.0f, 1.0f, v) * r.getHeight(), ft = bottom - fh;
    const auto lw = juce::jmax (r.getWidth() / 0.18f, 30.0f);
    // There are five emitters for six faders, so fader 5 has none and rests at 0.5. The others
    // breathe between 0 and 1, each offset by its emitter's lastSpawn.
    const auto p = i < 5 ? std::sin ((t + emitters[(size_t) juce::jmax (0, i)].lastSpawn) * 2.5f) * 0.5f + 0.5f : 0.5f;
    const auto lower = caption.toLowerCase();
    // Some captions change while the hover key stays "damp" or "pre", so their lower-case form
    // would not match it; these pairs light the fader all the same.
    const bool active = hoverKey == lower || (hoverKey == "damp" && (caption == "DRAMA" || caption == "CHAOS"))
                        || (hoverKey == "pre" && (caption == "RATE" || caption == "REGEN"));
    const auto env = juce::jlimit (0.0f, 1.0f, level), pulse = juce::jlimit (0.0f, 1.0f, transientPulse);

    // The shadow falls to the left only, black at x0 and clear s px further out.
    const auto s = juce::jmax (3.6f * r.getWidth(), 12.0f), x0 = cx - juce::jmax (2.0f * r.getWidth(), 11.0f);
    g.setGradientFill ({ juce::Colours::black.withAlpha (k * 0.4f), x0, r.getCentreY(), juce::Colours::transparentBlack, x0 - s,
                         r.getCentreY(), false });
    g.fillRect (x0 - s, r.getY() - 8.0f, s, r.getHeight() + 16.0f);

    if (active)
        for (int n = 4; n >= 1; --n)
        {
            // Drawn from the widest ring in: 6 px out at alpha 0.04, down to 1.5 px out at 0.085.
            // The rings overlap, so the glow builds up towards the track.
            g.setColour (accentC.withAlpha ((1.0f - 0.15f * (float) n) * 0.1f));
            g.fillRoundedRectangle (T.expanded (1.5f * (float) n), (float) n);
        }
    g.setColour (accentC.withAlpha (active ? 0.3f : 0.18f));
    g.fillRoundedRectangle (T, c);

    {
        // The rounded clip holds for this block only; the column, handle and texts after it reach
        // outside the track and must not be cut.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (T, c);
        g.reduceClipRegion (clip);
        const auto depth = juce::jmax (r.getHeight() * 0.06f, 3.0f);
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.55f), 0, T.getY(), juce::Colours::transparentBlack, 0, T.getY() + depth, false });
        g.fillRect (T.withHeight (depth));
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.3f), T.getRight(), 0, juce::Colours::transparentBlack,
                             T.getRight() - T.getWidth() * 0.6f, 0, false });
        g.fillRect (T);

        g.setColour (accentC.withAlpha (0.5f));
        for (int j = 1; j <= 9; ++j)
            g.fillRect (T.getX(), r.getY() + (float) j / 10.0f * r.getHeight(), T.getWidth(), 0.3f);

        if (caption == "SHAPE")
        {
            // Higher values give thicker, closer bars: v = 0 makes them 2 px high every 10 px, v =
            // 1 makes them 5 px high every 6 px. The step stays well above zero, which both the
            // fmod and the loop below need.
            const auto bh = v * 3.0f + 2.0f, step = (1.0f - v) * 7.0f + 1.0f + bh;
            g.setColour (accentC.withAlpha (0.8f));
            // The phase grows with the clock, so the bars climb. When it wraps after one step,
            // each bar stands where the next one was, and no jump shows.
            for (auto y = bottom - std::fmod (9.0f * t, step); y > ft; y -= step)
                g.fillRect (fx, y - bh, fw, bh);
            if (v > 0.5f)
            {
                // The solid tint starts at alpha 0 when v passes 0.5 and reaches 0.45 at v = 1, so
                // it comes in without a jump.
                g.setColour (accentC.withAlpha ((v - 0.5f) * 0.9f));
                g.fillRect (fx, ft, fw, fh);
            }
        }
        else if (caption == "SIZE")
        {
            // This narrows the track's clip further, to the filled part, because the 48 px band
            // below is drawn past both its ends.
            g.reduceClipRegion (juce::Rectangle<float> (fx, ft, fw, fh).toNearestInt());
            g.setColour (accentC.withAlpha (0.5f));
            g.fillRect (fx, ft, fw, fh);
            // The band's centre runs from 24 px below the bottom to 24 px above the fill's top. It
            // is wholly outside the clip at both ends, so its return to the start is not seen.
            const auto y = bottom + 24.0f - std::fmod (0.4f * t, 1.0f) * (fh + 48.0f);
            // Both ends are the bright colour at alpha 0 rather than clear black, so the band
            // fades without darkening.
            juce::ColourGradient band (bright.withAlpha (0.0f), 0, y - 24.0f, bright.withAlpha (0.0f), 0, y + 24.0f, false);
            band.addColour (0.5, bright.withAlpha (0.35f));
            g.setGradientFill (band);
            g.fillRect (fx, y - 24.0f, fw, 48.0f);
        }
        else if (caption == "PRE")
        {
            g.setColour (accentC.withAlpha (0.35f));
            g.fillRect (fx, ft, fw, fh);
            g.setColour (bright.withAlpha (pulse * 0.6f + 0.35f));
            g.fillRect (fx, bottom - 2.5f, fw, 2.5f);
            // One cycle lasts two units of the clock. The dot waits for the share vp, then climbs
            // the fill in what is left: with v = 0.4 it starts at ph = 0.4 and is halfway up, q =
            // 0.5, at ph = 0.7. Limiting vp to 0.85 leaves some time to climb even at full value.
            const auto vp = juce::jlimit (0.05f, 0.85f, v), ph = std::fmod (0.5f * t, 1.0f);
            const auto q = (ph - vp) / juce::jmax (1.0f - vp, 0.05f);
            if (ph >= vp && q > 0.0f)
            {
                const auto y = bottom - q * fh, a = env * 0.75f + 0.25f;
                g.setGradientFill ({ accentC.withAlpha (a * 0.55f), 0, y, accentC.withAlpha (0.0f), 0, y + 22.0f, false });
                // The tail hangs 22 px below the dot, but is cut at the fader's bottom while the
                // dot is still near it.
                g.fillRect (fx, y, fw, juce::jmin (bottom - y, 22.0f));
                g.setColour (bright.withAlpha (a * 0.45f + 0.55f));
                g.fillEllipse (cx - 2.2f, y - 2.2f, 4.4f, 4.4f);
            }
        }
        else if (caption == "DECAY")
        {
            g.setColour (accentC.withAlpha (0.85f));
            g.fillRect (fx, ft, fw, fh);
            // The tail above the fill is 45% of v times the height, stopped at the fader's top. On
            // 200 px, v = 0.6 gives 54 px; v = 0.8 asks for 72 but has only 40. At v = 1 nothing
            // is left, and the test below skips the tail, which also keeps fmod from dividing by
            // zero.
            const auto top = juce::jmax (ft - r.getHeight() * v * 0.45f, r.getY()), d = ft - top;
            if (d > 1.0f)
            {
                g.setGradientFill ({ accentC.withAlpha (0.4f), 0, ft, accentC.withAlpha (0.0f), 0, top, false });
                g.fillRect (fx, top, fw, d);
                for (int j = 0; j < 4; ++j)
                {
                    const auto o = std::fmod (0.27f * (float) j * d + 20.0f * t, d);
                    // A line's alpha falls from 0.55 at the fill's edge to 0 at the tail's top, so
                    // it has faded out by the time it wraps back down.
                    g.setColour (bright.withAlpha (juce::jlimit (0.0f, 0.55f, (ft - o - top) * 0.55f / d)));
                    g.fillRect (fx, ft - o, fw, 1.5f);
                }
            }
        }
        else if (caption == "MIX")
        {
            g.setGradientFill ({ dim.withAlpha (0.65f), 0, bottom, accentC.withAlpha (0.95f), 0, ft, false });
            g.fillRect (fx, ft, fw, fh);
            g.setColour (bright.withAlpha (p * 0.3f + 0.3f));
            g.fillRect (fx, ft, fw, 1.6f);
        }
        else if (fh > 0.0f)
        {
            // An empty fader skips this branch, as the gradient's two ends would then be the same
            // point.
            juce::ColourGradient grad (bright.withAlpha (0.9f), 0, bottom, juce::Colour (0xff1e0f2d).withAlpha (0.92f), 0, ft, false);
            // The accent stop sits at 1 - v of the way up the fill, so v = 0.3 puts it at 0.7. The
            // limits keep it between the two end colours.
            grad.addColour (juce::jlimit (0.05, 0.95, 1.0 - (double) v), accentC.withAlpha (0.7f));
            g.setGradientFill (grad);
            g.fillRect (fx, ft, fw, fh);
        }
    }

    const auto w6 = juce::jmax (1.5f * r.getWidth(), 6.0f);
    if (fh > 1.0f)
    {
        // The glow is at most 15 px wider than the column and never over 80% of the label width.
        // For a 5 px fader the column is 7.5 px and the widest glow 22.5.
        const auto wmax = juce::jmin (lw * 0.8f, w6 + 15.0f);
        for (int n = 3; n >= 1; --n)
        {
            const auto sn = (float) n / 3.0f, gw = (wmax - w6) * sn + w6;
            const auto a = (1.0f - 0.5f * sn) * (p * 0.08f + 0.16f) * k;
            g.setGradientFill ({ accentC.withAlpha (a), 0, ft, accentC.withAlpha (a * 0.12f), 0, bottom, false });
            g.fillRoundedRectangle (cx - gw / 2.0f, ft, gw, fh, gw * 0.45f);
        }
        g.setGradientFill ({ bright.withAlpha (k * 0.9f), 0, ft, accentC.withAlpha (k * 0.3f), 0, bottom, false });
        g.fillRoundedRectangle (cx - w6 / 2.0f, ft, w6, fh, w6 * 0.4f);
    }

    // The handle is centred on the value line, so it sticks out 4.5 px past the fader's end at 0
    // and at 1.
    const auto hw = juce::jmax (4.0f * r.getWidth(), 20.0f), hx = cx - hw / 2.0f, hy = ft - 4.5f;
    const juce::Rectangle<float> handle (hx, hy, hw, 9.0f);
    for (int n = 5; n >= 1; --n)
    {
        // The halo's widest ring lies 8 px out at rest, and 19 px when both the breathing and the
        // level are at 1.
        const auto sn = (float) n / 5.0f, gg = (p * 5.0f + 8.0f + env * 6.0f) * sn;
        g.setColour (accentC.withAlpha (juce::jmax (0.0f, (0.2f - 0.13f * sn) * (p * 0.3f + 0.5f + env * 0.25f))));
        g.fillRoundedRectangle (handle.expanded (gg), 0.6f * gg);
    }
    for (int n = 3; n >= 1; --n)
    {
        const auto sn = (float) n / 3.0f, gg = 0.8f * sn;
        g.setColour (juce::Colours::black.withAlpha ((1.0f - 0.5f * sn) * (k * 0.16f + 0.32f)));
        // Each larger layer moves further left and down, up to 1.8 and 2.8 px, which keeps the
        // handle's shadow on the same side as the track's.
        g.fillRoundedRectangle (hx - 1.8f * sn - gg, hy + 2.8f * sn - gg, hw + 2.0f * gg, 9.0f + 2.0f * gg, 0.4f * gg + 3.0f);
    }
    {
        const auto dimmer = dim.withMultipliedBrightness (0.8f);
        juce::ColourGradient body (accentC.interpolatedWith (juce::Colours::white, k * 0.38f), 0, hy, dimmer, 0, hy + 9.0f, false);
        body.addColour (0.5, accentC);
        g.setGradientFill (body);
        g.fillRoundedRectangle (handle, 3.0f);
        // The edges are light at the top and right, dark at the bottom and left, as if lit from
        // the upper right. The lines stop 1.6 px short to leave the rounded corners free.
        const auto L = hx + 0.7f, R = L + juce::jmax (hw - 1.4f, 0.0f), Y0 = hy + 0.7f, Y1 = Y0 + 7.6f;
        g.setColour (juce::Colours::white.withAlpha (k * 0.62f));
        g.drawLine (L + 1.6f, Y0, R - 1.6f, Y0, 1.0f);
        g.drawLine (R, Y0 + 1.6f, R, Y1 - 1.6f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawLine (L + 1.6f, Y1, R - 1.6f, Y1, 1.0f);
        g.drawLine (L, Y0 + 1.6f, L, Y1 - 1.6f, 1.0f);
        for (int j = -1; j <= 1; ++j)
        {
            // Three grooves, centred 1.9, 4.5 and 7.1 px below the handle's top, each a dark line
            // under a light one.
            const auto y = hy + 4.5f + 2.6f * (float) j;
            g.setColour (juce::Colour (0xff050008).withAlpha (0.45f));
            g.fillRect (hx + 2.5f, y - 0.2f, hw - 5.0f, 0.9f);
            g.setColour (juce::Colours::white.withAlpha (k * 0.28f));
            g.fillRect (hx + 2.5f, y - 1.0f, hw - 5.0f, 0.7f);
        }
        const juce::Point<float> lamp (hx + 0.76f * hw, hy + 2.52f);
        g.setGradientFill ({ juce::Colours::white.withAlpha (k * 0.55f), lamp, juce::Colours::transparentWhite,
                             lamp.translated (4.95f, 0), true });
        g.fillEllipse (juce::Rectangle<float> (9.9f, 9.9f).withCentre (lamp));
    }

    // Shrinks a font to its room and never enlarges it: text 40 px wide in 30 px gets 0.75 of its
    // height. It divides only when the text is wider than the room, so an empty text is no
    // problem.
    auto fitted = [] (juce::Font f, float widest, float room) {
        if (widest > room)
            f.setHeight (f.getHeight() * juce::jlimit (0.1f, 10000.0f, room / widest));
        return f;
    };
    auto captionFont = makeDiffusionTightFont (9.2f);
    // The size comes from three fixed words rather than this caption, so faders of the same width
    // get captions of the same size. A longer caption ends in an ellipsis.
    const auto widest = juce::jmax (captionFont.getStringWidthFloat ("DAMP"), captionFont.getStringWidthFloat ("RATE"),
                                    captionFont.getStringWidthFloat ("SIZE"));
    g.setColour (accentC);
    g.setFont (fitted (captionFont, widest, juce::jmax (lw - 4.0f, 14.0f)));
    g.drawText (shortDiffusionCaption (caption), (int) (cx - (lw - 3.0f) / 2.0f - 4.0f), (int) (r.getY() - 17.0f), (int) (lw + 5.0f), 14,
                juce::Justification::centred, true);
    const auto valueText = DiffusionTexts::faderValueText (caption, v);
    auto valueFont = makeDiffusionTightFont (9.0f);
    // The value is measured by its own text, so its size may differ between faders.
    g.setFont (fitted (valueFont, valueFont.getStringWidthFloat (valueText), juce::jmax (lw + 1.0f, 14.0f)));
    g.drawText (valueText, (int) (cx - (lw - 3.0f) / 2.0f - 2.0f), (int) (bottom + 5.0f), (int) (lw + 1.0f), 12,
                juce::Justification::centred, true);
}

namespace
{
juce::Font sectionTitleFont() { return makeDiffusionSpacedFont (11.0f, true); }
juce::Font sectionNumberFont() { return makeDiffusionSpacedFont (10.0f, true); }

// Where a section's title breaks its outline, and the box its number sits in.
juce::Rectangle<float> sectionTitleNotch (juce::Rectangle<float> r, float titleWidth)
{
    // Straddles the top edge, 6.5 px to each side, with 5 px to spare at both ends of the title.
    return { r.getX() + 12.0f, r.getY() - 6.5f, titleWidth + 10.0f, 13.0f };
}

juce::Rectangle<float> sectionNumberBox (juce::Rectangle<float> r, const juce::String& number)
{
    // The box grows leftwards from 12 px inside the right edge: a number 14 px wide in a section
    // ending at x = 300 gets 22 px from x = 266.
    const auto nw = sectionNumberFont().getStringWidthFloat (number) + 8.0f;
    return { r.getRight() - 12.0f - nw, r.getY() - 6.0f, nw, 12.0f };
}
} // namespace

void DiffusionFieldUI::drawSectionFrame (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& title,
                                         const juce::String& number, juce::Colour accentC)
{
    // The cast picks the overload that counts alpha from 0 to 255, so 115 is about 0.45.
    g.setColour (accentC.withAlpha ((juce::uint8) 115));
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        // Grown by 1.5 px in both size and corner radius, so the clip follows the outline's curve.
        clip.addRoundedRectangle (r.expanded (1.5f), 4.5f);
        g.reduceClipRegion (clip);
        const auto x0 = r.getX() + 0.5f, y0 = r.getY() + 0.5f;
        const auto xr = x0 + juce::jmax (r.getWidth() - 1.0f, 0.0f), yb = y0 + juce::jmax (r.getHeight() - 1.0f, 0.0f);
        g.setColour (accentC.interpolatedWith (juce::Colours::white, 0.5f).withAlpha ((juce::uint8) 61));
        g.drawLine (x0 + 7.0f, y0, xr - 7.0f, y0, 1.2f);
        g.drawLine (xr, y0 + 7.0f, xr, yb - 7.0f, 1.2f);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 122));
        g.drawLine (x0 + 7.0f, y0 + 2.2f, xr - 7.0f, y0 + 2.2f, 1.5f);
        g.drawLine (xr - 2.2f, y0 + 7.0f, xr - 2.2f, yb - 7.0f, 1.5f);
    }
    if (title.isNotEmpty())
    {
        const auto tw = sectionTitleFont().getStringWidthFloat (title);
        const juce::Point<float> centre (r.getX() + 10.0f + (tw + 24.0f) / 2.0f, r.getY());
        g.setGradientFill ({ accentC.withAlpha ((juce::uint8) 56), centre, accentC.withAlpha (0.0f),
                             centre.translated (juce::jmax (24.0f, tw + 24.0f) * 0.55f, 0), true });
        g.fillRect (r.getX() + 10.0f, r.getY() - 12.0f, tw + 24.0f, 24.0f);
        g.setColour (juce::Colour (0xff050008));
        // Filled after the outline and the glow, since it has to cover both to open the gap for
        // the title.
        g.fillRect (sectionTitleNotch (r, tw));
    }
    if (number.isNotEmpty())
    {
        g.setColour (juce::Colour (0xff050008));
        g.fillRect (sectionNumberBox (r, number));
    }
}

// Must run after drawSectionFrame with the same rectangle, title and number: the boxes are worked
// out again from them, and a frame drawn later would cover the text.
void DiffusionFieldUI::drawSectionTexts (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& title,
                                         const juce::String& number, juce::Colour accentC)
{
    if (title.isNotEmpty())
    {
        const auto font = sectionTitleFont();
        g.setFont (font);
        g.setColour (accentC.interpolatedWith (juce::Colours::white, 0.55f));
        g.drawText (title, sectionTitleNotch (r, font.getStringWidthFloat (title)), juce::Justification::centred, true);
    }
    if (number.isNotEmpty())
    {
        g.setFont (sectionNumberFont());
        g.setColour (accentC.withAlpha ((juce::uint8) 153));
        g.drawText (number, sectionNumberBox (r, number), juce::Justification::centred, true);
    }
}
