// The delay preset's extras: recorded gestures, feedback EQ and chain order.
#include "presets/EnginePresetStores.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"
#include "processor/StateText.h"

namespace
{
constexpr const char* gestureDelay = "gestureDelay"; // the editor's recorded delay gestures
constexpr const char* chainOrder = "chainOrder";
} // namespace

void DelayPresetStore::writeExtras (juce::XmlElement& root) const
{
    // Hosts save and restore the tree on threads of their own: with a processor, through its lock.
    if (processor == nullptr)
    {
        root.setAttribute (gestureDelay, apvts.state.getProperty (gestureDelay).toString());
        return;
    }
    root.setAttribute (gestureDelay, processor->getStateProperty (gestureDelay).toString());

    // The same texts as in a saved state.
    juce::ValueTree extra (StateAttr::rootType);
    processor->writeExtraState (extra);
    root.setAttribute (StateAttr::feedbackEQ, extra.getProperty (StateAttr::feedbackEQ).toString());
    root.setAttribute (chainOrder, extra.getProperty (StateAttr::delayChainOrder).toString());
}

void DelayPresetStore::readExtras (const juce::XmlElement& root)
{
    // Always set: a preset without gestures clears the recorded ones.
    const auto gestures = root.getStringAttribute (gestureDelay);
    if (processor == nullptr)
    {
        apvts.state.setProperty (gestureDelay, gestures, nullptr);
        return;
    }
    processor->setStateProperty (gestureDelay, gestures);

    const auto eq = root.getStringAttribute (StateAttr::feedbackEQ);
    if (eq.isNotEmpty())
    {
        processor->readFeedbackEq (eq);
        processor->feedbackEqVersion.fetch_add (1);
    }

    // Only a whole permutation replaces the order: a repeated entry would run one block twice and
    // leave another out.
    constexpr int blocks = EditorFields::numChainBlocks;
    const auto tokens = StateText::split (root.getStringAttribute (chainOrder), ',', (size_t) blocks + 1);
    if (tokens.totalCount != (size_t) blocks)
        return;
    AtomicOrder<blocks>::Order order {};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = juce::jlimit (0, blocks - 1, StateText::readInt (tokens.items[i]));
    processor->delayChainOrder.store (order);
}
