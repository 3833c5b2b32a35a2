// The shared raised-sine table and the oscillator that reads it.
#include "SineLfo.h"

#include <array>
#include <cmath>

namespace halvane
{

const float* sharedSineTable()
{
    static const auto table = []
    {
        auto t = std::make_unique<std::array<float, SineLfo::kTableSize + 1>>();
        constexpr float kStep = 1.0f / SineLfo::kTableSize;
        constexpr float kTwoPi = 6.2831855f; // the float nearest 2 pi
        for (int i = 0; i < SineLfo::kTableSize; ++i)
        {
            const float a = static_cast<float> (i) * kStep * kTwoPi;
            (*t)[static_cast<std::size_t> (i)] = 0.5f * std::sin (a) + 0.5f;
        }
        (*t)[SineLfo::kTableSize] = (*t)[0];
        return t;
    }();
    return table->data();
}

SineLfo::SineLfo()
    : table (sharedSineTable())
{
}

} // namespace halvane
