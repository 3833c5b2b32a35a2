#pragma once

#include "ArtFonts.h"
#include "Picture.h"

namespace art
{

/**
    Adds the preset browser's frame slices, its captions and the trash-can pictures, each stored at twice the
    size the browser draws it.
*/
void addPresetManagerPictures (PictureList& list, const ArtFonts& fonts);

/** Adds the pictures of the browser's plate buttons (action panel, save-as panel, delete dialogue). */
void addPresetManagerButtons (PictureList& list, const ArtFonts& fonts);

} // namespace art
