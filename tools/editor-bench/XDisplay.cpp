/*
 * Talks to the X server through function pointers looked up at run time, so a missing libX11 or
 * libXtst gives a failed result instead of a program that cannot start. Single inputs open a
 * connection, send, flush and close again, while a sweep keeps one connection on its own thread
 * until its destructor stops it. The looked-up tables are shared by both and do not change once
 * built.
 */
#include "XDisplay.h"

#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <utility>

namespace x_display
{
namespace
{
using Display = void;

// libX11's calls the bench needs, looked up once; empty when the library is missing.
struct X11
{
    X11()
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY);
        if (library == nullptr)
            return;
        open = reinterpret_cast<decltype (open)> (dlsym (library, "XOpenDisplay"));
        close = reinterpret_cast<decltype (close)> (dlsym (library, "XCloseDisplay"));
        flush = reinterpret_cast<decltype (flush)> (dlsym (library, "XFlush"));
        screenOf = reinterpret_cast<decltype (screenOf)> (dlsym (library, "XDefaultScreen"));
        depthOf = reinterpret_cast<decltype (depthOf)> (dlsym (library, "XDefaultDepth"));
        widthOf = reinterpret_cast<decltype (widthOf)> (dlsym (library, "XDisplayWidth"));
        heightOf = reinterpret_cast<decltype (heightOf)> (dlsym (library, "XDisplayHeight"));
    }

    // One missing symbol rules out the whole table, so callers check this once and then call any
    // pointer without a test of its own.
    bool usable() const
    {
        return open != nullptr && close != nullptr && flush != nullptr && screenOf != nullptr && depthOf != nullptr
               && widthOf != nullptr && heightOf != nullptr;
    }

    void* library = nullptr;
    Display* (*open) (const char*) = nullptr;
    int (*close) (Display*) = nullptr;
    int (*flush) (Display*) = nullptr;
    int (*screenOf) (Display*) = nullptr;
    int (*depthOf) (Display*, int) = nullptr;
    int (*widthOf) (Display*, int) = nullptr;
    int (*heightOf) (Display*, int) = nullptr;
};

const X11& x11()
{
    // Initialising a local static is thread-safe in C++, so the sweep's thread and the message
    // thread can both come through here.
    static const X11 symbols;
    return symbols;
}
} // namespace

juce::String describe()
{
    const auto& x = x11();
    if (! x.usable())
        return "no libX11";
    // A null name makes Xlib take the display from the DISPLAY environment variable.
    auto* display = x.open (nullptr);
    if (display == nullptr)
        return "no X display";
    const int screen = x.screenOf (display);
    const auto text = juce::String (x.widthOf (display, screen)) + "x" + juce::String (x.heightOf (display, screen)) + ", depth "
                      + juce::String (x.depthOf (display, screen));
    x.close (display);
    return text;
}

namespace
{
// XTest's fake input, looked up once; empty when the extension's library is missing.
struct XTest
{
    XTest()
    {
        library = dlopen ("libXtst.so.6", RTLD_LAZY);
        if (library == nullptr)
            return;
        motion = reinterpret_cast<decltype (motion)> (dlsym (library, "XTestFakeMotionEvent"));
        button = reinterpret_cast<decltype (button)> (dlsym (library, "XTestFakeButtonEvent"));
    }

    void* library = nullptr;
    int (*motion) (Display*, int, int, int, unsigned long) = nullptr;
    int (*button) (Display*, unsigned int, int, unsigned long) = nullptr;
};

const XTest& xtest()
{
    static const XTest symbols;
    return symbols;
}

// Sends what `send` queues on a connection of its own, as another client's input would arrive.
template <typename Send>
bool sendInput (Send&& send)
{
    const auto& x = x11();
    if (! x.usable() || xtest().motion == nullptr || xtest().button == nullptr)
        return false;
    auto* display = x.open (nullptr);
    if (display == nullptr)
        return false;
    // The callback only queues requests in Xlib's buffer; the flush after it writes them to the
    // server. Its result therefore says that the calls were accepted, not that a window has
    // handled the input.
    const bool sent = send (display, x.screenOf (display));
    x.flush (display);
    x.close (display);
    return sent;
}
} // namespace

bool movePointerTo (int px, int py)
{
    return sendInput ([&] (Display* display, int screen) { return xtest().motion (display, screen, px, py, 0) != 0; });
}

bool doubleClickAt (int px, int py)
{
    return sendInput ([&] (Display* display, int screen)
    {
        const auto& t = xtest();
        // Failures accumulate in this flag. Each button call stands before the && so that it is
        // made even after an earlier failure, and a press still gets its release. The delays add
        // up: down at 0 ms, up at 40, down at 100, up at 140.
        bool sent = t.motion (display, screen, px, py, 0) != 0;
        // The server spaces the presses by its own clock (the last argument, in ms), well inside a
        // double-click's time.
        for (const auto& [pressed, delay] : { std::pair (1, 0ul), { 0, 40ul }, { 1, 60ul }, { 0, 40ul } })
            sent = t.button (display, 1, pressed, delay) != 0 && sent;
        return sent;
    });
}

juce::Point<float> sweptPoint (juce::Point<float> from, juce::Point<float> to, double seconds)
{
    // A full cycle takes two seconds: at 0.25 s the fraction is 0.25, at 1.25 s it is 0.75 on the
    // way back, and at 2 s it is 0 again.
    const double phase = std::fmod (seconds, 2.0);
    const auto f = (float) (phase < 1.0 ? phase : 2.0 - phase);
    return from + (to - from) * f;
}

PointerSweep::PointerSweep (juce::Point<int> from, juce::Point<int> to, bool drag)
{
    const auto& x = x11();
    if (! x.usable() || xtest().motion == nullptr || xtest().button == nullptr)
        return;
    // The end points are captured by value because the thread outlives the constructor's
    // arguments; the object itself must outlive the thread, which the join in the destructor
    // ensures.
    hand = std::thread ([this, from, to, drag]
    {
        const auto& x = x11();
        const auto& t = xtest();
        auto* display = x.open (nullptr);
        if (display == nullptr)
            return;
        const int screen = x.screenOf (display);
        // The pointer reaches the first point before the press, so a drag begins on what lies
        // there.
        t.motion (display, screen, from.x, from.y, 0);
        if (drag)
            t.button (display, 1, 1, 0);
        x.flush (display);
        const auto start = std::chrono::steady_clock::now();
        for (auto next = start; ! stop.load();)
        {
            const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            const auto at = sweptPoint (from.toFloat(), to.toFloat(), seconds).roundToInt();
            t.motion (display, screen, at.x, at.y, 0);
            x.flush (display);
            // The wake-up time advances from the previous target, not from now, so delays do not
            // add up. The position comes from elapsed time, so a late step lands where the hand
            // should be by then.
            next += std::chrono::milliseconds (16);
            std::this_thread::sleep_until (next);
        }
        if (drag)
            t.button (display, 1, 0, 0);
        x.flush (display);
        x.close (display);
    });
}

PointerSweep::~PointerSweep()
{
    // The flag has to be set before the join, or the loop would never end. A sweep that never
    // started has no thread to join.
    stop.store (true);
    if (hand.joinable())
        hand.join();
}
} // namespace x_display
