#include "ui/library/SharedUiResources.h"

#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/render/KeptImages.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/library/AppSettings.h"
#include "ui/library/ShutdownHeld.h"

#include <memory>

GlassPopupLookAndFeel& getGlassPopupLookAndFeel()
{
    auto& lookAndFeel = ShutdownHeld<GlassPopupLookAndFeel>::slot();
    if (lookAndFeel == nullptr)
        lookAndFeel = std::make_unique<GlassPopupLookAndFeel>();
    return *lookAndFeel;
}

void releaseSharedUiResources()
{
    releaseAppSettings();

    if (ShutdownHeld<GlassPopupLookAndFeel>::find() != nullptr)
    {
        // A preset menu still open from the closing editor lets go of the look-and-feel first.
        juce::PopupMenu::dismissAllActiveMenus();
        ShutdownHeld<GlassPopupLookAndFeel>::reset();
    }

    // Fonts already made keep their own reference; the next getThemeTypeface makes new ones.
    {
        ThemeTypefaces::Holder typefaces;
        typefaces->regular = nullptr;
        typefaces->bold = nullptr;
        typefaces->symbols = nullptr;
    }

    clearScaledImageCache();
}
