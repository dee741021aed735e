#pragma once

#include "ui/pages/delay/FeedbackEqBands.h"

#include <array>

// The graph's response curves: quick shapes that follow the audio filters closely where it matters
// (the centre of a bell, the middle of a shelf, the slope of a cut) and cost a few flops per point.

// One band at `frequency` when its centre is `centre`; 0 for a disabled band or an unknown type.
float eqBandResponseDb (const EqBand& band, float frequency, float centre) noexcept;

// The same shape with the band taken as enabled: the dashed preview of a disabled band.
float eqBandShapeDb (const EqBand& band, float frequency, float centre) noexcept;

// Sum of the enabled bands, each centred on its entry of `centres` (the node frequencies).
float eqResponseDb (const EqBandSet& bands, const std::array<float, EditorFields::numEqBands>& centres,
                    float frequency) noexcept;
