#pragma once

#include "ui/editor/EditorState.h"

// The settings panel's geometry and drawing; the editor paints it over its children while it is open.
namespace settings_panel
{
inline constexpr std::array<float, 4> sizeFactors { 0.75f, 1.0f, 1.25f, 1.5f };
inline const juce::Colour accent { 0xff7fc0f0 }, text { 0xffede7f2 }, muted { 0xff6e6280 }, notice { 0xff3fe0a0 };

// The maker's addresses: the update server can be moved with QUARNELLE_UPDATE_URL.
inline constexpr const char* pluginVersion = "1.0.0";
inline constexpr const char* downloadsPage = "https://sorbridge.example/downloads";
inline constexpr const char* supportAddress = "support@sorbridge.example";
inline constexpr const char* webAddressCaps = "SORBRIDGE.EXAMPLE";

// Writes every rectangle of the panel (the update notice only while an update is known).
void layOut (SettingsPanelState&, int width = 900, int height = 750);
juce::Font versionFont();
// "QUARNELLE  v1.0.0", with the maker's web address after it when there is room.
juce::String versionLine (bool withWebAddress);
juce::String noticeText (const juce::String& latestVersion);

// Size button i is selected while the interface scale in force is its factor.
int selectedSizeButton (float uiScale);

// Only web addresses are ever handed to the browser; anything else opens the download page.
juce::String safeDownloadUrl (const juce::String& url);

void paint (juce::Graphics&, const SettingsPanelState&, float uiScale, juce::Point<int> mouse, int width = 900, int height = 750);
void drawWordmark (juce::Graphics&, float x, float baseline, float letterHeight);
} // namespace settings_panel
