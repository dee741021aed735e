#pragma once

// The mood page's widgets, which the editor builds, places and tints.
#include "ui/pages/mood/ChopVoiceModule.h"
#include "ui/pages/mood/MoodActionButtons.h"
#include "ui/pages/mood/MoodGrainCtls.h"
#include "ui/pages/mood/MoodGrainLane.h"
#include "ui/pages/mood/MoodStripFader.h"
#include "ui/pages/mood/MoodTailCtls.h"
