#pragma once

#include <vector>

// The factory set as recipes: each preset picks rows of the engine pages' factory tables, a space
// of the diffusion table and an engine chain, so every sound is built from voiced engine settings.
namespace FactoryRecipes
{
struct Recipe
{
    const char* name;
    // Running engines in processing order: D delay, F diffusion, T texture, H harmonic, M mood,
    // C mood engine in CHOP. Engines not named are bypassed and follow in the default order.
    const char* chain;
    int delay, diffusion, texture, harmonic, moodOrChop; // table rows
    int globalMix;                                        // percent, the whole plug-in's dry/wet
};

// A category-wide push of one parameter, applied after the rows.
struct Bound
{
    const char* parameterID;
    float value;
    bool isMinimum; // false: a maximum
};

struct Category
{
    const char* folder;
    std::vector<Bound> bounds;
    std::vector<Recipe> recipes; // twenty
};

std::vector<Category> effectCategories();
std::vector<Category> instrumentCategories();
} // namespace FactoryRecipes
