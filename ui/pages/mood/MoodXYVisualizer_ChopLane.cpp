/*
 * Fills a chop_lane::Scene in stages: parameters and play position become inputs, the inputs a
 * pattern and its geometry, and the captured audio two waveforms per cell. The order matters,
 * since the pattern's cell count shapes the geometry and bounds the loop, and the cell width sets
 * the wave points. The text pictures are updated last, from the filled scene.
 */
#include "ui/pages/mood/MoodXYVisualizer.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/mood/ChopLanePattern.h"
#include "ui/pages/mood/MoodParameterAccess.h"

// CHOP: what the live lane shows this trail frame, copied from the processor on the message thread.
namespace
{
chop_lane::Inputs readLaneInputs (const QuarnelleAudioProcessor& p)
{
    using namespace mood_params;
    chop_lane::Inputs in;
    in.grid = (int) raw (p, ParamID::chopGrid);
    in.size = shown (p, ParamID::chopSize);
    in.shuffle = shown (p, ParamID::chopShuffle);
    in.flip = shown (p, ParamID::chopFlip);
    in.repeat = shown (p, ParamID::chopRepeat);
    in.density = shown (p, ParamID::chopDensity);
    in.grain = shown (p, ParamID::chopGrain);
    in.depth = shown (p, ParamID::chopDepth);
    in.gate = shown (p, ParamID::chopGate);
    in.userSeed = p.chopUserSeed.load();
    for (size_t j = 0; j < in.sweeps.size(); ++j)
    {
        in.sweeps[j] = p.chopSweeps[j].load();
        in.grains[j] = p.chopGrains[j].load();
    }
    // A negative step is taken as slice 0.
    in.currentSlice = juce::jmax (0, p.chopCurrentStep.load());
    in.progress = p.chopStepPhase.load();
    return in;
}
} // namespace

void MoodXYVisualizer::takeChopLane (chop_lane::Scene& into, const Frame& f)
{
    const auto inputs = readLaneInputs (processor);
    into.lane = chop_lane::patternFor (inputs);
    const int n = into.lane.cells;
    into.geo = chop_lane::geometryFor ((float) getWidth(), (float) getHeight(), n);
    into.t = f.t;
    into.glow = f.glow;
    into.accent = f.accent;
    const float cellW = into.geo.cellW;
    into.wavePoints = chop_lane::wavePointsFor (cellW);

    // Read once, so every cell maps onto the same captured length; at zero or below they take the
    // placeholder wave.
    const int captured = processor.chopCapturedLength.load();
    const auto& ring = processor.moodCaptureRing[0];
    for (int m = 0; m < n; ++m)
    {
        const auto sliceAt = [&] (int slice)
        {
            // slice is copied because the outer lambda's parameter is gone once it returns.
            return [&, slice] (float u)
            {
                if (captured <= 0)
                    return chop_lane::placeholderWave (slice, u, n);
                const auto index = chop_lane::sampleIndex (slice, u, n, captured, (int) ring.size());
                // Raised, then limited: 0.5 becomes 0.8, while 0.7 would give 1.12 and stops at 1.
                return juce::jlimit (-1.0f, 1.0f, 1.6f * ring[(size_t) index].load());
            };
        };
        const auto sm = (size_t) m;
        chop_lane::sampleWave (into.originalWave[sm], cellW, false, sliceAt (m));
        // With order[2] = 5, cell 2 takes slice 5 and flip[2], while originalWave[2] keeps slice 2
        // unflipped.
        chop_lane::sampleWave (into.cellWave[sm], cellW, into.lane.flip[sm], sliceAt (into.lane.order[sm]));
    }
    laneTexts.update (into, inputs.userSeed, (float) getWidth());
}
