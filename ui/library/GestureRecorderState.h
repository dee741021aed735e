#pragma once

// The editor's gesture recorder: whether and what it records, since when, and whether its lanes play.
struct GestureRecorderState
{
    bool recording = false;
    bool overdub = false;
    int recordType = 0;
    int sampleCount = 0;
    double startMs = 0.0;
    bool gesturesPresent = false;
    bool gesturesPlaying = false;
};
