#include "XDisplay.h"

#include <dlfcn.h>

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

bool movePointerTo (int px, int py)
{
    const auto& x = x11();
    static void* xtst = dlopen ("libXtst.so.6", RTLD_LAZY);
    if (! x.usable() || xtst == nullptr)
        return false;
    const auto fakeMotion = reinterpret_cast<int (*) (Display*, int, int, int, unsigned long)> (dlsym (xtst, "XTestFakeMotionEvent"));
    if (fakeMotion == nullptr)
        return false;
    auto* display = x.open (nullptr);
    if (display == nullptr)
        return false;
    const bool sent = fakeMotion (display, x.screenOf (display), px, py, 0) != 0;
    x.flush (display);
    x.close (display);
    return sent;
}
} // namespace x_display
