#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Where a sheet's first widget sits.
namespace sheet_margin
{
inline constexpr int left = 16, top = 44;
}

// A page of the gallery: a component holding widgets laid out in captioned cells. Sheets own what
// they show, look-and-feels first so they outlive the widgets using them.
class GallerySheet : public juce::Component
{
public:
    static constexpr int captionHeight = 18;

    explicit GallerySheet (juce::String sheetTitle) : title (std::move (sheetTitle)) {}

    // Newest first: widgets go before the look-and-feels they were given.
    ~GallerySheet() override
    {
        while (! owned.empty())
            owned.pop_back();
    }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    // The cell's area below its caption; the widget goes there.
    juce::Rectangle<int> addCell (juce::Rectangle<int> cell, const juce::String& caption);

    template <typename T, typename... Args>
    T& own (Args&&... args)
    {
        auto object = std::make_shared<T> (std::forward<Args> (args)...);
        owned.push_back (object);
        return *object;
    }

    const juce::String title;

private:
    struct Caption
    {
        juce::Rectangle<int> area;
        juce::String text;
    };

    std::vector<Caption> captions;
    std::vector<std::shared_ptr<void>> owned;
};

std::unique_ptr<GallerySheet> makeKnobSheet();
std::unique_ptr<GallerySheet> makeKnobBankSheet();
std::unique_ptr<GallerySheet> makeLinearSliderSheet();
std::unique_ptr<GallerySheet> makeValueLabelSheet();
std::unique_ptr<GallerySheet> makeMenuSheet();
std::unique_ptr<GallerySheet> makeDialogSheet();
std::unique_ptr<GallerySheet> makeThemeSheet();
std::unique_ptr<GallerySheet> makeButtonSheet();
std::unique_ptr<GallerySheet> makeSelectorSheet();
std::unique_ptr<GallerySheet> makeArcAndPadSheet();
std::unique_ptr<GallerySheet> makeGlowTileSheet();
std::unique_ptr<GallerySheet> makeMetersSheet();
std::unique_ptr<GallerySheet> makeVisualiserSheet();
std::unique_ptr<GallerySheet> makePageFrameSheet();
