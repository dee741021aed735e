// What a card flight draws from layers made once per flight.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/NightSky.h"

void QuarnelleAudioProcessorEditor::paintFlightGrid (juce::Graphics& g)
{
    const float scale = backdropCache.bakedScale;
    flight_pictures::GridKey key;
    key.flight = page.flightNumber;
    key.pixelScale = scale;
    key.order = cards.cardOrder;
    for (int e = 0; e < numEngines; ++e)
        key.accents[(size_t) e] = cardAccentFor (e).getARGB();
    key.activeGlow = logo.activeGlow;

    auto& layer = pageFrameCache.flightGrid;
    const auto area = night_sky::floorGlowArea.getUnion (mainPageCardsArea()).getIntersection (getLocalBounds());
    flight_pictures::updateGridLayer (layer, key, area, [this, scale] (juce::Graphics& lg)
                                      {
                                          night_sky::drawBaked (lg, backdropCache.floorGlow, scale, night_sky::floorGlowArea.getPosition().toFloat());
                                          paintCardGrid (lg);
                                      });
    flight_pictures::drawGridLayer (g, layer);
}
