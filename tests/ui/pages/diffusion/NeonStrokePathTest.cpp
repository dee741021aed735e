/*
 * Builds shaken, broken polylines and compares them point by point with the gap and jitter
 * functions. The path is flattened into a list of vertices, which is then walked in step with the
 * source line: a gap uses up a source point but no vertex.
 */
#include "ui/pages/diffusion/NeonStrokePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct NeonVertex
{
    juce::Point<float> p;
    bool startsRun;
};

std::vector<NeonVertex> neonVertices (const juce::Path& path)
{
    std::vector<NeonVertex> out;
    // The iterator has no element until next() has returned true, so it is advanced in the loop
    // condition. Other element types, such as a closed sub-path, add no vertex.
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            out.push_back ({ { it.x1, it.y1 }, it.elementType == juce::Path::Iterator::startNewSubPath });
    return out;
}
} // namespace

TEST (NeonStrokePath, ShakesEachKeptPointAndBreaksTheLineAtGaps)
{
    std::vector<juce::Point<float>> line;
    for (int i = 0; i < 60; ++i)
        line.push_back ({ 10.0f * (float) i, 40.0f });

    int gapsSeen = 0;
    // One path serves every build, so points left over from an earlier build would break the
    // vertex count below.
    juce::Path path;
    for (const auto offset : { 3.4f, -1.7f, 0.0f })
        for (int frame = 0; frame < 40; ++frame)
        {
            const auto t = 100.0 + frame * 0.2; // a new gap pattern every fifth of a second
            buildNeonStrokePath (path, line.data(), (int) line.size(), 17.0f, t, offset);
            const auto vertices = neonVertices (path);

            size_t v = 0;
            // Starts false so that the first kept point must open a run, as must the first one
            // after each gap.
            auto previousKept = false;
            for (int i = 0; i < (int) line.size(); ++i)
            {
                if (isNeonGap (i, 17.0f, t))
                {
                    ++gapsSeen;
                    previousKept = false;
                    continue;
                }
                ASSERT_LT (v, vertices.size());
                const auto& vertex = vertices[v++];
                EXPECT_EQ (vertex.startsRun, ! previousKept) << i;
                const auto shake = vertex.p - line[(size_t) i];
                // The bound grows with the size of the offset, whatever its sign: 3.4 allows 0.55
                // x 6.1 = 3.355 on each axis.
                const auto bound = 0.55f * (2.7f + std::abs (offset)) + 1.0e-4f;
                EXPECT_LE (std::abs (shake.x), bound);
                EXPECT_LE (std::abs (shake.y), bound);
                // Exact equality needs neonJitter to give the same result whenever its arguments
                // are the same.
                EXPECT_EQ (vertex.p, line[(size_t) i] + neonJitter (i, 17.0f, t, offset));
                previousKept = true;
            }
            EXPECT_EQ (v, vertices.size());
        }
    // About 7 % of the points drop out at any time.
    EXPECT_GT (gapsSeen, 3 * 40 * 60 * 3 / 100);
    // Of the 7200 samples, between 216 and 864 may be gaps; 7 % would be 504.
    EXPECT_LT (gapsSeen, 3 * 40 * 60 * 12 / 100);
}

TEST (NeonStrokePath, FewerThanTwoPointsDrawNothing)
{
    juce::Path path;
    // Filled beforehand, so an empty path afterwards shows that the early exit also clears it.
    path.addRectangle (0, 0, 5, 5);
    const juce::Point<float> one { 3.0f, 4.0f };
    buildNeonStrokePath (path, &one, 1, 0.0f, 1.0, 0.0f);
    EXPECT_TRUE (path.isEmpty());
    buildNeonStrokePath (path, nullptr, 5, 0.0f, 1.0, 0.0f);
    EXPECT_TRUE (path.isEmpty());
}
