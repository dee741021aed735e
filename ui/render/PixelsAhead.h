#pragma once

#include "ui/render/ListedPicturesWorker.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Pictures whose making is pure pixel work (a bezel's tint, a rescale, fills drawn from copied inputs),
// made on a worker thread of their own ahead of their first use. The message thread lists them; where it
// later needs one it asks for exactly the inputs it has: a finished picture is handed over, the one being
// made is waited for, and one not started yet is struck off and left to the caller to make as before. So
// each picture is made by the same code either way, and what is drawn never depends on the worker's timing.
// Editors keep a Holder; the worker is stopped and joined with the last one.
class PixelsAhead
{
public:
    using Holder = juce::SharedResourcePointer<PixelsAhead>;

    // Draws into a clear ARGB image of the listed size. Runs on the worker: paths, fills, gradients and
    // images it was handed only (no text, components, look-and-feels or shared caches).
    using Drawer = std::function<void (juce::Graphics&)>;
    // The same, from the pictures of the listings it was listed after, in their order.
    using DrawerFrom = std::function<void (juce::Graphics&, const std::vector<juce::Image>& pictures)>;
    // What else a drawing's pixels depend on besides its size (say the logical size it is drawn at).
    using Detail = std::vector<float>;

    // Beyond this many pictures listed, the oldest that are finished or struck off are let go.
    static constexpr size_t maxPictures = 24;

    PixelsAhead() = default;
    ~PixelsAhead();

    // What is listed, and made, for one picture: fixed once listed.
    struct Job;
    // Names what was listed, for a drawing made from it; empty where nothing was.
    using Listed = ListedPicturesWorker<std::shared_ptr<const Job>, juce::Image>::Listed;

    // Message thread. Each picture is listed once (listing the same inputs again gives what was listed
    // before); the worker starts on them in the order listed.
    Listed addTint (const juce::Image& source, float hue);
    Listed addScale (const juce::Image& source, int width, int height);
    // A rescale of the picture the same tint gives; listed after that tint.
    Listed addScaleOfTint (const juce::Image& source, float hue, int width, int height);
    Listed addDrawing (const void* name, int width, int height, Detail, Drawer);
    // A drawing from the pictures of rescales listed before it: made once they are, struck off with any.
    Listed addDrawingFrom (const void* name, int width, int height, Detail, std::vector<Listed> rescales, DrawerFrom);

    // Message thread: the picture made ahead for exactly these inputs, or nothing.
    std::optional<juce::Image> tinted (const juce::Image& source, float hue);
    std::optional<juce::Image> scaled (const juce::Image& source, int width, int height);
    // A drawing is handed over once and let go here, so its taker may draw on in it; it is not made again.
    // One made from rescales is handed over only when sources are what they scaled, as the caller has them.
    std::optional<juce::Image> takeDrawing (const void* name, int width, int height, const Detail&,
                                            const std::vector<juce::Image>& sources = {});

    // Message thread: whether the worker is making a picture now, which a claim would wait for.
    bool isMaking();

    // Message thread: stops the worker and lets every picture go.
    void clear();

    // For tests and tools: waits until the worker has made all it can of what is listed; and how many
    // drawings are listed that no one has taken or struck off yet.
    void waitForAll();
    size_t drawingsWaiting();

private:
    using Worker = ListedPicturesWorker<std::shared_ptr<const Job>, juce::Image>;

    Listed add (std::shared_ptr<Job>, std::vector<Listed> needs);
    static const juce::Image& sourceOf (const Worker::Entry&);
    static juce::Image make (const std::shared_ptr<const Job>&, const std::vector<juce::Image>& needed);

    Worker worker { make };

    JUCE_DECLARE_NON_COPYABLE (PixelsAhead)
};
