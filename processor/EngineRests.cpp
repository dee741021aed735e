#include "processor/EngineRests.h"

#include "dsp/common/ReferenceRate.h"
#include "dsp/delay/DelayEngine.h"
#include "dsp/harmonic/Shimmer.h"
#include "dsp/mood/WetDelay.h"

void EngineRests::prepare (double sampleRate) noexcept
{
    // Each engine's longest loop or ring and a quarter of a second over: all it can read back has
    // then been written on silence too. The diffusion network's longest lines twice over follow
    // its longest pre-delay; the texture engine's rings are short.
    const int diffusionLines = referenceRate::samples (2 * 16384, sampleRate);
    const int margin = (int) (0.25 * sampleRate);
    const int holds[] = { DelayEngine::bufferLengthFor (sampleRate), diffusionLines + (int) (0.2 * sampleRate),
                          (int) (0.75 * sampleRate), Shimmer::ringSize, referenceRate::samples (96000, sampleRate) };
    for (size_t e = 0; e < engines.size(); ++e)
        engines[e].prepare (holds[e] + margin);
}
