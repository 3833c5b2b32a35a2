#include "TableParameter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

// The processor reads every parameter every block through the short getValue; it must give the bits of the base
// class's range conversion for whatever the host or a state hands over.
TEST (TableParameter, ReadsTheValueAsTheRangeConversionDoes)
{
    TableParameter parameter (ParameterTable[0]);
    for (const float value :
         { 0.0f, -0.0f, 1.0e-30f, 0.25f, 0.99999994f, 1.0f, -0.5f, 1.5f, std::numeric_limits<float>::infinity(),
           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
    {
        static_cast<juce::AudioProcessorParameter&> (parameter).setValue (value);
        const float fast = parameter.getValue();
        const float general = parameter.convertTo0to1 (parameter.get());
        EXPECT_EQ (std::memcmp (&fast, &general, sizeof (float)), 0) << value;
    }
}
