#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace art
{

/** Paints one picture into an empty ARGB image; scale is image pixels per logical unit (1 or 2). */
using Painter = std::function<void (juce::Image& image, float scale)>;

/** One PNG file the tool writes: its file name, pixel size, scale and painter. */
struct Picture
{
    juce::String fileName;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float scale = 1.0f;
    Painter paint;
};

using PictureList = std::vector<Picture>;

/** A picture of the named-resource table: "<name>.png" at logical size and "<name>2x.png" at twice that size. */
void addResolutionPair (PictureList& list, const juce::String& name, int logicalWidth, int logicalHeight,
                        const Painter& paint);

/** A picture stored once at twice its drawn size ("<name>.png", drawn at half its pixel size by the plug-in). */
void addDoubleSized (PictureList& list, const juce::String& name, int drawnWidth, int drawnHeight,
                     const Painter& paint);

/** A Graphics context on the image whose coordinates are logical units. */
std::unique_ptr<juce::Graphics> makeLogicalGraphics (juce::Image& image, float scale);

/** Renders the picture and writes it as a PNG file into the folder; false when the file cannot be written. */
bool renderPicture (const Picture& picture, const juce::File& folder);

} // namespace art
