#pragma once

// The press that brings the editor's window back to the front edits nothing. A tick without focus
// raises the guard; the next press, or eight ticks with focus, let it down.
class RefocusGuard
{
public:
    void unfocusedTick() noexcept
    {
        raised = true;
        focusedTicks = 0;
    }

    void focusedTick() noexcept
    {
        if (raised && ++focusedTicks > 8)
            raised = false;
    }

    // True when this press is the one to swallow.
    bool swallowsPress() noexcept
    {
        const bool swallow = raised;
        raised = false;
        return swallow;
    }

    bool isRaised() const noexcept { return raised; }
    void raise() noexcept { unfocusedTick(); }

private:
    bool raised = false;
    int focusedTicks = 0;
};
