#pragma once

#include <cstdint>

// The engines' own cheap generators: fixed seeds make a render repeatable from preparation on.

// 32-bit xorshift (13, 17, 5); next01 gives 24 bits in 0..1.
struct XorShift32
{
    uint32_t state = 0x1234567u;

    uint32_t nextBits() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    float next01() noexcept { return (float) (nextBits() & 0xFFFFFFu) / 16777215.0f; }
};

// Linear congruential noise in -1..1 (17 bits of the state).
struct LcgNoise
{
    uint32_t state = 0x89ABCDEu;

    float next() noexcept
    {
        state = state * 1664525u + 1013904223u;
        return (float) ((state >> 9) & 0x1FFFFu) / 65536.0f - 1.0f;
    }
};
