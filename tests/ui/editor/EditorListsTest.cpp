/*
 * Checks two small editor rules without opening an editor: the hover fade, worked out from plain
 * times, and the chop-mode test, read from a real processor's parameters after mood mode is set.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorLists.h"

#include <gtest/gtest.h>

TEST (EditorLists, HoverFadeRunsOver350Milliseconds)
{
    // Progress is elapsed time over 350, clamped: 175 / 350 gives 0.5, and a time before the
    // change gives 0. Hovered -1 stays at 0 however long ago it changed.
    const struct
    {
        int hovered;
        double changedMs, nowMs;
        float progress;
    } cases[] {
        { -1, 0.0, 5000.0, 0.0f },
        { 2, 1000.0, 1000.0, 0.0f },
        { 2, 1000.0, 1175.0, 0.5f },
        { 0, 1000.0, 1350.0, 1.0f },
        { 4, 1000.0, 9000.0, 1.0f },
        { 1, 1000.0, 900.0, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fadeProgressAt (c.hovered, c.changedMs, c.nowMs), c.progress, 1.0e-6f);
}

TEST (EditorLists, ChopModeFollowsMoodMode)
{
    QuarnelleAudioProcessor processor;
    auto* mode = processor.apvts.getParameter (ParamID::moodMode);
    for (const auto& [value, chop] : { std::pair { 0.0f, false }, std::pair { 1.0f, true } })
    {
        mode->setValueNotifyingHost (value);
        EXPECT_EQ (isChopMode (processor.apvts), chop);
    }
}
