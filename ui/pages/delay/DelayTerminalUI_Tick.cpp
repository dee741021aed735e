#include "ui/pages/delay/DelayTerminalUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/pages/delay/DelayPageCover.h"
#include "ui/pages/delay/DelayRepaintPlan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

bool DelayTerminalUI::windowHasFocus() const
{
    // The editor's seam decides (a host window, or the harness); a page on its own follows its window.
    return isEditorWindowFocused (this);
}

void DelayTerminalUI::tick()
{
    if (! windowHasFocus())
    {
        focusGuard.unfocusedTick();
        // Nothing idles along without focus, but the page shows the processor's state and finishes
        // what has started moving (its tiles' first placement and glides, a flash, the library's slide),
        // so that it is never left half drawn.
        const auto shown = [this]
        {
            return std::make_tuple (bendMode, bendRange, bendRate, bendSnap, bendTiming, bendMix, chainOrder, stageBypass, stageLock,
                                    soloStage, buttonFlash, libraryOpenness, tileX, tileY, tilePositionsValid);
        };
        const auto before = shown();
        followStateAndMotion();
        if (shown() != before)
            repaint();
        // The pitch-bend section's veil eases with its paints, on or off as the section is.
        else if (std::abs ((bendMode != 0 ? 1.0f : 0.0f) - bendVeil) > 0.01f)
            repaint (delay_repaint::onPage (delay_repaint::bendReach, scale()));
        return;
    }
    focusGuard.focusedTick();

    pageClock += 0.032f;
    tipAge += 0.032f;
    tilePhase += 0.004f;
    if (tilePhase >= 1.0f)
        tilePhase -= 1.0f;

    duckingHistory[(size_t) (duckingWrites++ % 120)] = bindings.duckGain != nullptr ? bindings.duckGain->load() : 1.0f;
    bendHistory[(size_t) (bendWrites++ % 80)] = bindings.pitchBendDisplay != nullptr ? bindings.pitchBendDisplay->load() : 0.0f;

    followStateAndMotion();
    repaintMovedSections();
}

void DelayTerminalUI::followStateAndMotion()
{
    for (auto& flash : buttonFlash)
        if (flash > 0.0f)
            flash = juce::jmax (0.0f, flash - 0.12f);

    const float target = libraryOpen ? 1.0f : 0.0f;
    libraryOpenness += (target - libraryOpenness) * 0.33f;
    if (std::abs (target - libraryOpenness) < 0.01f)
        libraryOpenness = target;

    if (draggedTile < 0)
        adoptProcessorChain();
    layoutTiles();

    if (bindings.driftMode != nullptr)
    {
        const auto v = bindings.driftMode->getValue();
        bendMode = v < 0.25f ? 0 : (v < 0.75f ? 1 : 2);
    }
    if (bindings.driftRange != nullptr) bendRange = getDisplayValue (bindings.driftRange);
    if (bindings.driftRate != nullptr) bendRate = getDisplayValue (bindings.driftRate);
    if (bindings.driftGravity != nullptr) bendSnap = getDisplayValue (bindings.driftGravity);
    if (bindings.driftPilot != nullptr) bendTiming = getDisplayValue (bindings.driftPilot);
    if (bindings.driftStep1 != nullptr) bendMix = getDisplayValue (bindings.driftStep1);
}

void DelayTerminalUI::repaintMovedSections()
{
    // A dragged or gliding tile, a pressed button's flash, the library and a mode cross-fade move
    // fast: the whole page follows them.
    const bool modeFading = fadingMode >= 0 && editorAnimationTime (this) * 1000.0 - modeChangeMs < 300.0;
    const bool flashing = std::any_of (buttonFlash.begin(), buttonFlash.end(), [] (float f) { return f > 0.0f; });
    bool gliding = false;
    for (int k = 0; k < delay_chain::numSlots; ++k)
    {
        const auto b = (size_t) juce::jlimit (0, 5, chainOrder[(size_t) k]);
        const auto slot = delay_chain::slotRect (k).getPosition() * scale();
        gliding = gliding || std::abs (tileX[b] - slot.x) > 0.25f || std::abs (tileY[b] - slot.y) > 0.25f;
    }
    if (draggedTile >= 0 || libraryOpen || libraryOpenness > 0.0f || modeFading || flashing || gliding || ! tilePositionsValid)
    {
        repaint();
        return;
    }
    // Outside its screen nothing of the page moves: the rim and the editor's pixels under it stay.
    auto dirty = delay_repaint::dirtyArea (getLocalBounds(), scale(), repaintFrame++);
    dirty.clipTo (delay_cover::opaqueScreen (getWidth(), getHeight()));
    for (const auto& r : dirty)
        repaint (r);
}

// The processor's chain, bypass and locks win over the page's copies: a preset load or state restore
// must show, and the next user change must not write stale flags back.
void DelayTerminalUI::adoptProcessorChain()
{
    auto* p = bindings.processor;
    if (p == nullptr)
        return;

    chainOrder = delay_chain::namedBlocksFirst (p->delayChainOrder.load());

    std::array<bool, 6> bypass {};
    for (size_t b = 0; b < 6; ++b)
    {
        bypass[b] = p->delayStageBypass[b].load();
        stageLock[b] = delay_chain::blockCanLock ((int) b) && p->groupLocks[(size_t) delay_chain::lockGroupOfBlock ((int) b)].load();
    }
    if (bypass != stageBypass && soloStage >= 0)
    {
        // A solo leaves every other block bypassed; anything else means the state moved under it.
        for (size_t b = 0; b < 6; ++b)
            if (bypass[b] != ((int) b != soloStage))
            {
                soloStage = -1;
                break;
            }
    }
    stageBypass = bypass;
}

void DelayTerminalUI::layoutTiles()
{
    const float s = scale();
    auto preview = chainOrder;
    if (juce::isPositiveAndBelow (draggedTile, delay_chain::numSlots))
        preview = delay_chain::moveAmongTiles (chainOrder, draggedTile,
                                               delay_chain::nearestSlot (tileDragPoint, s, draggedTile));

    if (! tilePositionsValid)
    {
        for (size_t k = 0; k < 6; ++k)
        {
            const auto block = (size_t) juce::jlimit (0, 5, chainOrder[k]);
            const auto corner = k < 4 ? delay_chain::slotRect ((int) k).getPosition() * s
                                      : juce::Point<float> (delay_chain::parked, delay_chain::parked);
            tileX[block] = corner.x;
            tileY[block] = corner.y;
        }
        tilePositionsValid = true;
    }

    const int draggedBlock = draggedTile >= 0 ? chainOrder[(size_t) draggedTile] : -1;
    for (size_t k = 0; k < 6; ++k)
    {
        const int block = juce::jlimit (0, 5, preview[k]);
        auto& x = tileX[(size_t) block];
        auto& y = tileY[(size_t) block];
        if (k >= 4)
        {
            x = y = delay_chain::parked;
        }
        else if (block == draggedBlock)
        {
            x = tileDragPoint.x - delay_chain::tileWidth * s * 0.5f;
            y = tileDragPoint.y - delay_chain::tileHeight * s * 0.5f;
        }
        else
        {
            const auto slot = delay_chain::slotRect ((int) k).getPosition() * s;
            x += (slot.x - x) * delay_chain::glidePerTick;
            y += (slot.y - y) * delay_chain::glidePerTick;
        }
    }
}
