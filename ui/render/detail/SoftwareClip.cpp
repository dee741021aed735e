#include "ui/render/detail/SoftwareClip.h"

namespace software_clip
{
namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;

// The renderer keeps its stack of saved states protected; a pointer to the member, taken in a class
// derived from it, reaches it from outside.
struct StateAccess : Renderer
{
    static State* current (Renderer& r)
    {
        auto& stack = r.*(&StateAccess::stack);
        return &*stack;
    }
};
} // namespace

State* stateOf (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    return renderer != nullptr ? StateAccess::current (*renderer) : nullptr;
}
} // namespace software_clip
