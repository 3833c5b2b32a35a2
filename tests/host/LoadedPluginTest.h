#pragma once

#include "TestHost.h"

#include <gtest/gtest.h>

/** A test run once per format with a freshly loaded plug-in, prepared for 48 kHz and blocks of 512. */
class LoadedPluginTest : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = host.load (GetParam(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    bool isVst3() const { return GetParam() == TestHost::Format::vst3; }

    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

/** Names each instance of a test by its format ("VST3", "VST"). */
inline std::string formatTestName (const testing::TestParamInfo<TestHost::Format>& formatInfo)
{
    return TestHost::formatName (formatInfo.param).toStdString();
}
