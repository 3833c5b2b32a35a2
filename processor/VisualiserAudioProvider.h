#pragma once

/** Where the stereo dot display takes its audio from: whole blocks of stereo samples, without a lock.
    The display knows this interface as CQVisualizer::AudioProvider; it is declared here, with no editor
    code, so that the processor can implement it. */
class VisualiserAudioProvider
{
public:
    virtual ~VisualiserAudioProvider() = default;

    /** Samples per channel of every block handed over; the display analyses blocks of this size. */
    static constexpr int blockSize = 512;

    /** Reader side (message thread). When a completed block waits, points left and right at its samples
        (blockSize floats each, valid until the next successful fetch) and returns true; otherwise returns
        false and leaves both untouched. */
    virtual bool fetchLatestBlock (float*& left, float*& right) = 0;
};
