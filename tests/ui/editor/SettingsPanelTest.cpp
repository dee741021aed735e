/*
 * Drives the editor's settings card with clicks aimed at the rectangles it laid out, and with
 * update replies. Recording platform services take the addresses and clipboard text that would
 * otherwise reach the system, and fake fetchers answer the version request. Replies are either
 * handed straight to the editor or produced by a fetcher in a background job, in which case the
 * test pumps messages until the result shows. The last test ends the editor while such a job is
 * still waiting.
 */
#include "helpers/EditorHarness.h"
#include "helpers/MessagePump.h"
#include "helpers/RecordingPlatformServices.h"
#include "ui/editor/SettingsPanelPainting.h"

#include <gtest/gtest.h>

TEST (SettingsPanel, SizeSelectionAndSafeAddresses)
{
    struct Scale { float scale; int button; };
    // 1.005 is near enough to 1.0 to select button 1; 1.1 and 2.0 match no button and give -1.
    for (const auto& s : { Scale { 0.75f, 0 }, Scale { 1.0f, 1 }, Scale { 1.005f, 1 }, Scale { 1.1f, -1 }, Scale { 1.5f, 3 }, Scale { 2.0f, -1 } })
        EXPECT_EQ (settings_panel::selectedSizeButton (s.scale), s.button) << s.scale;

    struct Url { const char* given; const char* opened; };
    for (const auto& u : { Url { "https://sorbridge.example/get/1.0.1", "https://sorbridge.example/get/1.0.1" },
                           Url { "http://sorbridge.example/x", "http://sorbridge.example/x" },
                           Url { "", settings_panel::downloadsPage },
                           Url { "file:///etc/passwd", settings_panel::downloadsPage },
                           Url { "javascript:alert(1)", settings_panel::downloadsPage },
                           Url { "https://", settings_panel::downloadsPage } })
        EXPECT_EQ (settings_panel::safeDownloadUrl (u.given), u.opened) << u.given;
}

TEST (SettingsPanel, ClicksOnButtonsEdgesAndOutside)
{
    // Order matters: locals are destroyed in reverse, so the editor goes first, then the scoped
    // replacement, and the recorder they use last.
    RecordingPlatformServices desktop;
    ScopedPlatformServices useDesktop (desktop);
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    int checks = 0;
    e.updateCheckHook = [&checks] { ++checks; };

    // The second click finds the panel open: it neither closes it nor asks for another update
    // check.
    e.settingsButton.onClick();
    e.settingsButton.onClick();
    EXPECT_EQ (checks, 1);
    EXPECT_TRUE (e.settingsPanelOpen);
    EXPECT_TRUE (e.clickShield.isVisible());
    const auto& s = e.settingsPanel;

    // The right edge of the 75% button is outside it: a click there lands on the card and does nothing.
    const auto first = s.sizeButtonBounds[0];
    // getRight() is x + width, one past the last pixel: a button at x 10 and 50 wide covers 10 to
    // 59, so 60 misses it. The click still returns true because the card took it.
    EXPECT_TRUE (e.handleSettingsPanelClick ({ (float) first.getRight(), (float) first.getCentreY() }));
    EXPECT_EQ (e.uiScale, 1.0f);
    EXPECT_TRUE (e.settingsPanelOpen);

    // Button indices follow the table of the first test: 3 is 150%, 1 is 100%.
    e.handleSettingsPanelClick (s.sizeButtonBounds[3].getCentre().toFloat());
    EXPECT_EQ (e.uiScale, 1.5f);
    e.handleSettingsPanelClick (s.sizeButtonBounds[1].getCentre().toFloat());
    EXPECT_EQ (e.uiScale, 1.0f);

    e.handleSettingsPanelClick (s.downloadsBounds.getCentre().toFloat());
    EXPECT_EQ (desktop.openedUrls, juce::StringArray ({ settings_panel::downloadsPage }));

    e.handleSettingsPanelClick (s.emailBounds.getCentre().toFloat());
    EXPECT_EQ (desktop.clipboard, settings_panel::supportAddress);
    EXPECT_TRUE (e.dialog.open);
    EXPECT_EQ (e.dialog.caption, "SORBRIDGE|QUARNELLE");
    EXPECT_EQ (e.dialog.title, "Email support");
    // Closing the dialog must not drop the shield while the settings panel under it is still open.
    e.handleDialogClick (e.dialog.buttonBounds[0].getCentre().toFloat());
    EXPECT_TRUE (e.clickShield.isVisible()); // the panel is still up

    // A click outside the card closes the panel and is used up by that, hence true. The same click
    // afterwards returns false, as there is no open panel to take it. The shield is checked after
    // a tick.
    EXPECT_TRUE (e.handleSettingsPanelClick ({ 20, 20 }));
    EXPECT_FALSE (e.settingsPanelOpen);
    h.tick();
    EXPECT_FALSE (e.clickShield.isVisible());
    EXPECT_FALSE (e.handleSettingsPanelClick ({ 20, 20 }));
}

TEST (SettingsPanel, UpdateReplyShowsTheNoticeAndItsLinkIsSafe)
{
    RecordingPlatformServices desktop;
    ScopedPlatformServices useDesktop (desktop);
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    e.openSettingsPanel();
    auto& s = e.settingsPanel;

    e.applyUpdateReply ({}, "https://x.example", true); // an empty reply changes nothing
    EXPECT_FALSE (s.updateAvailable);
    EXPECT_TRUE (s.updateBounds.isEmpty());

    // With the last argument false the version is not announced, even though a version and a link
    // were given.
    e.applyUpdateReply ("1.0.0", "https://x.example", false);
    EXPECT_FALSE (s.updateAvailable);
    EXPECT_TRUE (s.updateBounds.isEmpty());

    e.applyUpdateReply ("1.0.1", "", true);
    EXPECT_TRUE (s.updateAvailable);
    ASSERT_FALSE (s.updateBounds.isEmpty());
    // The notice is right-aligned: its right edge stays 38 + 604 = 642 px from the card's left
    // edge.
    EXPECT_EQ (s.updateBounds.getRight(), s.panelBounds.getX() + 38 + 604);
    e.handleSettingsPanelClick (s.updateBounds.getCentre().toFloat());
    EXPECT_EQ (desktop.openedUrls[desktop.openedUrls.size() - 1], settings_panel::downloadsPage);

    // A second reply replaces the first, so the version moves on to 1.0.2; its smb link is neither
    // http nor https and gives way to the downloads page.
    e.applyUpdateReply ("1.0.2", "smb://host/share", true);
    e.handleSettingsPanelClick (s.updateBounds.getCentre().toFloat());
    EXPECT_EQ (desktop.openedUrls[desktop.openedUrls.size() - 1], settings_panel::downloadsPage);
    EXPECT_EQ (s.latestVersion, "1.0.2");
}

TEST (SettingsPanel, TheFirstOpeningAsksTheServerOnceAndANewerVersionShowsTheNotice)
{
    struct Server final : UpdateFetcher
    {
        // Atomic because the fetcher runs in the job while the test reads the count from its own
        // thread.
        std::atomic<int>* requests;
        explicit Server (std::atomic<int>& r) : requests (&r) {}
        UpdateFetchResult get (const juce::String& address, const UpdateFetchLimits&) override
        {
            ++*requests;
            EXPECT_TRUE (address.endsWith ("/version"));
            return { true, R"({"version":"9.0.0","url":"https://sorbridge.example/get/9"})" };
        }
        void cancel() override {}
    };
    // Declared before the harness so that it outlives the fetchers holding its address.
    std::atomic<int> requests { 0 };
    editor_harness::EditorHarness::Options options;
    options.makeUpdateFetcher = [&requests] { return std::unique_ptr<UpdateFetcher> (std::make_unique<Server> (requests)); };
    editor_harness::EditorHarness h (options);
    auto& e = h.editor();

    // Two openings with a close between them must still add up to one request.
    e.openSettingsPanel();
    e.closeSettingsPanel();
    e.openSettingsPanel();
    EXPECT_TRUE (testing_messages::pumpMessagesUntil ([&e] { return e.settingsPanel.updateAvailable; }, 5000));
    EXPECT_EQ (requests.load(), 1);
    EXPECT_EQ (e.settingsPanel.latestVersion, "9.0.0");
    EXPECT_FALSE (e.settingsPanel.updateBounds.isEmpty());
}

TEST (SettingsPanel, AnEditorClosedWhileTheServerIsSlowLeavesNoJobBehind)
{
    struct SlowServer final : UpdateFetcher
    {
        // Shared by the test, the factory and the fetcher, so the event stays alive for whichever
        // of them lets go last.
        std::shared_ptr<juce::WaitableEvent> released;
        explicit SlowServer (std::shared_ptr<juce::WaitableEvent> r) : released (std::move (r)) {}
        UpdateFetchResult get (const juce::String&, const UpdateFetchLimits&) override
        {
            // Longer than the 5 s the test pumps for, so the job cannot finish by itself before it
            // has been seen running.
            released->wait (10000);
            return { true, R"({"version":"9.0.0"})" };
        }
        void cancel() override { released->signal(); }
    };
    auto released = std::make_shared<juce::WaitableEvent>();
    {
        editor_harness::EditorHarness::Options options;
        options.makeUpdateFetcher = [released] { return std::unique_ptr<UpdateFetcher> (std::make_unique<SlowServer> (released)); };
        editor_harness::EditorHarness h (options);
        h.editor().openSettingsPanel();
        // Waiting for the count to reach 1 makes sure that the job has begun when the harness
        // leaves this scope.
        EXPECT_TRUE (testing_messages::pumpMessagesUntil ([] { return UpdateCheck::runningJobCount() == 1; }, 5000));
    }
    // The reply would come now; there is no editor for it, and no job thread is left.
    released->signal();
    // The count is asked of the class, not of an editor, so it can still be read after the editor
    // is gone.
    EXPECT_TRUE (testing_messages::pumpMessagesUntil ([] { return UpdateCheck::runningJobCount() == 0; }, 5000));
}
