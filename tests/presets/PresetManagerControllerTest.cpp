// Import and export through the controller, with the user's choice of file played by a fake chooser.
#include "MouseEvents.h"
#include "PresetManagerFixture.h"

#include <functional>

namespace
{
// Drives the controller through the fixture's view, and its fake chooser stands in for the user's
// file dialog; outside is a folder apart from the library's, so imported and exported files are
// never library presets.
class PresetFiles : public PresetManagerFixture
{
protected:
    // (30, 12) lies inside each button, so the click reaches its handler the way a real press
    // would.
    void clickImport() { clickAt (view.getPanel().getImportButton(), 30, 12); }
    void clickExport() { clickAt (view.getPanel().getExportButton(), 30, 12); }

    /** What the user sees of the preset: the name bar's entry, Save, and the rows selected. */
    juce::String screen()
    {
        // An entry the library does not list shows as "(dim)"; a row id of -1 means no row is
        // selected, so one string covers name bar, Save and both lists.
        const auto& shown = view.getNameBar().getPreset();
        return shown.name + (shown.valid ? "" : " (dim)") +
               (view.getPanel().getSaveButton().isButtonEnabled() ? ", Save" : "") + ", category row " +
               juce::String (view.getCategoriesList().getSelectedRowId()) + ", preset row " +
               juce::String (view.getPresetsList().getSelectedRowId());
    }

    TemporaryFolder outside;
};

TEST_F (PresetFiles, AnExportedFileImportsBackToTheSameState)
{
    provider.state = makePresetState (0.6f);
    const auto exported = provider.state;
    clickExport();
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Export Preset");
    EXPECT_EQ (chooser.requests[0].patterns, "*.halvanepreset");
    EXPECT_EQ (chooser.requests[0].flags, 0x86) << "save mode, files, warn before overwriting";

    // The sound changes while the dialog is open: the file holds the one at the click.
    provider.state = makePresetState (0.2f);
    const auto file = outside / "My Sound.halvanepreset";
    chooser.choose (file);
    EXPECT_EQ (file.getSize(), 137);

    clickImport();
    ASSERT_EQ (chooser.requests.size(), 2u);
    EXPECT_EQ (chooser.requests[1].title, "Import Preset");
    EXPECT_EQ (chooser.requests[1].flags, 5) << "open mode, files";
    chooser.choose (file);

    // The state applied is the one captured at the export click, not the 0.2 state set while the
    // dialog was open.
    EXPECT_EQ (provider.state, exported);
    // An imported file is not a library preset: the name bar dims it and no preset row is
    // selected.
    EXPECT_EQ (screen(), "My Sound (dim), category row 0, preset row -1");
    EXPECT_EQ (library.getCurrentPreset().name, "My Sound");

    // The processor's change message then shows the last library preset's category, no row selected.
    controller.refresh();
    EXPECT_EQ (view.getShownCategory(), hall);
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), -1);
}

TEST_F (PresetFiles, ImportsOnlyWhatPassesThePresetFileCheck)
{
    // Adds the real file header, then overwrites its second 32-bit word with a plug-in code and
    // its fourth with the whole block's size (header included) plus lengthChange, in little-endian
    // order on any machine.
    const auto withHeader = [] (juce::MemoryBlock body, juce::uint32 pluginCode, int lengthChange)
    {
        PresetLibrary::addFileHeader (body);
        auto* words = static_cast<juce::uint32*> (body.getData());
        words[1] = juce::ByteOrder::swapIfBigEndian (pluginCode);
        words[3] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) ((int) body.getSize() + lengthChange));
        return body;
    };
    // The code the plug-in's own files carry; "other plug-in" uses a different code with
    // everything else right.
    constexpr juce::uint32 ourCode = 0x4C31736B;

    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool accepted;
    } cases[] = {
        { "legacy", makeCountingBytes (108), true },
        { "short legacy", makeCountingBytes (107), false },
        { "long legacy", makeCountingBytes (109), false },
        { "empty", {}, false },
        { "other plug-in", withHeader (makePresetState (0.6f), 0x4C31736C, 0), false },
        { "wrong length", withHeader (makePresetState (0.6f), ourCode, 1), false },
        { "too large", withHeader (makeCountingBytes (70000), ourCode, 0), false },
    };

    for (const auto& c : cases)
    {
        const auto file = outside / (juce::String (c.name) + ".halvanepreset");
        writeBytes (file, c.bytes);
        const auto before = provider.state;
        clickImport();
        chooser.choose (file);

        // An accepted file is applied byte for byte, named after the file, and leaves no notice; a
        // refused one leaves state and screen as before and names the file in the notice.
        if (c.accepted)
        {
            EXPECT_EQ (provider.state, c.bytes) << c.name;
            EXPECT_EQ (screen(), juce::String (c.name) + " (dim), category row 0, preset row -1");
            EXPECT_TRUE (view.getNotice().getText().isEmpty()) << c.name;
        }
        else
        {
            EXPECT_EQ (provider.state, before) << c.name;
            EXPECT_EQ (screen(), "Medium Hall, category row 0, preset row 1") << c.name;
            EXPECT_EQ (view.getNotice().getText(), "Could not import \"" + file.getFileName() + "\"") << c.name;
        }

        // Reset so each case starts from Medium Hall selected and no applies counted, whatever the
        // case before it did.
        provider.applied = 0;
        library.selectPresetByName ("Hall", "Medium Hall");
        controller.refresh();
    }

    clickImport();
    // A chosen file that does not exist is never applied.
    chooser.choose (outside / "missing.halvanepreset");
    EXPECT_EQ (provider.applied, 0);
}

TEST_F (PresetFiles, CancellingEitherDialogChangesNothing)
{
    clickExport();
    // An empty file is how the fake chooser plays a cancelled dialog.
    chooser.choose ({});
    clickImport();
    chooser.choose ({});

    // Export wrote nothing, not even an empty file.
    EXPECT_EQ (outside.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (provider.applied, 0);
    EXPECT_EQ (screen(), "Medium Hall, category row 0, preset row 1");
    EXPECT_TRUE (view.getNotice().getText().isEmpty());
}

TEST_F (PresetFiles, ExportReplacesAnExistingFileWholeAndSaysWhenItCannotWrite)
{
    const auto file = outside / "Old.halvanepreset";
    writeBytes (file, makeCountingBytes (500));
    clickExport();
    chooser.choose (file);
    // The old 500-byte file is replaced whole: its size is now the same as a fresh export's.
    EXPECT_EQ (file.getSize(), 137);

    clickExport();
    chooser.choose (outside / "no such folder/x.halvanepreset");
    EXPECT_EQ (view.getNotice().getText(), "Could not export to \"x.halvanepreset\"");
    // Export writes only into an existing folder; it does not create the missing one.
    EXPECT_FALSE ((outside / "no such folder").exists());
}

// The browser closed while a file dialog was open: a failure it then reports is not waiting when it opens again.
TEST_F (PresetFiles, AFailureAfterTheBrowserClosedLeavesNoMessageForTheNextOpening)
{
    const auto broken = outside / "Broken.halvanepreset";
    writeBytes (broken, makeCountingBytes (107));
    const struct
    {
        const char* name;
        std::function<void()> click;
        juce::File chosen;
    } cases[] = {
        { "import", [this] { clickImport(); }, broken },
        { "export", [this] { clickExport(); }, outside / "no such folder/x.halvanepreset" },
    };

    for (const auto& c : cases)
    {
        c.click();
        // A press on the plate closes the browser while the chooser still waits for its answer.
        view.getPlate().mouseDown (mouseEventAt (view.getPlate(), 5, 5));
        ASSERT_FALSE (view.isOpen()) << c.name;
        chooser.choose (c.chosen);

        // Opens the browser again; the failure reported while it was closed must not show now.
        view.revealButtonClicked();
        EXPECT_FALSE (view.getNotice().isVisible()) << c.name;
        EXPECT_TRUE (view.getNotice().getText().isEmpty()) << c.name;
    }

    EXPECT_EQ (provider.applied, 0);
    EXPECT_EQ (screen(), "Medium Hall, category row 0, preset row 1");
}

TEST_F (PresetFiles, AChooserAnsweringAfterTheEditorClosedDoesNothing)
{
    // A controller of its own, with a chooser of its own, so it can be destroyed while its import
    // dialog is still open.
    auto closing = std::make_unique<PresetManagerController> (library, &provider, style());
    FakeFileChooser late;
    late.install (*closing);
    closing->importPreset();
    const auto file = outside / "Late.halvanepreset";
    writeBytes (file, makeCountingBytes (108));

    // The controller goes first; the answer then arrives with no controller left to act on it.
    closing.reset();
    late.choose (file);

    EXPECT_EQ (provider.applied, 0);
    EXPECT_EQ (library.getCurrentPreset().name, "Medium Hall");
}

TEST_F (PresetFiles, TheLibraryRefusingADeleteChangesNothing)
{
    // Row 0 of Hall is the factory Big Hall file, which the test expects to stay on disk after the
    // refused delete.
    EXPECT_FALSE (controller.deletePreset (hall, 0));
    EXPECT_TRUE ((temp / "factory/Factory Presets/01_Hall/01_Big Hall.halvanepreset").existsAsFile());
    EXPECT_EQ (screen(), "Medium Hall, category row 0, preset row 1");
    // The current preset stays a listed, valid one after the refused delete.
    EXPECT_TRUE (library.getCurrentPreset().valid);
}
} // namespace
