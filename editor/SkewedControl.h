#pragma once

#include "ContinuousControl.h"

/** A continuous control whose on-screen position maps to its value through a power curve:
    value = position ^ skew. Message thread only. */
class SkewedControl : public ContinuousControl
{
public:
    SkewedControl() = default;

    using EComponent::getValue;
    using EComponent::setValue;
    using EComponent::updateFromCallback;

    /** The value, position ^ skew. */
    float getValue() const override;
    /** Places the control at the position whose skewed value is newValue (0..1). */
    void setValue (float newValue, bool shouldRepaint) override;
    /** The same, always repainting. */
    void setValue (float newValue) override;
    /** Takes the parameter's value only when it differs by more than a rounding error: the power round trip
        never gives back exactly what was set, and an exact compare would repaint on every poll. */
    void updateFromCallback (int index, bool notify) override;
    /** The same for the widget's own index; the skewed value, not the position, is compared. */
    void updateFromCallback (bool notify) override;

    /** Exponent of the value curve; 1 is linear, above 1 gives the low end more travel. */
    float skew = 1.0f;

    /** Largest difference between a polled and a shown value that is taken as no change. */
    static constexpr float pollTolerance = 1.0e-6f;
};
