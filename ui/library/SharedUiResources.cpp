#include "ui/library/SharedUiResources.h"

#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/kit/ScaledImageCache.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/library/AppSettings.h"

#include <memory>

namespace
{
// Deleted by JUCE's shutdown at the latest, before the message manager goes.
class GlassLookAndFeelHolder : public juce::DeletedAtShutdown
{
public:
    ~GlassLookAndFeelHolder() override { clearSingletonInstance(); }

    std::unique_ptr<GlassPopupLookAndFeel> lookAndFeel;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (GlassLookAndFeelHolder)
};

JUCE_IMPLEMENT_SINGLETON (GlassLookAndFeelHolder)
} // namespace

GlassPopupLookAndFeel& getGlassPopupLookAndFeel()
{
    auto& holder = *GlassLookAndFeelHolder::getInstance();
    if (holder.lookAndFeel == nullptr)
        holder.lookAndFeel = std::make_unique<GlassPopupLookAndFeel>();
    return *holder.lookAndFeel;
}

void releaseSharedUiResources()
{
    releaseAppSettings();

    if (auto* holder = GlassLookAndFeelHolder::getInstanceWithoutCreating(); holder != nullptr && holder->lookAndFeel != nullptr)
    {
        // A preset menu still open from the closing editor lets go of the look-and-feel first.
        juce::PopupMenu::dismissAllActiveMenus();
        holder->lookAndFeel.reset();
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
