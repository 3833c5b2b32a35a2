// Allocation counts of the engine: nothing on the audio path, and at most 4 MiB per instance at 48 kHz.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace
{
std::atomic<bool> counting{ false };
std::atomic<std::size_t> allocations{ 0 };
std::atomic<std::size_t> allocatedBytes{ 0 };

void* allocate (std::size_t bytes, std::size_t alignment)
{
    if (counting)
    {
        ++allocations;
        allocatedBytes += bytes;
    }
    const std::size_t rounded = std::max<std::size_t> (1, (bytes + alignment - 1) / alignment) * alignment;
#ifdef _WIN32
    return _aligned_malloc (rounded, alignment);
#else
    return std::aligned_alloc (alignment, rounded);
#endif
}

void release (void* p) noexcept
{
#ifdef _WIN32
    _aligned_free (p);
#else
    std::free (p);
#endif
}

constexpr std::size_t kDefaultAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/** Counts every allocation made between its construction and its destruction. */
struct CountAllocations
{
    CountAllocations()
    {
        allocations = 0;
        allocatedBytes = 0;
        counting = true;
    }
    ~CountAllocations() { counting = false; }
};
} // namespace

void* operator new (std::size_t n)
{
    if (void* p = allocate (n, kDefaultAlignment))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t n)
{
    return operator new (n);
}
void* operator new (std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate (n, kDefaultAlignment);
}
void* operator new[] (std::size_t n, const std::nothrow_t&) noexcept
{
    return allocate (n, kDefaultAlignment);
}
void* operator new (std::size_t n, std::align_val_t a)
{
    if (void* p = allocate (n, static_cast<std::size_t> (a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t n, std::align_val_t a)
{
    return operator new (n, a);
}
void* operator new (std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate (n, static_cast<std::size_t> (a));
}
void* operator new[] (std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate (n, static_cast<std::size_t> (a));
}
void operator delete (void* p) noexcept
{
    release (p);
}
void operator delete[] (void* p) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    release (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    release (p);
}

using namespace halvane;
using namespace halvane::test;

TEST (EngineResources, TheAudioPathNeverAllocates)
{
    auto e = makeEngine (48000.0f);
    const auto stereo = noise (2 * 512, 1);
    const auto wide = noise (8 * 512, 2);
    std::vector<float> out (wide.size());
    auto bad = stereo;
    bad[3] = std::numeric_limits<float>::quiet_NaN();

    CountAllocations count;
    e->process (stereo.data(), out.data(), 512, 2);
    e->reverbType.value = 2;
    e->preDelayRamp.setTarget (120.0f);
    e->decayRamp.setTarget (6.0f);
    e->spreadRamp.setTarget (0.1f);
    e->preEqType.value = 0;
    e->postEqBypass = true;
    e->postEqFrequency.value = 800.0f;
    e->process (stereo.data(), out.data(), 512, 2);
    e->process (wide.data(), out.data(), 512, 8);
    e->process (stereo.data(), out.data(), 1024, 1);
    e->processMono (stereo.data(), out.data(), 1024);
    for (int i = 0; i < 10; ++i)
        e->process (bad.data(), out.data(), 512, 2);
    EXPECT_EQ (allocations.load(), 0u);
}

TEST (EngineResources, AnInstanceTakesAtMostFourMebibytesAt48kHz)
{
    makeEngine (44100.0f); // builds the oscillators' shared table once for the process
    for (float rate : { 44100.0f, 48000.0f, 192000.0f })
    {
        std::size_t bytes = 0;
        std::size_t lineBytes = 0;
        {
            CountAllocations count;
            auto e = makeEngine (rate);
            bytes = allocatedBytes;
            lineBytes = e->getLineBytes();
        }
        EXPECT_EQ (bytes, lineBytes + sizeof (ReverbEngine)) << rate;
        if (rate <= 48000.0f)
        {
            EXPECT_LE (bytes, 4u << 20) << rate;
        }
    }
}
