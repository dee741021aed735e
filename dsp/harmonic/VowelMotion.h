#pragma once

// The vowel position the harmonic engine's formant filter follows: the user's vowel point plus an
// offset that moves in one of four figures and turns slowly.
class VowelMotion
{
public:
    enum Mode { off = 0, circle = 1, sway = 2, figureEight = 3, wander = 4 };

    // One block's controls (percentages already 0..1, the angle in degrees).
    struct Controls
    {
        int mode = off;
        float rate = 0.5f, width = 0.4f, height = 0.7f, spin = 0.0f, angleDegrees = 0.0f;
        float vowelPosition = 0.5f, vowelDepth = 0.0f;
        bool reset = false; // the editor's restart request
    };

    struct Position
    {
        float x = 0.5f, y = 0.0f;
        float rotation = 0.0f; // radians
        float cycle = 0.0f;    // 0..1 through the figure
    };

    void reset() noexcept { motionPhase = spinPhase = 0.0; }

    // Advances both phases by one block and returns the new position.
    Position advance (const Controls& c, int numSamples, double sampleRate) noexcept;

private:
    // The offset a figure gives at phase p, before the turn.
    static void figure (int mode, double p, double w, double h, double& x, double& y) noexcept;

    double motionPhase = 0.0, spinPhase = 0.0;
    // A new figure takes over from the last one over a moment rather than jumping the vowel point.
    int mode = -1;
    double change = 1.0; // 0..1 through the takeover
    double carryX = 0.0, carryY = 0.0, shownX = 0.0, shownY = 0.0;
};
