#pragma once

#include <xmmintrin.h>

namespace halvane
{

/** Switches flush-to-zero and denormals-are-zero on for its lifetime and restores the caller's mode afterwards, so a
    decaying tail never falls into slow denormal arithmetic. */
class DenormalGuard
{
public:
    DenormalGuard()
        : saved (_mm_getcsr())
    {
        _mm_setcsr (saved | kFlushToZero | kDenormalsAreZero);
    }
    ~DenormalGuard() { _mm_setcsr (saved); }

    DenormalGuard (const DenormalGuard&) = delete;
    DenormalGuard& operator= (const DenormalGuard&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned saved;
};

} // namespace halvane
