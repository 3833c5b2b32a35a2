#pragma once

#include "Float4.h"

namespace halvane
{

/** Largest channel count a frame holds. */
constexpr int kMaxFoldChannels = 8;

/** True for the channel counts the folds know: 1, 2, 4, 5, 6 and 8 (1 takes the mono path, not the folds). */
bool isSupportedChannelCount (int numChannels);

/** The stereo pair (left, right) of a frame of n broadcast channels; n is 2, 4, 5, 6 or 8. */
Float4Pair foldDown (const Float4* frame, int n);

/** The n output channels (2, 4, 5, 6 or 8) of a wet stereo pair, written to frame[0..n). */
void foldOut (Float4 left, Float4 right, int n, Float4* frame);

} // namespace halvane
