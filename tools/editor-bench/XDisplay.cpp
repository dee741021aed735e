#include "XDisplay.h"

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
    static const X11 symbols;
    return symbols;
}
} // namespace

juce::String describe()
{
    const auto& x = x11();
    if (! x.usable())
        return "no libX11";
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
        bool sent = t.motion (display, screen, px, py, 0) != 0;
        // The server spaces the presses by its own clock (the last argument, in ms), well inside a
        // double-click's time.
        for (const auto& [pressed, delay] : { std::pair (1, 0ul), { 0, 40ul }, { 1, 60ul }, { 0, 40ul } })
            sent = t.button (display, 1, pressed, delay) != 0 && sent;
        return sent;
    });
}
} // namespace x_display
