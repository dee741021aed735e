/*
 * Sits in a component's cached-image slot to intercept its repaint requests. While ticks are
 * recent, invalidate stores areas and returns false, which stops the request; each tick replays
 * them through passOn.
 */
#include "ui/kit/TickPacedRepaints.h"

#include <utility>

void TickPacedRepaints::tickOn (juce::Component& component)
{
    if (component.getCachedComponentImage() == nullptr)
        component.setCachedComponentImage (new TickPacedRepaints (component));
    if (auto* paced = dynamic_cast<TickPacedRepaints*> (component.getCachedComponentImage()))
        paced->tick();
}

void TickPacedRepaints::tick()
{
    passOn();
    ticked = true;
    lastTickMs = juce::Time::getMillisecondCounter();
}

void TickPacedRepaints::release()
{
    ticked = false;
    passOn();
}

bool TickPacedRepaints::holds() const
{
    // Unsigned subtraction stays right when the millisecond counter wraps.
    return ticked && ! passing && juce::Time::getMillisecondCounter() - lastTickMs < staleMs;
}

// Should the ticks stop with something held (the window losing the focus), it goes once they are stale,
// with the next request or on this timer, whichever comes first.
void TickPacedRepaints::timerCallback()
{
    stopTimer();
    if (! holds())
        release();
}

bool TickPacedRepaints::invalidateAll()
{
    if (invalidate (owner.getLocalBounds()))
        return true;
    // The whole component covers the separate areas, so they are dropped.
    wholeHeld = true;
    held.clear();
    return false;
}

bool TickPacedRepaints::invalidate (const juce::Rectangle<int>& area)
{
    if (! holds())
    {
        if (! passing)
            passOn();
        return true;
    }
    // Started for the first held request only; 101 ms later the ticks are stale unless a new one
    // came.
    if (! wholeHeld && held.isEmpty())
        startTimer ((int) staleMs + 1);
    if (! wholeHeld)
        held.add (area);
    return false;
}

void TickPacedRepaints::passOn()
{
    if (! wholeHeld && held.isEmpty())
        return;
    // The repaints below come back into invalidate, and this flag lets them through instead of
    // holding them again.
    const juce::ScopedValueSetter<bool> through (passing, true);
    if (std::exchange (wholeHeld, false))
        owner.repaint();
    else
        for (const auto& r : held)
            owner.repaint (r);
    held.clear();
}
