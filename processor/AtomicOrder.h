#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

// An order of N items (a permutation of 0..N-1) that the editor or a state restore replaces while
// the audio thread reads it. The whole permutation lives in one atomic word, so a reader can never
// see half of an old order and half of a new one (which could run one engine twice).
template <size_t N>
class AtomicOrder
{
    static_assert (N >= 1 && N <= 8, "three bits per entry in a 32-bit word");

public:
    using Order = std::array<int, N>;

    explicit AtomicOrder (const Order& initial) noexcept : packed (pack (initial)) {}

    // The whole order, read at once: what a block copies.
    Order load() const noexcept { return unpack (packed.load (std::memory_order_acquire)); }

    // Replaces the whole order; refused (false, nothing changes) unless it is a permutation.
    bool store (const Order& order) noexcept
    {
        if (! isPermutation (order))
            return false;
        packed.store (pack (order), std::memory_order_release);
        return true;
    }

    // Access by position, for displays and for writers that set an order entry by entry. Setting
    // an entry swaps it with the position that held the value, so the order stays a permutation at
    // every step, and writing a whole permutation entry by entry ends in exactly that permutation.
    // A reader that needs several entries takes load() once instead.
    class Entry
    {
    public:
        int load() const noexcept { return owner.load()[index]; }
        operator int() const noexcept { return load(); }

    protected:
        friend class AtomicOrder;
        Entry (const AtomicOrder& o, size_t i) noexcept : owner (o), index (i) {}
        const AtomicOrder& owner;
        size_t index;
    };

    class WritableEntry : public Entry
    {
    public:
        void store (int value) noexcept { target.placeAt (this->index, value); }
        WritableEntry& operator= (int value) noexcept { store (value); return *this; }

    private:
        friend class AtomicOrder;
        WritableEntry (AtomicOrder& o, size_t i) noexcept : Entry (o, i), target (o) {}
        AtomicOrder& target;
    };

    Entry operator[] (size_t index) const noexcept { return Entry (*this, index < N ? index : 0); }
    WritableEntry operator[] (size_t index) noexcept { return WritableEntry (*this, index < N ? index : 0); }
    static constexpr size_t size() noexcept { return N; }

    static bool isPermutation (const Order& order) noexcept
    {
        unsigned seen = 0;
        for (const auto v : order)
        {
            if (v < 0 || v >= (int) N || (seen & (1u << v)) != 0)
                return false;
            seen |= 1u << v;
        }
        return true;
    }

private:
    // Out-of-range values are ignored.
    void placeAt (size_t index, int value) noexcept
    {
        if (value < 0 || value >= (int) N)
            return;
        auto word = packed.load (std::memory_order_relaxed);
        for (;;)
        {
            auto order = unpack (word);
            for (size_t j = 0; j < N; ++j)
                if (order[j] == value)
                    std::swap (order[j], order[index]);
            if (packed.compare_exchange_weak (word, pack (order), std::memory_order_release, std::memory_order_relaxed))
                return;
        }
    }

    static uint32_t pack (const Order& order) noexcept
    {
        uint32_t word = 0;
        for (size_t i = 0; i < N; ++i)
            word |= (uint32_t) order[i] << (3 * i);
        return word;
    }

    static Order unpack (uint32_t word) noexcept
    {
        Order order {};
        for (size_t i = 0; i < N; ++i)
            order[i] = (int) ((word >> (3 * i)) & 7u);
        return order;
    }

    std::atomic<uint32_t> packed;
};
