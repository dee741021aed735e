#include "ui/pages/diffusion/FieldScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
FieldSceneFrame smallSceneFrame (double t)
{
    FieldSceneFrame frame;
    frame.W = 96;
    frame.H = 72;
    frame.t = t;
    frame.colour = juce::Colour (0xff7c6efa);
    return frame;
}

// Submits frames until one the worker finished is shown; false if none comes within a few seconds.
bool showsAFinishedSceneFrame (FieldSceneRenderer& renderer, bool startEach)
{
    for (int i = 0; i < 500; ++i)
    {
        if (renderer.submit (smallSceneFrame (0.1 * i)))
            return true;
        if (startEach)
            renderer.start();
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return false;
}
} // namespace

TEST (FieldSceneRenderer, TheWorkerDrawsAHandedOverFrameOnceStartedOrAtTheNextSubmit)
{
    for (const bool startEach : { true, false })
    {
        FieldSceneRenderer renderer;
        renderer.setThreaded (true);
        EXPECT_TRUE (showsAFinishedSceneFrame (renderer, startEach)) << startEach;
        EXPECT_TRUE (renderer.getShownLayer().isValid()) << startEach;
    }

    // Told nothing, a frame handed over is not drawn: the submit after it finds it still waiting.
    FieldSceneRenderer renderer;
    renderer.setThreaded (true);
    EXPECT_FALSE (renderer.submit (smallSceneFrame (0.0)));
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (renderer.submit (smallSceneFrame (0.1)));
    EXPECT_FALSE (renderer.getShownLayer().isValid());
}
