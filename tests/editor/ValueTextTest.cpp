// What the value labels and the pop-up read for each parameter that has one.
#include "ValueText.h"

#include <gtest/gtest.h>

namespace
{
// Each row is checked at normalised 0, 0.5 and 1 and at the table's normalised default. A change
// in range, skew, decimals or unit of any labelled parameter therefore fails here, labelled with
// that row's name.
TEST (ValueText, ReadsEachLabelledParameterAtItsEndsMiddleAndDefault)
{
    const struct
    {
        // index names a row of ParameterTable. The four strings are the whole texts, number plus
        // unit, that parameterValueText must give at those four positions.
        int index;
        const char* atZero;
        const char* atHalf;
        const char* atOne;
        const char* atDefault;
    } cases[] = {
        { ParameterIndex::preDelay, "0 ms", "150 ms", "300 ms", "20 ms" },
        { ParameterIndex::decay, "0.00 s", "12.50 s", "25.00 s", "1.80 s" },
        { ParameterIndex::damping, "20.0 Hz", "10010.0 Hz", "20000.0 Hz", "13825.7 Hz" },
        { ParameterIndex::diffusion, "0.00 %", "50.00 %", "100.00 %", "80.03 %" },
        { ParameterIndex::spread, "0.00 %", "50.00 %", "100.00 %", "71.09 %" },
        { ParameterIndex::modRate, "0.1 Hz", "0.5 Hz", "1.0 Hz", "0.1 Hz" },
        { ParameterIndex::modDepth, "0.00 %", "50.00 %", "100.00 %", "12.04 %" },
        { ParameterIndex::erLrMix, "0.00 %", "50.00 %", "100.00 %", "62.04 %" },
        { ParameterIndex::dry, "0.00 %", "50.00 %", "100.00 %", "90.00 %" },
        { ParameterIndex::wet, "0.00 %", "50.00 %", "100.00 %", "72.00 %" },
        { ParameterIndex::duckerThreshold, "-96.00 dB", "-48.00 dB", "0.00 dB", "-17.51 dB" },
        { ParameterIndex::duckerAttack, "0 ms", "100 ms", "200 ms", "2 ms" },
        { ParameterIndex::duckerRelease, "1 ms", "401 ms", "800 ms", "16 ms" },
    };

    for (const auto& c : cases)
    {
        // The row is looked up only for its name, which tags each failure, and for its normalised
        // default.
        const auto& row = ParameterTable[(size_t) c.index];
        EXPECT_EQ (parameterValueText (c.index, 0.0f), c.atZero) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 0.5f), c.atHalf) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 1.0f), c.atOne) << row.name;
        // getNormalisedDefault maps the row's plain default into 0..1, so this line also checks
        // that mapping round trip against the expected default text.
        EXPECT_EQ (parameterValueText (c.index, row.getNormalisedDefault()), c.atDefault) << row.name;
    }
}

// formatParameterValue takes a plain value rather than a normalised one, and its text carries no
// unit. 20.5 giving 21 and -0.5 giving -1 show that halves go away from zero. 20.49 giving 20
// shows the value is rounded once, not first to one decimal (which would make 20.5 and then 21).
TEST (ValueText, RoundsMillisecondsHalfAwayFromZero)
{
    const auto& preDelay = ParameterTable[ParameterIndex::preDelay];
    EXPECT_EQ (formatParameterValue (preDelay, 19.976594f), "20");
    EXPECT_EQ (formatParameterValue (preDelay, 20.5f), "21");
    EXPECT_EQ (formatParameterValue (preDelay, 20.49f), "20");
    EXPECT_EQ (formatParameterValue (preDelay, -0.5f), "-1");
}
} // namespace
