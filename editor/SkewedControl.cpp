#include "SkewedControl.h"

#include <cmath>

float SkewedControl::getValue() const
{
    return std::pow (value, skew);
}

void SkewedControl::setValue (float newValue, bool shouldRepaint)
{
    // Out-of-range input would make the root below undefined.
    value = std::pow (juce::jlimit (0.0f, 1.0f, newValue), 1.0f / skew);

    if (shouldRepaint)
        repaintAll();
}

void SkewedControl::setValue (float newValue)
{
    setValue (newValue, true);
}

void SkewedControl::updateFromCallback (int index, bool notify)
{
    if (callback == nullptr)
        return;

    const auto polled = callback->getParameterValue (index);

    if (std::abs (polled - getValue (index)) <= pollTolerance)
        return;

    setValue (polled);

    // What a skewed control reports is always its value, never its position.
    if (notify)
        callback->valueChanged (this, parameterIndex, getValue());
}

void SkewedControl::updateFromCallback (bool notify)
{
    updateFromCallback (parameterIndex, notify);
}
