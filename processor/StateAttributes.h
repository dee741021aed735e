#pragma once

// Root attributes of a saved state and of a master preset file, in the order the writer sets them.
namespace StateAttr
{
inline constexpr const char* harmPattern = "harmPattern";
inline constexpr const char* chopUserSeed = "chopUserSeed";
inline constexpr const char* harmScaleToggles = "harmScaleToggles";
inline constexpr const char* harmKeyConfirmed = "harmKeyConfirmed";
inline constexpr const char* engineOrder = "engineOrder";
inline constexpr const char* lastOpenEngine = "lastOpenEngine";
inline constexpr const char* delayChainOrder = "delayChainOrder";
inline constexpr const char* harmPresetName = "harmPresetName";
inline constexpr const char* texPresetName = "texPresetName";
inline constexpr const char* delayPresetName = "delayPresetName";
inline constexpr const char* diffPresetName = "diffPresetName";
inline constexpr const char* moodPresetName = "moodPresetName";
inline constexpr const char* chopPresetName = "chopPresetName";
inline constexpr const char* masterPresetName = "masterPresetName";
inline constexpr const char* masterPresetFolder = "masterPresetFolder";
inline constexpr const char* uiScale = "uiScale";
inline constexpr const char* feedbackEQ = "feedbackEQ";
inline constexpr const char* thermae = "thermae";
inline constexpr const char* chopSweeps = "chopSweeps";
inline constexpr const char* chopGrains = "chopGrains";

inline constexpr const char* all[] {
    harmPattern, chopUserSeed, harmScaleToggles, harmKeyConfirmed, engineOrder, lastOpenEngine, delayChainOrder,
    harmPresetName, texPresetName, delayPresetName, diffPresetName, moodPresetName, chopPresetName,
    masterPresetName, masterPresetFolder, uiScale, feedbackEQ, thermae, chopSweeps, chopGrains,
};

// An engine's preset name once none is current (the one that played was deleted). Names are
// sanitised before they become files, and angle brackets never survive that: no preset is named so.
inline constexpr const char* noCurrentPreset = "<none>";

// The tree's own names: root type, parameter child type and its two attributes.
inline constexpr const char* rootType = "PARAMETERS";
inline constexpr const char* paramType = "PARAM";
inline constexpr const char* paramId = "id";
inline constexpr const char* paramValue = "value";
} // namespace StateAttr
