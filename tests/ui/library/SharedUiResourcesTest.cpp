#include "helpers/DesktopWindows.h"
#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/render/ScaledImageCache.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/library/AppSettings.h"
#include "ui/library/SharedUiResources.h"

#include <gtest/gtest.h>

namespace juce
{
// JUCE's own message pump step (Linux): dismissed menus are deleted before the next test.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// The last editor releases everything once its children are gone; a later editor makes it all anew.
TEST (SharedUiResources, ReleaseIsRepeatableAndEverythingComesBack)
{
    ScaledImageCache::Holder cache;
    ThemeTypefaces::Holder typefaces;

    auto* glass = &getGlassPopupLookAndFeel();
    EXPECT_EQ (&getGlassPopupLookAndFeel(), glass);
    const auto oldTypeface = getThemeTypeface (false);
    getAppSettings().setValue ("releaseProbe", "kept");

    juce::Image image (juce::Image::ARGB, 8, 8, true), target (juce::Image::ARGB, 16, 16, true);
    {
        juce::Graphics g (target);
        drawImageScaledCached (g, image, 0.0f, 0.0f, 4.0f, 4.0f);
    }
    ASSERT_EQ (cache->size(), 1u);

    {
        // A child that used the look-and-feel dies first, as in the editor's destructor.
        juce::Label child;
        child.setLookAndFeel (glass);
        child.setLookAndFeel (nullptr);
    }

    releaseSharedUiResources();
    releaseSharedUiResources();

    EXPECT_EQ (cache->size(), 0u);
    EXPECT_EQ (typefaces->regular, nullptr);
    // Pending settings were written before the file object went.
    juce::PropertiesFile::Options readOnly;
    readOnly.doNotSave = true;
    EXPECT_EQ (juce::PropertiesFile (getAppSettingsLocation(), readOnly).getValue ("releaseProbe"), "kept");

    // Everything is made again on first use; fonts made before keep working.
    EXPECT_EQ (oldTypeface->getName(), "Inter");
    const auto newTypeface = getThemeTypeface (false);
    ASSERT_NE (newTypeface, nullptr);
    EXPECT_NE (newTypeface.get(), oldTypeface.get());
    EXPECT_GT (getGlassPopupLookAndFeel().getPopupMenuFont().getHeight(), 0.0f);
    EXPECT_EQ (getAppSettings().getValue ("releaseProbe"), "kept");

    getAppSettings().removeValue ("releaseProbe");
    releaseSharedUiResources();
    getAppSettingsLocation().deleteFile();
}

TEST (SharedUiResources, AMenuStillOpenLetsGoOfTheLookAndFeelBeforeItGoes)
{
    testing_desktop::makeXErrorsNonFatal();
    const auto* glass = &getGlassPopupLookAndFeel();
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&getGlassPopupLookAndFeel());
        menu.addItem (1, "Add to Favorites");
        menu.showMenuAsync ({});
    }

    auto menuWindows = [] {
        juce::Array<juce::Component*> windows;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu")
                windows.add (c);
        return windows;
    };
    ASSERT_FALSE (menuWindows().isEmpty());
    EXPECT_TRUE (menuWindows().getFirst()->isVisible());
    EXPECT_EQ (&menuWindows().getFirst()->getLookAndFeel(), glass);

    releaseSharedUiResources();
    // Dismissed (deleted later by JUCE), and no longer painting with it.
    for (auto* window : menuWindows())
    {
        EXPECT_FALSE (window->isVisible());
        EXPECT_NE (&window->getLookAndFeel(), glass);
    }

    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
    EXPECT_TRUE (menuWindows().isEmpty());
}
