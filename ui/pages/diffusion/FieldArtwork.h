#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/render/PicturesAhead.h"

#include <array>
#include <optional>
#include <vector>

// The field display's pictures: an optional background and foreground from the user's artwork folder,
// the stored background as the fallback, and the background turned to each reverb mode's hue.
namespace FieldArtwork
{
constexpr int maxWorkingWidth = 1600;
constexpr const char* backgroundFileName = "DiffFieldBG.png";
constexpr const char* foregroundFileName = "DiffFieldFront.png";

struct Loaded
{
    juce::Image background, foreground;
    bool backgroundFromUser = false;
};

// A picture file, or an invalid image when it is missing, not a file, or not a picture.
juce::Image loadPicture (const juce::File&);
// The user's background when valid, else the stored one (when allowed); the foreground only when valid.
Loaded load (const juce::File& folder, bool storedFallback = true);

// The picture the hue passes work on: the artwork itself, or scaled down to 1600 px wide.
juce::Image workingCopy (const juce::Image&);
// The saturated, bright pixels' mean hue (0..1) over every 7th row and column; 0 for a grey picture.
float dominantHue (const juce::Image&);
// Rows [firstRow, endRow) of source recoloured into target (an ARGB image of the same size): each hue
// turned by shift, saturation, brightness and alpha kept.
void shiftHueRows (const juce::Image& source, juce::Image& target, float shift, int firstRow, int endRow);
juce::Image shiftHue (const juce::Image& source, float shift);
} // namespace FieldArtwork

// Loads and tints the field's pictures on a thread of its own, so a page that opens does not stall on a
// decode and three full-picture passes; the message thread adopts each picture as it is finished.
class FieldArtJob
{
public:
    static constexpr int numModes = 3;

    FieldArtJob();

    // Starts once; later calls do nothing. firstMode's picture is tinted before the others.
    void start (const juce::File& folder, const std::array<juce::Colour, numModes>& modeColours, int firstMode,
                bool storedFallback = true);
    bool hasStarted() const noexcept { return started; }
    // Blocks until every picture is done (tests and tools).
    void waitUntilDone();
    bool isDone() const;

    // Message thread: what is finished so far. An invalid image while it is still being made, or
    // for good when there is no background artwork.
    juce::Image getTinted (int mode) const;
    juce::Image getForeground() const;
    // True once loading has finished and no background could be had: the drawn fallback is used.
    bool hasNoBackground() const;
    bool backgroundIsUsers() const;

private:
    // Loading the pictures, or tinting the loaded background to one mode's colour.
    struct Job
    {
        juce::File folder;
        bool storedFallback = true;
        int mode = -1;
        juce::Colour colour;
    };
    // What loading gives (the background as the tints work on it, with its hue), or one mode's tint.
    struct Picture
    {
        juce::Image image, foreground;
        bool fromUser = false;
        float hue = 0.0f;
    };
    using Worker = ListedPicturesWorker<Job, Picture>;

    Picture make (const Job&, const std::vector<Picture>& needed) const;
    // What loading found, once it has (message thread); the background the tints work on is let go
    // once every tint is made.
    struct Found
    {
        juce::Image foreground;
        bool fromUser = false, noBackground = false;
    };
    const std::optional<Found>& found() const;

    bool started = false;
    mutable std::optional<Found> loadFound;
    mutable bool workingCopyLetGo = false;
    Worker::Listed loading;
    std::array<Worker::Listed, numModes> tints;
    mutable Worker worker;
};
