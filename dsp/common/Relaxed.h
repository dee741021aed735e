#pragma once

#include <atomic>

// A field the editor and the audio thread share without ordering: one word, read and written with
// relaxed atomics so that the race is defined, while the code keeps plain reads and writes.
template <typename T>
class Relaxed
{
public:
    constexpr Relaxed (T initial = T {}) noexcept : value (initial) {}
    Relaxed (const Relaxed& other) noexcept : value (other.load()) {}

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T v) noexcept { value.store (v, std::memory_order_relaxed); }

    operator T() const noexcept { return load(); }
    Relaxed& operator= (T v) noexcept { store (v); return *this; }
    Relaxed& operator= (const Relaxed& other) noexcept { store (other.load()); return *this; }

private:
    std::atomic<T> value;
};
