// The preset manager in a real window on the display (run under Xvfb): keyboard focus, and import and export
// through JUCE's own, non-native file chooser.
#include "MouseEvents.h"
#include "OnScreen.h"
#include "PresetManagerFixture.h"

#include <functional>

namespace juce
{
// JUCE's own step of its message loop (Linux and Windows): dispatches one pending message or event.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Dispatches pending messages until done() holds; false when it never did within a bounded number of steps. */
bool dispatchUntil (const std::function<bool()>& done)
{
    constexpr int maxIdleRounds = 200;
    constexpr int maxMessages = 20000;
    int idleRounds = 0;

    for (int messages = 0; messages < maxMessages && !done(); ++messages)
    {
        if (!juce::dispatchNextMessageOnSystemQueue (true))
        {
            // The chooser lists folders on a thread of its own; give it a moment rather than spinning.
            if (++idleRounds > maxIdleRounds)
                return false;
            juce::Thread::yield();
        }
    }

    return done();
}

template <typename Type>
Type* findDescendant (
    juce::Component& root, const std::function<bool (Type&)>& matches = [] (Type&) { return true; })
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && matches (*typed))
            return typed;
        if (auto* found = findDescendant<Type> (*child, matches))
            return found;
    }
    return nullptr;
}

class PresetManagerInAWindow : public PresetManagerFixture
{
protected:
    void SetUp() override
    {
        if (!readyForWindows())
            GTEST_SKIP() << noDisplayReason;

        provider.host.setOpaque (true);
        provider.host.addToDesktop (0);
        provider.host.setVisible (true);
    }

    void TearDown() override { provider.host.removeFromDesktop(); }

    /** Fills in JUCE's open chooser with file and presses its button, then waits for the chooser to call back. */
    void answerChooser (const juce::File& file, const juce::String& buttonText)
    {
        auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (
            juce::ModalComponentManager::getInstance()->getModalComponent (0));
        ASSERT_NE (dialog, nullptr);
        auto* browser = findDescendant<juce::FileBrowserComponent> (*dialog);
        ASSERT_NE (browser, nullptr);
        browser->setRoot (file.getParentDirectory());
        browser->setFileName (file.getFileName());
        auto* button = findDescendant<juce::TextButton> (*dialog, [&] (juce::TextButton& b)
                                                         { return b.getButtonText() == buttonText; });
        ASSERT_NE (button, nullptr) << buttonText;
        button->triggerClick();
        EXPECT_TRUE (dispatchUntil ([this] { return !controller.isChooserOpen(); }));
    }
};

TEST_F (PresetManagerInAWindow, TheNameFieldHasTheFocusWhenSaveAsOpens)
{
    clickAt (view.getPanel().getSaveAsButton(), 30, 12);
    EXPECT_TRUE (view.getSaveAsPanel().getNameField().hasKeyboardFocus (false));
}

TEST_F (PresetManagerInAWindow, ExportsAndImportsThroughJucesOwnChooser)
{
    controller.requestFile = [this] (const auto& request, auto onChosen)
    { controller.launchFileChooser (request, std::move (onChosen)); };
    controller.useNativeDialogs = false;
    TemporaryFolder outside;
    const auto file = outside / "Through The Dialog.halvanepreset";
    provider.state = makePresetState (0.6f);
    const auto exported = provider.state;

    clickAt (view.getPanel().getExportButton(), 30, 12);
    ASSERT_TRUE (controller.isChooserOpen());
    clickAt (view.getPanel().getExportButton(), 30, 12); // a second dialog is not opened over the first
    answerChooser (file, "Save");
    EXPECT_EQ (file.getSize(), 137);

    provider.state = makePresetState (0.2f);
    clickAt (view.getPanel().getImportButton(), 30, 12);
    answerChooser (file, "Open");
    EXPECT_EQ (provider.state, exported);
    EXPECT_EQ (view.getNameBar().getPreset().name, "Through The Dialog");
}
} // namespace
