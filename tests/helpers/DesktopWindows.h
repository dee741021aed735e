#pragma once

#include <dlfcn.h>

// JUCE asks for window-manager atoms that a bare Xvfb does not have, and outside a standalone app it
// leaves Xlib's default error handler in place, which ends the process on the first BadAtom. Hosts
// install their own handler; tests that open desktop windows (menus, editors) do the same.
namespace testing_desktop
{
inline void makeXErrorsNonFatal()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    // Xlib keeps one handler per process, whoever loads the library first.
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}
} // namespace testing_desktop
