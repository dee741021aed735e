#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// One process-wide object of type T, made on demand and emptied on request. The holder itself goes
// with JUCE's shutdown, while the message manager still exists, in case a host unloads the module
// while the object is still held. Message thread only.
template <typename T>
class ShutdownHeld : private juce::DeletedAtShutdown
{
public:
    static std::unique_ptr<T>& slot()
    {
        if (instance == nullptr)
            instance = new ShutdownHeld();
        return instance->object;
    }

    // Null when nothing has been made.
    static T* find() noexcept { return instance != nullptr ? instance->object.get() : nullptr; }

    static void reset()
    {
        if (instance != nullptr)
            instance->object.reset();
    }

private:
    ShutdownHeld() = default;
    ~ShutdownHeld() override { instance = nullptr; }

    std::unique_ptr<T> object;
    inline static ShutdownHeld* instance = nullptr;
};
