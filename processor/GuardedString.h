#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <ostream>

// A text field that the message thread and the host's state save/restore thread both read and
// write. The audio thread never touches these, so a plain mutex is fine; copies are cheap because
// juce::String shares its text.
class GuardedString
{
public:
    GuardedString (const juce::String& initial = {}) : text (initial) {}
    GuardedString (const char* initial) : text (initial) {}

    juce::String get() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return text;
    }

    void set (const juce::String& newText)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        text = newText;
    }

    operator juce::String() const { return get(); }
    GuardedString& operator= (const juce::String& newText) { set (newText); return *this; }
    GuardedString& operator= (const char* newText) { set (newText); return *this; }

    friend bool operator== (const GuardedString& a, const juce::String& b) { return a.get() == b; }
    friend bool operator!= (const GuardedString& a, const juce::String& b) { return a.get() != b; }
    friend bool operator== (const GuardedString& a, const char* b) { return a.get() == b; }
    friend bool operator!= (const GuardedString& a, const char* b) { return a.get() != b; }
    friend std::ostream& operator<< (std::ostream& os, const GuardedString& s) { return os << s.get(); }

private:
    mutable std::mutex mutex;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE (GuardedString)
};
