// The save-as panel on its own: which names it offers to save, and the state it holds while open.
#include "PMSaveAs.h"
#include "MouseEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
/** Lists "Take" in category 2 and records what the panel reports; saves fail while failSaves is set. */
struct SaveAsOwner : PMSaveAs::Delegate
{
    bool presetNameExists (int category, juce::String name) override
    {
        ++existsQuestions;
        return category == 2 && name == "Take";
    }
    void saveAsCancelled() override { ++cancels; }
    bool saveAsConfirmed (int category, juce::String name, const juce::MemoryBlock& state) override
    {
        saves.push_back ({ category, name, state });
        return !failSaves;
    }

    struct Save
    {
        int category;
        juce::String name;
        juce::MemoryBlock state;
    };

    std::vector<Save> saves;
    int cancels = 0;
    int existsQuestions = 0;
    bool failSaves = false;

    /** Forgets what the panel reported, and lets saves succeed again (the panel keeps pointing at this owner). */
    void clear()
    {
        saves.clear();
        cancels = 0;
        existsQuestions = 0;
        failSaves = false;
    }
};

class SaveAsPanel : public testing::Test
{
protected:
    SaveAsPanel()
    {
        panel.setBounds (0, 0, 344, 319);
        open ("Medium Hall");
    }

    void open (const juce::String& name)
    {
        PresetEntry current;
        current.name = name;
        panel.open (2, current, juce::MemoryBlock ("captured", 8));
    }

    void type (const juce::String& text)
    {
        panel.getNameField().setText (text, false);
        panel.textEditorTextChanged (panel.getNameField());
    }

    void pressReturn() { panel.textEditorReturnKeyPressed (panel.getNameField()); }

    SaveAsOwner owner;
    PMSaveAs panel{ &owner };
};

TEST_F (SaveAsPanel, OffersSaveOnlyForANewNameTheLibraryCanWriteAndOverwriteForAListedOne)
{
    enum class Offer
    {
        greySave,
        save,
        overwrite
    };

    const struct
    {
        const char* name;
        Offer offer;
    } cases[] = {
        { "", Offer::greySave },
        { "a", Offer::greySave },
        { "\xc3\xa9", Offer::greySave },     // one non-ASCII character is one character
        { "\xc3\xa9\xc3\xa9", Offer::save }, // two are enough
        { "ab", Offer::save },
        { " a ", Offer::save },       // spaces count and are kept
        { "Take", Offer::overwrite }, // exactly a listed name
        { "take", Offer::save },      // another case is another name here
        { "a/b", Offer::greySave },   // the library would refuse these
        { "..", Offer::greySave },
        { ".hidden", Offer::greySave },
        { "~x", Offer::greySave },
        { "tab\there", Offer::greySave },
        { "C:x", Offer::greySave },
        { "back\\slash", Offer::greySave },
    };

    for (const auto& c : cases)
    {
        type (juce::String::fromUTF8 (c.name));
        const auto& save = panel.getSaveButton();
        const auto& overwrite = panel.getOverwriteButton();
        EXPECT_EQ (save.isVisible(), c.offer != Offer::overwrite) << c.name;
        EXPECT_EQ (save.isButtonEnabled(), c.offer == Offer::save) << c.name;
        EXPECT_EQ (overwrite.isVisible(), c.offer == Offer::overwrite) << c.name;
    }

    type (juce::String::repeatedString ("n", 129));
    EXPECT_FALSE (panel.getSaveButton().isButtonEnabled()) << "longer than a file name may be";

    // Opening on a listed name shows Overwrite at once.
    open ("Take");
    EXPECT_TRUE (panel.getOverwriteButton().isVisible());
}

TEST_F (SaveAsPanel, ReturnSavesExactlyTheTypedNameOnlyWhileSaveIsOffered)
{
    type ("a");
    pressReturn();
    type ("Take");
    pressReturn();
    EXPECT_TRUE (owner.saves.empty());

    type (" My Take ");
    pressReturn();
    ASSERT_EQ (owner.saves.size(), 1u);
    EXPECT_EQ (owner.saves[0].category, 2);
    EXPECT_EQ (owner.saves[0].name, " My Take ");
    EXPECT_EQ (owner.saves[0].state, juce::MemoryBlock ("captured", 8));
    EXPECT_FALSE (panel.holdsState());

    // A Return after the state is gone does nothing.
    pressReturn();
    EXPECT_EQ (owner.saves.size(), 1u);
}

TEST_F (SaveAsPanel, HoldsItsStateUntilASaveSucceedsAndReleasesItOnceOnEveryPath)
{
    const struct
    {
        const char* how;
        std::function<void()> close;
        int saves, cancels;
    } cases[] = {
        { "Save", [this] { clickAt (panel.getSaveButton(), 20, 12); }, 1, 0 },
        { "Overwrite",
          [this]
          {
              type ("Take");
              clickAt (panel.getOverwriteButton(), 20, 12);
          },
          1, 0 },
        { "Cancel", [this] { clickAt (panel.getCancelButton(), 20, 12); }, 0, 1 },
        { "Escape", [this] { panel.textEditorEscapeKeyPressed (panel.getNameField()); }, 0, 1 },
        { "closing the browser", [this] { panel.releaseState(); }, 0, 0 },
    };

    for (const auto& c : cases)
    {
        owner.clear();
        open ("Medium Hall");
        c.close();
        EXPECT_FALSE (panel.holdsState()) << c.how;

        // Whatever arrives afterwards finds nothing to save or cancel.
        clickAt (panel.getSaveButton(), 20, 12);
        pressReturn();
        panel.textEditorEscapeKeyPressed (panel.getNameField());
        EXPECT_EQ ((int) owner.saves.size(), c.saves) << c.how;
        EXPECT_EQ (owner.cancels, c.cancels) << c.how;
    }

    // A failed save keeps the state for another try.
    owner.clear();
    owner.failSaves = true;
    open ("Medium Hall");
    clickAt (panel.getSaveButton(), 20, 12);
    EXPECT_TRUE (panel.holdsState());
    owner.failSaves = false;
    pressReturn();
    ASSERT_EQ (owner.saves.size(), 2u);
    EXPECT_EQ (owner.saves[1].state, juce::MemoryBlock ("captured", 8));
    EXPECT_FALSE (panel.holdsState());
}

TEST_F (SaveAsPanel, LaysOutItsBoxAroundTheMiddle)
{
    EXPECT_EQ (panel.getNameField().getBounds(), juce::Rectangle<int> (72, 150, 200, 24));
    EXPECT_EQ (panel.getSaveButton().getBounds(), juce::Rectangle<int> (216, 178, 56, 24));
    EXPECT_EQ (panel.getOverwriteButton().getBounds(), juce::Rectangle<int> (216, 178, 56, 24));
    EXPECT_EQ (panel.getCancelButton().getBounds(), juce::Rectangle<int> (160, 178, 48, 24));
}
} // namespace
