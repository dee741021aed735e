#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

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

    FieldArtJob() = default;
    ~FieldArtJob();

    // Starts once; later calls do nothing. firstMode's picture is tinted before the others.
    void start (const juce::File& folder, const std::array<juce::Colour, numModes>& modeColours, int firstMode,
                bool storedFallback = true);
    bool hasStarted() const noexcept { return started; }
    // Blocks until every picture is done (tests and tools).
    void waitUntilDone();
    bool isDone() const noexcept { return done.load(); }

    // Message thread: what is finished so far. An invalid image while it is still being made, or
    // for good when there is no background artwork.
    juce::Image getTinted (int mode) const;
    juce::Image getForeground() const;
    // True once loading has finished and no background could be had: the drawn fallback is used.
    bool hasNoBackground() const noexcept { return noBackground.load(); }
    bool backgroundIsUsers() const noexcept { return fromUser.load(); }

private:
    void run (juce::File folder, std::array<juce::Colour, numModes> colours, int firstMode, bool storedFallback);

    mutable std::mutex lock;
    std::array<juce::Image, numModes> tinted;
    juce::Image foreground;
    std::atomic<bool> done { false }, cancelled { false }, noBackground { false }, fromUser { false };
    bool started = false;
    std::thread worker;
};
