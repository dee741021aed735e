#pragma once

#include <cstdint>
#include <cstring>

// A float's bit pattern, for checks that two paths give exactly the same result.
inline uint32_t floatBits (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}
