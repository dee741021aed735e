// The master strip and the tip bar: hover help for whatever is under the mouse.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

void QuarnelleAudioProcessorEditor::updateHoverTip() {}
