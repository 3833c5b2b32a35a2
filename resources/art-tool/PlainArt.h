#pragma once

#include "Picture.h"

namespace art
{

/**
    Adds the pictures the plug-in embeds but never shows: "preset_overlay" (1x and 2x), "icon" (1024 x 1024) and
    "ios_background2x" (2048 x 670 only). They keep their names and sizes; plain pictures are enough.
*/
void addUnshownPictures (PictureList& list);

} // namespace art
