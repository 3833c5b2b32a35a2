#pragma once

#include "OBUICallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of every bound widget: one normalised value, the parameter index it stands for and the owner it
    reports to. Widgets never touch parameters; the owner polls values back in. Message thread only. */
class EComponent : public juce::Component
{
public:
    EComponent() = default;
    ~EComponent() override = default;

    /** Where the widget reports; not owned, must outlive the widget. */
    virtual void setCallback (OBUICallback* newCallback);
    /** Stores the value (normalised 0..1 unless a subclass says otherwise); repaints when asked. */
    virtual void setValue (float newValue, bool shouldRepaint);
    /** Stores the value and repaints. */
    virtual void setValue (float newValue);
    /** The widget's value, normalised 0..1. */
    virtual float getValue() const;
    /** Binds the widget to a parameter index; -1 means unbound. */
    virtual void setParameterIndex (int index);
    /** The bound parameter index, -1 when unbound. */
    virtual int getParameterIndex() const;
    /** The value belonging to parameter index; single-parameter widgets ignore the index. */
    virtual float getValue (int index) const;
    /** Sets the value belonging to parameter index; single-parameter widgets ignore the index. */
    virtual void setValue (int index, float newValue);
    /** Takes parameter index's current value from the callback when it differs; reports it when notify. */
    virtual void updateFromCallback (int index, bool notify);
    /** The same for the widget's own index, compared with the stored value. */
    virtual void updateFromCallback (bool notify);
    /** Reloads scale-dependent pictures; nothing for widgets drawn in code. */
    virtual void reloadImages();

protected:
    /** True when a callback is set and the widget is bound to a parameter. */
    bool isBound() const noexcept;
    /** Requests a repaint of the whole widget. */
    void repaintAll();

    /** Where the widget reports; not owned. */
    OBUICallback* callback = nullptr;
    /** The stored value: normalised, or a position for widgets with a skew. */
    float value = 0.0f;
    /** The bound parameter, -1 when unbound. */
    int parameterIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EComponent)
};
