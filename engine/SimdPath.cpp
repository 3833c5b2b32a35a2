#include "SimdPath.h"

#include <cstdlib>
#include <cstring>

namespace halvane
{

SimdPath widestSimdPath()
{
    static const SimdPath path = []
    {
        const char* forced = std::getenv ("HALVANE_SIMD");
        if (forced != nullptr && std::strcmp (forced, "sse2") == 0)
            return SimdPath::sse2;
#if defined(__GNUC__)
        // The compiler's check also asks the operating system whether it saves the 256-bit registers.
        __builtin_cpu_init();
        if (__builtin_cpu_supports ("avx"))
            return SimdPath::avx;
#endif
        return SimdPath::sse2;
    }();
    return path;
}

} // namespace halvane
