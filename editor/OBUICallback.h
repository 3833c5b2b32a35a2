#pragma once

#include <juce_core/juce_core.h>

class EComponent;

/** What a widget reports to its owner and what it may ask about parameters. Every operation has a harmless
    default, so an owner overrides only what it needs. Called on the message thread only. */
class OBUICallback
{
public:
    virtual ~OBUICallback();

    /** The user set parameter index to normalisedValue (0..1). */
    virtual void valueChanged (EComponent* source, int index, float normalisedValue);
    /** The pointer entered the widget. */
    virtual void mouseEnteredControl (EComponent* source, int index);
    /** The pointer left the widget. */
    virtual void mouseExitedControl (EComponent* source, int index);
    /** A press started on a continuous control: its value should be shown. */
    virtual void showValue (EComponent* source, int index);
    /** The press ended: the value need no longer be shown. */
    virtual void hideValue (EComponent* source, int index);
    /** A button-like widget was clicked (how unbound buttons report). */
    virtual void buttonClicked (EComponent* source);

    /** Display name of parameter index; "PAR" and the index by default. */
    virtual juce::String getParameterName (int index);
    /** Normalised default (0..1) of parameter index. */
    virtual float getParameterDefault (int index);
    /** Current normalised value (0..1) of parameter index. */
    virtual float getParameterValue (int index);
    /** The value of parameter index in its real units. */
    virtual float denormalise (int index, float normalisedValue);
    /** The processor's current sample rate in Hz; 44100 by default. */
    virtual double getSampleRate();

    /** A user gesture on parameter index starts; hosts record automation between begin and end. */
    virtual void beginGesture (EComponent* source, int index);
    /** The gesture on parameter index ends. */
    virtual void endGesture (EComponent* source, int index);
};
