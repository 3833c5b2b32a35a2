#pragma once

#include "TestHost.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <vector>

/** Bytes the process has allocated and not freed; the plug-in shares the host's heap. */
inline size_t heapBytesInUse()
{
#if JUCE_WINDOWS
    // The C runtime's heap: the plug-in and the host both take their memory from the msvcrt DLL they import.
    size_t used = 0;
    _HEAPINFO entry{};
    while (_heapwalk (&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

/** The heap in use once the message loop has delivered what was queued: on a busy machine repaints and timer
    messages of a closed editor can still be waiting, holding memory that is not a leak. The lowest reading over a
    few slices of the loop leaves out what such messages hold for a moment. */
inline size_t settledHeapBytesInUse()
{
    constexpr int sliceMs = 20;
    constexpr int slices = 5;
    auto lowest = heapBytesInUse();

    for (int slice = 0; slice < slices; ++slice)
    {
        TestHost::runMessageLoop (sliceMs);
        lowest = std::min (lowest, heapBytesInUse());
    }

    return lowest;
}

/** The typical (median) change of a series of heap readings, one per round: a leak shows in every round, a cache
    that grows once in only one. */
inline long long medianGrowth (const std::vector<size_t>& readings)
{
    std::vector<long long> growth;
    for (size_t i = 1; i < readings.size(); ++i)
        growth.push_back ((long long) readings[i] - (long long) readings[i - 1]);

    if (growth.empty())
        return 0;

    std::sort (growth.begin(), growth.end());
    return growth[growth.size() / 2];
}
