#pragma once

#include <array>

// Voiced settings of the diffusion engine, from small rooms to endless fields.
namespace DiffusionSpaces
{
inline constexpr int numColumns = 18;
inline constexpr int numSpaces = 12;

const char* const* columnIds();
const char* name (int space);
const std::array<float, numColumns>& values (int space);
} // namespace DiffusionSpaces
