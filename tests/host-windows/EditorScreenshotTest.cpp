// The loaded plug-ins' editors on a Windows screen (Wine under Xvfb): a screenshot of each, kept as a build
// artefact and checked at the pixel probes the editor's pictures are held to on every platform.
#include "PixelProbes.h"
#include "ScreenCapture.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cstring>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace
{
// The editor's fixed size, in pixels.
constexpr int editorWidth = 1000;
constexpr int editorHeight = 429;

// Where the windows under test go on the screen: clear of its edges, all of the editor visible on 1280 x 1024.
constexpr int windowLeft = 40;
constexpr int windowTop = 40;

/** Runs this thread's Windows message loop by hand (the host's JUCE and each plug-in's JUCE share it) until a
    window on the desktop has looked the same for a while, or a time limit passes; returns what it showed last.

    JUCE's Windows windows repaint what changed only on a vertical blank, which Wine's DXGI cannot wait for: the
    whole window is painted afresh each round, as when it is uncovered, so the picture follows what it shows. */
juce::Image settledPicture (juce::Component& window)
{
    constexpr juce::uint32 timeLimitMs = 5000;
    constexpr DWORD messageWaitMs = 20;
    constexpr int unchangedRoundsWanted = 10;

    const auto samePixels = [] (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData aPixels (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData bPixels (b, juce::Image::BitmapData::readOnly);
        const auto rowBytes = (size_t) (a.getWidth() * aPixels.pixelStride);

        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (aPixels.getLinePointer (y), bPixels.getLinePointer (y), rowBytes) != 0)
                return false;
        return true;
    };

    const auto start = juce::Time::getMillisecondCounter();
    juce::Image last;
    int unchangedRounds = 0;

    while (unchangedRounds < unchangedRoundsWanted && juce::Time::getMillisecondCounter() - start < timeLimitMs)
    {
        MSG message;
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        MsgWaitForMultipleObjects (0, nullptr, FALSE, messageWaitMs, QS_ALLINPUT);
        RedrawWindow (static_cast<HWND> (window.getPeer()->getNativeHandle()), nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

        auto picture = captureScreenArea (window.getScreenBounds());
        unchangedRounds = last.isValid() && samePixels (picture, last) ? unchangedRounds + 1 : 0;
        last = picture;
    }

    return last;
}

juce::File artefactFile (const juce::String& name)
{
    const auto folder = TestHost::fileOnBuildMachine (HALVANE_ARTEFACT_DIR);
    folder.createDirectory();
    return folder.getChildFile (name);
}

void savePicture (const juce::Image& picture, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    ASSERT_TRUE (stream.openedOk() && png.writeImageToStream (picture, stream)) << file.getFullPathName();
}

/** Fills its left and right halves with two known colours. */
class TwoColourWindow : public juce::Component
{
public:
    static constexpr juce::uint32 leftColour = 0xff584536;
    static constexpr juce::uint32 rightColour = 0xffd1d6bf;

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (rightColour));
        g.setColour (juce::Colour (leftColour));
        g.fillRect (getLocalBounds().removeFromLeft (getWidth() / 2));
    }
};

// The screenshot itself, proven on a window of this process, so it is known to work before any editor exists.
TEST (ScreenCapture, SeesWhatAWindowPaints)
{
    TwoColourWindow window;
    window.setBounds (windowLeft, windowTop, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);

    const auto picture = settledPicture (window);
    savePicture (picture, artefactFile ("screen-capture-check.png"));

    const std::vector<PixelProbe> probes{
        { 10, 50, juce::Colour (TwoColourWindow::leftColour), 0, "left half" },
        { 190, 50, juce::Colour (TwoColourWindow::rightColour), 0, "right half" },
    };
    const auto failures = failedPixelProbes (picture, probes);
    EXPECT_TRUE (failures.isEmpty()) << failures.joinIntoString ("\n");
}

class EditorOnScreen : public testing::TestWithParam<TestHost::Format>
{
};

TEST_P (EditorOnScreen, MatchesThePixelProbes)
{
    TestHost host;
    juce::String error;
    const auto plugin = host.load (GetParam(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    ASSERT_TRUE (plugin->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), editorWidth);
    EXPECT_EQ (editor->getHeight(), editorHeight);

    editor->setTopLeftPosition (windowLeft, windowTop);
    editor->addToDesktop (0);
    editor->setVisible (true);
    const auto picture = settledPicture (*editor);
    savePicture (picture, artefactFile ("editor-" + TestHost::formatName (GetParam()) + ".png"));
    editor.reset();

    juce::StringArray errors;
    const auto probes = readPixelProbes (TestHost::fileOnBuildMachine (HALVANE_EDITOR_PROBES), errors);
    ASSERT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    const auto failures = failedPixelProbes (picture, probes);
    EXPECT_TRUE (failures.isEmpty()) << failures.joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorOnScreen, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
