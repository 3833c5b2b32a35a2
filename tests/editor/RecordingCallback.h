#pragma once

#include "EComponent.h"

#include <string>
#include <vector>

/** An owner that records what widgets report, and answers parameter questions from two settable values. */
class RecordingCallback : public OBUICallback
{
public:
    struct Call
    {
        std::string what;
        int index = -1;
        float value = 0.0f;
    };

    void valueChanged (EComponent*, int index, float normalisedValue) override
    {
        calls.push_back ({ "value", index, normalisedValue });
    }
    void mouseEnteredControl (EComponent*, int index) override { calls.push_back ({ "enter", index }); }
    void mouseExitedControl (EComponent*, int index) override { calls.push_back ({ "exit", index }); }
    void showValue (EComponent*, int index) override { calls.push_back ({ "show", index }); }
    void hideValue (EComponent*, int index) override { calls.push_back ({ "hide", index }); }
    void buttonClicked (EComponent*) override { calls.push_back ({ "click" }); }
    float getParameterDefault (int) override { return defaultValue; }
    float getParameterValue (int) override { return parameterValue; }
    void beginGesture (EComponent*, int index) override { calls.push_back ({ "begin", index }); }
    void endGesture (EComponent*, int index) override { calls.push_back ({ "end", index }); }

    /** The recorded calls by name, separated by spaces: "begin show value end". */
    std::string sequence() const
    {
        std::string text;
        for (const auto& call : calls)
            text += (text.empty() ? "" : " ") + call.what;
        return text;
    }

    /** The value of the last "value" call; -1 when there was none. */
    float lastValue() const
    {
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->what == "value")
                return call->value;
        return -1.0f;
    }

    std::vector<Call> calls;
    /** What getParameterDefault answers. */
    float defaultValue = 0.25f;
    /** What getParameterValue answers. */
    float parameterValue = 0.0f;
};
