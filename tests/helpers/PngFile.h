#pragma once

#include <juce_graphics/juce_graphics.h>

// Replaces the file with the image as PNG; false when it could not be written.
inline bool writePngFile (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
