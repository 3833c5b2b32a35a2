/*
 * Keeps a widget's single stored value and bound parameter index, and pulls that value from the
 * owner's callback. The plain setters store and optionally repaint. The index-taking getValue and
 * setValue overloads forward to the single-value ones, so widgets with several parameters can
 * override just those. updateFromCallback polls the callback, stores a differing value through
 * setValue (int, float), and reports it back when asked.
 */
#include "EComponent.h"

void EComponent::setCallback (OBUICallback* newCallback)
{
    callback = newCallback;
}

void EComponent::setValue (float newValue, bool shouldRepaint)
{
    value = newValue;

    if (shouldRepaint)
        repaintAll();
}

void EComponent::setValue (float newValue)
{
    setValue (newValue, true);
}

float EComponent::getValue() const
{
    return value;
}

void EComponent::setParameterIndex (int index)
{
    parameterIndex = index;
}

int EComponent::getParameterIndex() const
{
    return parameterIndex;
}

float EComponent::getValue (int) const
{
    return getValue();
}

void EComponent::setValue (int, float newValue)
{
    setValue (newValue);
}

// Compares through getValue (index), so a subclass holding several values checks the one belonging
// to index.
void EComponent::updateFromCallback (int index, bool notify)
{
    if (callback == nullptr)
        return;

    const auto polled = callback->getParameterValue (index);

    // An unchanged value returns here, so polling on every tick neither repaints nor reports.
    if (getValue (index) == polled)
        return;

    setValue (index, polled);

    if (notify)
        callback->valueChanged (this, parameterIndex, value);
}

void EComponent::updateFromCallback (bool notify)
{
    if (callback == nullptr)
        return;

    const auto polled = callback->getParameterValue (parameterIndex);

    if (value == polled)
        return;

    setValue (parameterIndex, polled);

    if (notify)
        callback->valueChanged (this, parameterIndex, value);
}

void EComponent::reloadImages() {}

bool EComponent::isBound() const noexcept
{
    return callback != nullptr && parameterIndex != -1;
}

void EComponent::repaintAll()
{
    repaint (getLocalBounds());
}
