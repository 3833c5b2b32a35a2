// The circular four-lane line every delay of the engine is built on.
#pragma once

#include "Float4.h"

namespace halvane
{

/** Per lane k, the float offsets[k] bytes after base: one lane of each of four slots, read where a line's delays put
    them. */
inline Float4 readLanesAt (const char* base, const int* offsets)
{
    const auto at = [base] (int offset) { return *reinterpret_cast<const float*> (base + offset); };
    return { _mm_setr_ps (at (offsets[0]), at (offsets[1]), at (offsets[2]), at (offsets[3])) };
}

/** A circular line of Float4 slots, each lane read at its own fractional delay. Audio thread only, except setSize. */
struct DelayLine
{
    /** A mirrored line keeps every slot twice (see storage), so that any read finds its sample without wrapping;
        a plain one keeps each slot once and its readers wrap. */
    explicit DelayLine (bool isMirrored = true)
        : mirrored (isMirrored)
    {
    }

    /** Whether slot k + size repeats slot k. */
    const bool mirrored;
    /** size slots, or 2 x size for a mirrored line (slot k + size repeats slot k), zeroed by setSize. Null until
        sized or when the allocation failed. */
    AlignedArray<Float4> storage;
    /** Number of slots the line holds (its length in samples). */
    int size = 0;
    /** Slot written by the next tick. */
    int writeIndex = 0;
    /** Per lane, the sample one slot older than the one the next tick reads. */
    Float4 lastRead = zero();
    /** Per-lane delay in samples, 0 .. size - 1. */
    Float4 delay = zero();
    /** delay minus its integer part. */
    Float4 frac = zero();
    /** 1 - frac. */
    Float4 oneMinusFrac = one();
    /** Per lane, bytes from slot writeIndex to that lane's float in the slot the next tick reads (upper copy). */
    int readOffsets[4] = {};

    /** Replaces the storage by n >= 1 zeroed slots and keeps the delay within it; false when allocation fails. */
    bool setSize (int n);
    /** Sets the per-lane delay (samples; lanes <= 0 become 0, lanes beyond the line its last slot) and recomputes
        the read position. */
    void setDelay (Float4 d);
    /** Zeroes the content and restarts at slot 0 with the same delay. */
    void clear();
    /** Slots of storage held. */
    std::size_t storageSlots() const { return (mirrored ? 2 : 1) * static_cast<std::size_t> (size); }
    /** Bytes of storage held. */
    std::size_t storageBytes() const { return storageSlots() * sizeof (Float4); }
    /** Per lane k, the slot the next tick reads, 0 .. size - 1 (in the lower copy of a mirrored line). */
    int readSlot (int k) const
    {
        // readOffsets[k] is (size - whole delay) slots and 4k bytes
        const int slot = writeIndex + (readOffsets[k] >> 4);
        return slot >= size ? slot - size : slot;
    }

    /** Per lane k, the float offsets[k] bytes after the start of slot writeIndex. */
    Float4 readAt (const int* offsets) const
    {
        return readLanesAt (reinterpret_cast<const char*> (storage.get() + writeIndex), offsets);
    }

    /** Reads every lane at its delay: (1 - frac) x[n - D] + frac x[n - D - 1]. */
    Float4 interpolatedRead()
    {
        const Float4 v = readAt (readOffsets);
        const Float4 result = oneMinusFrac * v + frac * lastRead;
        lastRead = v;
        return result;
    }

    /** Stores x in the slot of this tick (a mirrored line: readAt and interpolatedRead read the upper copy). */
    void write (Float4 x)
    {
        storage[static_cast<std::size_t> (writeIndex)] = x;
        storage[static_cast<std::size_t> (writeIndex + size)] = x;
    }

    /** Moves the write index, and with it every read position, on by one slot. */
    void advanceWrite()
    {
        if (++writeIndex == size)
            writeIndex = 0;
    }
};

} // namespace halvane
