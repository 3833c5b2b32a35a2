#pragma once

#include "ArtFonts.h"
#include "Picture.h"

namespace art
{

/** Adds the EQ display's pictures: "eq_overlay", "cursor_q" and the five band-type glyphs, each at 1x and 2x. */
void addEqPictures (PictureList& list, const ArtFonts& fonts);

} // namespace art
