/*
 * Checks the parameter table against itself and against fixed host values. denormalise turns a
 * normalised value into the real one without rounding to a choice or clamping to 0..1, and
 * normalise inverts it. Each row sits at its own index. Choice rows start at zero and name every
 * choice. Every default normalises into 0..1. The parameterised suite names each case by row and
 * case position, so a failing name points straight at the table row.
 */
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// One host value to check: the table row, the normalised value a host sends, and the real value
// that row must give for it.
struct DenormaliseCase
{
    int index;
    float normalised;
    float expected;
};

// Lets googletest print a failing case as the row's name and the normalised value instead of raw
// bytes.
void PrintTo (const DenormaliseCase& c, std::ostream* stream)
{
    *stream << ParameterTable[(size_t) c.index].name << " at " << c.normalised;
}

class Denormalise : public testing::TestWithParam<DenormaliseCase>
{
};

TEST_P (Denormalise, GivesTheRealValue)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (ParameterTable[(size_t) c.index].denormalise (c.normalised), c.expected)
        << ParameterTable[(size_t) c.index].name;
}

// Choice rows give their choice index as a float. The EQ types at 0.5 give 2 of 0..4, and the
// reverb type at 0.5 gives 1 of 0..2. The last three cases show the value passes through unrounded
// and unclamped: reverb type 0.9 gives 1.8, and decay 1.5 gives 1.5 × 25 = 37.5 s.
INSTANTIATE_TEST_SUITE_P (HostValues, Denormalise,
                          testing::Values (DenormaliseCase{ 2, 0.5f, 2.0f },      // EQ type: Peak
                                           DenormaliseCase{ 7, 0.5f, 2.0f },      // EQ type: Peak
                                           DenormaliseCase{ 17, 0.5f, 1.0f },     // reverb type
                                           DenormaliseCase{ 0, 0.5f, 150.0f },    // pre-delay, ms
                                           DenormaliseCase{ 22, 0.5f, -48.0f },   // threshold, dB
                                           DenormaliseCase{ 15, 0.0f, 0.05f },    // mod rate, Hz
                                           DenormaliseCase{ 4, 0.0f, 0.1f },      // Q
                                           DenormaliseCase{ 9, 0.0f, 0.1f },      // Q
                                           DenormaliseCase{ 3, 0.0f, 20.0f },     // frequency
                                           DenormaliseCase{ 8, 0.0f, 20.0f },     // frequency
                                           DenormaliseCase{ 12, 0.0f, 20.0f },    // damping
                                           DenormaliseCase{ 23, 0.0f, 0.1f },     // attack, ms
                                           DenormaliseCase{ 24, 0.0f, 1.0f },     // release, ms
                                           DenormaliseCase{ 11, 1.0f, 25.0f },    // decay, s
                                           DenormaliseCase{ 17, 0.9f, 1.8f },     // never rounded
                                           DenormaliseCase{ 11, 1.5f, 37.5f },    // never clamped
                                           DenormaliseCase{ 5, -0.25f, -24.0f }), // never clamped
                          [] (const auto& caseInfo) {
                              // Names come from row and case position rather than the parameter
                              // name, since names such as ER/LR Mix hold characters a test name
                              // cannot.
                              return "row" + std::to_string (caseInfo.param.index) + "_case" +
                                     std::to_string (caseInfo.index);
                          });

TEST (ParameterTable, RowsAreInIndexOrderWithConsistentChoices)
{
    for (size_t i = 0; i < ParameterTable.size(); ++i)
    {
        const auto& row = ParameterTable[i];
        // Rows are looked up by position throughout these tests, so a row's own index field must
        // equal its place in the table.
        EXPECT_EQ (row.index, (int32_t) i);

        // Continuous rows hold a float range with min below max. Every other kind reads min and
        // max as ints, starts at choice 0 and must name each choice.
        if (row.kind == ParameterKind::Continuous)
        {
            EXPECT_EQ (row.choiceNames, nullptr) << row.name;
            EXPECT_LT (row.min.asFloat, row.max.asFloat) << row.name;
        }
        else
        {
            ASSERT_NE (row.choiceNames, nullptr) << row.name;
            EXPECT_EQ (row.min.asInt, 0) << row.name;
            for (int c = 0; c < row.getNumChoices(); ++c)
                EXPECT_NE (row.choiceNames[c], nullptr) << row.name;
        }

        // Checked for every kind, so no row hands a host a default outside the normalised range.
        const auto normalisedDefault = row.getNormalisedDefault();
        EXPECT_GE (normalisedDefault, 0.0f) << row.name;
        EXPECT_LE (normalisedDefault, 1.0f) << row.name;
    }
}

TEST (ParameterTable, NormalisedDefaults)
{
    // The pre-delay default over its 0..300 ms range: 0.06658865 × 300 is about 19.9766 ms, the
    // value the text tests show as 20 ms.
    EXPECT_FLOAT_EQ (ParameterTable[0].getNormalisedDefault(), 0.06658865f);
    // The two EQ types and the reverb type default to their middle choice, PEAK at 2 of 0..4 and
    // MEDIUM at 1 of 0..2, both exactly 0.5.
    for (auto index : { 2, 7, 17 })
        EXPECT_EQ (ParameterTable[(size_t) index].getNormalisedDefault(), 0.5f);
    // Every switch defaults to off, which is normalised 0.
    for (const auto& row : ParameterTable)
    {
        if (row.kind == ParameterKind::Switch)
        {
            EXPECT_EQ (row.getNormalisedDefault(), 0.0f) << row.name;
        }
    }
}

TEST (ParameterTable, NormaliseInvertsDenormalise)
{
    // Round trip at both ends and two inner points for every row, choice rows included, within
    // 1e-6.
    for (const auto& row : ParameterTable)
        for (auto v : { 0.0f, 0.25f, 0.5f, 1.0f })
            EXPECT_NEAR (row.normalise (row.denormalise (v)), v, 1.0e-6f) << row.name;
}

TEST (ParameterTable, NamesAndChoiceTextsAreTheDisplayedOnes)
{
    // Hosts and the editor show these strings as stored, so the choice texts keep their own
    // spelling, with an underscore in HIGH_PASS and a space in HIGH SHELF.
    EXPECT_STREQ (ParameterTable[18].name, "ER/LR Mix");
    EXPECT_STREQ (ParameterTable[2].choiceNames[0], "HIGH_PASS");
    EXPECT_STREQ (ParameterTable[7].choiceNames[3], "HIGH SHELF");
    EXPECT_STREQ (ParameterTable[25].choiceNames[1], "On");
    EXPECT_STREQ (ParameterTable[17].choiceNames[2], "Type Three");
    EXPECT_EQ (ParameterTable[17].getNumChoices(), 3);
    EXPECT_EQ (ParameterTable[2].getNumChoices(), 5);
    // A continuous row reports no choices.
    EXPECT_EQ (ParameterTable[0].getNumChoices(), 0);
}
} // namespace
