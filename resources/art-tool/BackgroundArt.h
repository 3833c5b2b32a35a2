#pragma once

#include "ArtFonts.h"
#include "Picture.h"

namespace art
{

/** Adds the editor background, "halvane_background", at 1000 x 429 and 2000 x 858. */
void addBackgroundPictures (PictureList& list, const ArtFonts& fonts);

} // namespace art
