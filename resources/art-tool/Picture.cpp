/*
 * Turns picture descriptions into PNG files. The add helpers append Picture entries, each with a
 * file name, pixel size, scale and painter, to a list. Later, renderPicture allocates a cleared
 * ARGB image of that size, lets the painter fill it and writes the file. Painters that draw vector
 * shapes use makeLogicalGraphics so their coordinates stay in logical units at either scale.
 */
#include "Picture.h"

namespace art
{

// Both entries share one painter and differ only in scale; for example "knob" at 40 x 30 gives
// knob.png at 40 x 30 with scale 1 and knob2x.png at 80 x 60 with scale 2.
void addResolutionPair (PictureList& list, const juce::String& name, int logicalWidth, int logicalHeight,
                        const Painter& paint)
{
    list.push_back ({ name + ".png", logicalWidth, logicalHeight, 1.0f, paint });
    list.push_back ({ name + "2x.png", logicalWidth * 2, logicalHeight * 2, 2.0f, paint });
}

void addDoubleSized (PictureList& list, const juce::String& name, int drawnWidth, int drawnHeight, const Painter& paint)
{
    // Only the doubled version is stored, and its file name carries no 2x suffix.
    list.push_back ({ name + ".png", drawnWidth * 2, drawnHeight * 2, 2.0f, paint });
}

std::unique_ptr<juce::Graphics> makeLogicalGraphics (juce::Image& image, float scale)
{
    auto g = std::make_unique<juce::Graphics> (image);
    g->addTransform (juce::AffineTransform::scale (scale));
    g->setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    return g;
}

bool renderPicture (const Picture& picture, const juce::File& folder)
{
    // The true argument clears the image to transparent, so painters start from an empty canvas.
    juce::Image image (juce::Image::ARGB, picture.pixelWidth, picture.pixelHeight, true, juce::SoftwareImageType());
    picture.paint (image, picture.scale);

    const auto file = folder.getChildFile (picture.fileName);
    // The old file is deleted first because juce::FileOutputStream appends to an existing file
    // instead of truncating it.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (!stream.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream);
}

} // namespace art
