/*
 * Supplies the do-nothing defaults. Notifications are ignored, queries for a default, a value or
 * real units return 0, names read like "PAR3" for index 3, and the sample rate is 44100.
 */
#include "OBUICallback.h"

OBUICallback::~OBUICallback() = default;

void OBUICallback::valueChanged (EComponent*, int, float) {}

void OBUICallback::mouseEnteredControl (EComponent*, int) {}

void OBUICallback::mouseExitedControl (EComponent*, int) {}

void OBUICallback::showValue (EComponent*, int) {}

void OBUICallback::hideValue (EComponent*, int) {}

void OBUICallback::buttonClicked (EComponent*) {}

juce::String OBUICallback::getParameterName (int index)
{
    return "PAR" + juce::String (index);
}

float OBUICallback::getParameterDefault (int)
{
    return 0.0f;
}

float OBUICallback::getParameterValue (int)
{
    return 0.0f;
}

float OBUICallback::denormalise (int, float)
{
    return 0.0f;
}

double OBUICallback::getSampleRate()
{
    return 44100.0;
}

// Gesture brackets are ignored as well, so an owner without automation needs no override.
void OBUICallback::beginGesture (EComponent*, int) {}

void OBUICallback::endGesture (EComponent*, int) {}
