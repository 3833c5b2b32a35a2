#include "VstParameterText.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

namespace
{
// The loaded plug-in's own VST 2.x interface, as JUCE's host hands it out.
AEffect& effectOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override
        {
            effect = reinterpret_cast<AEffect*> (client.getAEffectPtr());
        }

        AEffect* effect = nullptr;
    } visitor;

    plugin.getExtensions (visitor);
    jassert (visitor.effect != nullptr);
    return *visitor.effect;
}
} // namespace

bool VstParameterText::type (juce::AudioPluginInstance& plugin, int index, const juce::String& text)
{
    auto& effect = effectOf (plugin);
    const auto bytes = text.getNumBytesAsUTF8() + 1;
    juce::HeapBlock<char> utf8 (bytes, true);
    text.copyToUTF8 (utf8, bytes);
    return effect.dispatcher (&effect, effString2Parameter, index, 0, utf8, 0.0f) != 0;
}

juce::String VstParameterText::at (juce::AudioPluginInstance& plugin, int index, float normalisedValue)
{
    auto& effect = effectOf (plugin);
    // The plug-in writes the whole text, however long; JUCE's wrapper answers 0xbeef when it did.
    char text[1024] = {};
    const auto answer =
        effect.dispatcher (&effect, effVendorSpecific, effGetParamDisplay, index, text, normalisedValue);
    return answer == 0xbeef ? juce::String::fromUTF8 (text) : juce::String();
}
