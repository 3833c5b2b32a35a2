#pragma once

#include "Float4.h"

namespace halvane
{

/** The short fade-out of the wet output that comes before the network is cleared for a new reverb type, so that a
    type change lowers the running tail smoothly instead of cutting it to zero between two samples, and the fade-in of
    the cleared network's input after it, so that the new type's first sound rises as smoothly as the old one fell
    instead of starting on whatever sample the input holds. Each is a raised-cosine gain over kSeconds; a change is
    therefore heard that much later, and adds no latency to the signal. Audio thread only; allocates nothing. */
class TypeChangeFade
{
public:
    /** Length of the fade, seconds. 5 ms is about the 256-sample glide every other setting takes at 48 kHz: long
        enough that the gain's own spectrum stays within a few hundred hertz of what it fades (no click, even on a
        low note), short enough that the new type answers the click of the selector without a noticeable wait. */
    static constexpr float kSeconds = 0.005f;

    /** Sets the fade's length for sampleRate (Hz) and ends any fade running. */
    void prepare (float sampleRate);

    /** Starts the fade from full gain. */
    void start() { remaining = length; }
    /** Ends the fade-out and the fade-in at once (the network was cleared some other way). */
    void cancel() { remaining = fadeInRemaining = 0; }
    /** True while samples of the fade are left. */
    bool isRunning() const { return remaining > 0; }
    /** Samples of the fade left. */
    int samplesLeft() const { return remaining; }
    /** Fade length, samples. */
    int getLength() const { return length; }

    /** Scales numFrames interleaved frames of numChannels in out by the fade's next gains; numFrames must not exceed
        samplesLeft(). */
    void apply (float* out, int numFrames, int numChannels);

    /** Starts the fade-in of the network's input from silence (the fade-out has ended and the network is cleared). */
    void startFadeIn() { fadeInRemaining = length; }
    /** True while samples of the fade-in are left. */
    bool isFadingIn() const { return fadeInRemaining > 0; }
    /** Scales up to count input frames (each a packed left/right pair, or one mono sample in every lane) by the
        fade-in's next gains; frames past its end stay as they are. */
    void applyFadeIn (Float4* frames, int count);

private:
    int length = 1;
    int remaining = 0;
    int fadeInRemaining = 0;
};

} // namespace halvane
