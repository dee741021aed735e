/*
 * Applies the key and scale choices made in the picker and handles clicks in the key setup. A
 * click goes through handleKeyScalePickerClick to applyPickedKey or applyPickedScale, which stop a
 * listening detection, set the parameter, rebuild the scale mask and notify the host, in that
 * order. Without a processor these changes are skipped.
 */
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/KeyScalePicker.h"

void HarmonicPS2Panel::toggleKeyDetection()
{
    if (processor != nullptr)
        key_detection::toggle (keyDetect, *processor);
    repaint();
}

void HarmonicPS2Panel::applyPickedKey (int pitchClass)
{
    if (processor == nullptr)
        return;
    // A detection still listening would overwrite the key just picked.
    key_detection::cancelIfListening (keyDetect, *processor);
    setParameterValue (ParamID::harmKey, (float) pitchClass);
    // The mask depends on both key and scale: the new key comes from the argument, the current
    // scale from its parameter. applyPickedScale does the reverse.
    processor->setHarmonicScaleMask (pitchClass, (int) processor->apvts.getRawParameterValue (ParamID::harmScale)->load());
    processor->notifyHostOfStateChange();
}

void HarmonicPS2Panel::applyPickedScale (int scale)
{
    if (processor == nullptr)
        return;
    key_detection::cancelIfListening (keyDetect, *processor);
    setParameterValue (ParamID::harmScale, (float) scale);
    processor->setHarmonicScaleMask ((int) processor->apvts.getRawParameterValue (ParamID::harmKey)->load(), scale);
    processor->notifyHostOfStateChange();
}

bool HarmonicPS2Panel::handleKeyScalePickerClick (juce::Rectangle<int> area, int x, int y)
{
    const auto hit = key_picker::hitTest (area, x, y);
    if (hit.kind == key_picker::Hit::key)
        applyPickedKey (hit.value);
    else if (hit.kind == key_picker::Hit::scale)
        applyPickedScale (hit.value);
    // True for any hit, so the caller knows to repaint; nothing is repainted here.
    return hit.kind != key_picker::Hit::none;
}

void HarmonicPS2Panel::confirmKey()
{
    if (processor == nullptr)
        return;
    processor->harmKeyConfirmed = true;
    keySetupDismissed = true;
    // The key is settled: a detection still listening would change it behind the user's back.
    key_detection::cancelIfListening (keyDetect, *processor);
    processor->keyDetectRequest = false;
    processor->notifyHostOfStateChange();
    repaint();
}

void HarmonicPS2Panel::handleKeySetupClick (int x, int y)
{
    // The first two branches repaint by themselves when they act, so only a picker hit needs the
    // repaint here.
    if (keySetupDetectArea.contains (x, y))
        toggleKeyDetection();
    else if (keySetupConfirmArea.contains (x, y))
        confirmKey();
    else if (handleKeyScalePickerClick (keySetupPickerArea, x, y))
        repaint();
}
