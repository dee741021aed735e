// The settings panel: interface size, help links and the version line with its update notice.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/SettingsPanelPainting.h"
#include "ui/kit/PlatformServices.h"

// Runs the settings panel as state plus rectangles: opening, painting and a new update reply each
// lay the panel out again, and a click is matched against the resulting bounds. The panel shares
// one click shield with the message dialog. Opening also starts the update check, whose reply is
// merged with the notice on show and then stored in the panel's fields.
void QuarnelleAudioProcessorEditor::openSettingsPanel()
{
    settingsPanelOpen = true;
    settings_panel::layOut (settingsPanel, designWidth, designHeight);
    startUpdateCheck();
    clickShield.setVisible (true);
    clickShield.toFront (false);
    repaint();
}

void QuarnelleAudioProcessorEditor::closeSettingsPanel()
{
    // Cleared before the sync, which reads this flag: in the other order the shield would stay up.
    settingsPanelOpen = false;
    syncClickShield();
    repaint();
}

// Either the panel or a dialog keeps the shield up, so closing one while the other is open leaves
// it in place. It is raised on each call while wanted, not just when it appears, and without
// taking keyboard focus.
void QuarnelleAudioProcessorEditor::syncClickShield()
{
    const bool wanted = settingsPanelOpen || dialog.open;
    if (wanted != clickShield.isVisible())
        clickShield.setVisible (wanted);
    if (wanted)
        clickShield.toFront (false);
}

// Returns false only while the panel is closed. An open panel consumes the click even on a blank
// spot, and a click outside its bounds closes it.
bool QuarnelleAudioProcessorEditor::handleSettingsPanelClick (juce::Point<float> position)
{
    if (! settingsPanelOpen)
        return false;

    const auto p = position.toInt();
    auto& s = settingsPanel;
    auto open = [] (const juce::String& url) { getPlatformServices().openUrl (juce::URL (url)); };

    if (s.closeBounds.contains (p))
    {
        closeSettingsPanel();
        return true;
    }
    for (size_t i = 0; i < s.sizeButtonBounds.size(); ++i)
    {
        if (s.sizeButtonBounds[i].contains (p))
        {
            // The button's index also picks its factor, so both arrays must keep the same order.
            // Unlike a corner drag in progress, this choice is saved at once.
            setUiScale (settings_panel::sizeFactors[i], true);
            repaint();
            return true;
        }
    }
    if (! s.updateBounds.isEmpty() && s.updateBounds.contains (p))
        open (settings_panel::safeDownloadUrl (s.downloadUrl));
    else if (s.downloadsBounds.contains (p))
        open (settings_panel::downloadsPage);
    else if (s.emailBounds.contains (p))
    {
        getPlatformServices().copyTextToClipboard (settings_panel::supportAddress);
        showMessageDialog ("SORBRIDGE|QUARNELLE", "Email support",
                           juce::String (settings_panel::supportAddress) + "\n\nCopied to your clipboard.", { "OK" },
                           settings_panel::accent.getARGB(), [] (int) {});
    }
    else if (! s.panelBounds.contains (p))
        closeSettingsPanel();
    return true;
}

void QuarnelleAudioProcessorEditor::paintSettingsPanel (juce::Graphics& g)
{
    settings_panel::layOut (settingsPanel, designWidth, designHeight);
    settings_panel::paint (g, settingsPanel, uiScale, getMouseXYRelative(), designWidth, designHeight);
}

//==============================================================================
// Update check: one request per editor, its reply handed back on the message thread only while the
// check (a member) exists, so the callback may use this editor.

void QuarnelleAudioProcessorEditor::startUpdateCheck()
{
    if (settingsPanel.updateCheckStarted)
        return;
    settingsPanel.updateCheckStarted = true;
    // A hook that is set replaces the request: no UpdateCheck is created.
    if (updateCheckHook)
    {
        updateCheckHook();
        return;
    }

    UpdateCheck::Options options;
    options.makeFetcher = seams.makeUpdateFetcher;
    updateCheck = std::make_unique<UpdateCheck> (
        [this] (const UpdateReply& reply)
        {
            const UpdateNotice shown { settingsPanel.updateAvailable, settingsPanel.latestVersion, settingsPanel.downloadUrl };
            // The leading :: is needed, as the member of the same name would otherwise hide the
            // free function.
            const auto notice = ::applyUpdateReply (shown, reply);
            applyUpdateReply (notice.latestVersion, notice.downloadUrl, notice.available);
        },
        std::move (options));
    updateCheck->start();
}

void QuarnelleAudioProcessorEditor::applyUpdateReply (const juce::String& version, const juce::String& url, bool newerThanThis)
{
    // A reply without a version leaves the current notice untouched.
    if (version.isEmpty())
        return;
    settingsPanel.latestVersion = version;
    settingsPanel.downloadUrl = url;
    settingsPanel.updateAvailable = newerThanThis;
    settings_panel::layOut (settingsPanel, designWidth, designHeight);
    repaint();
}
