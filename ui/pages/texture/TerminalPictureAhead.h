#pragma once

#include "ui/pages/texture/TerminalGlow.h"
#include "ui/pages/texture/TerminalShapes.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/WindowLayers.h"

#include <optional>

// The texture terminal's picture: the header, the page's shapes over it, its texts laid over them, and
// the whole over its glow. On a window it is drawn on a worker thread a frame ahead: a paint hands over
// the next picture and shows the last one finished (the same again while the worker is still on it).
// A paint with nothing of its size to show draws the picture itself.
class TerminalPictureAhead
{
public:
    struct Job
    {
        // What the shapes are drawn from, a copy.
        TerminalPaintValues shapes;
        // The header is shared and only read: the page draws a new one on a size change, never into one
        // handed over. The texts are drawn on the message thread before hand-over.
        juce::Image header, texts, page, glowing;
        // The page's background, opaque: glowing laid over it (RGB).
        juce::Colour background;
        juce::Image onBackground;
        // At another interface size, onBackground resampled onto the window's pixels where the paints lay it.
        device_laid::Place place;
        juce::Image laid;
        // The glow's rows, kept with the job for the next picture it carries.
        TerminalGlow glow;
    };

    ~TerminalPictureAhead() { worker.stop(); }

    // Message thread. Unthreaded, every picture is drawn in the paint (tests, snapshots off a window).
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Message thread: takes the picture the worker finished, if of this size.
    void collect (int w, int h);
    // The picture shown at this size, or nullptr.
    const juce::Image* shownPicture (int w, int h) const;
    // The same over the page's background, opaque.
    const juce::Image& shownOnBackground() const { return shown->onBackground; }
    // The same resampled for place, if made for it.
    const juce::Image* shownLaid (device_laid::Place place) const
    {
        return shown && place.resamples() && shown->place == place && shown->laid.isValid() ? &shown->laid : nullptr;
    }
    // Whether the worker would take a picture now.
    bool isFree() const;
    // A job of this size to fill, with images kept from an earlier one where they fit.
    Job spareJob (int w, int h);
    // Draws the job here and shows it.
    void drawAndShow (Job&&);
    // Hands the job to the worker (message thread), which starts on it at start().
    void submit (Job&&);
    void start();
    // Drops what is shown and what the worker is on: the page's next paint draws afresh.
    void forget();

    static void draw (Job&);

private:
    std::optional<Job> shown, spare;
    bool waitingForStart = false;
    LatestJobWorker<Job> worker { [] (Job& job) { draw (job); } };
};
