// The preset browser over a library on temporary folders: what each action leaves in the library, on disk, in the
// lists and in the name bar, and that a failed action never looks like a success.
#include "MouseEvents.h"
#include "PresetManagerFixture.h"

namespace
{
// Every test starts with the browser already open, since the fixture's constructor calls
// revealButtonClicked, showing the Hall category with Medium Hall selected and current.
class PresetBrowser : public PresetManagerFixture
{
protected:
    // Each click lands at (20, 12), inside a 24-pixel-high row. Category rows are addressed by the
    // fixture's hall, room and user constants, and preset rows by their place in the shown
    // category.
    void clickCategory (int row) { clickAt (view.getCategoriesList().getRow (row), 20, 12); }
    void clickPreset (int row) { clickAt (view.getPresetsList().getRow (row), 20, 12); }
    // Clicks the row's trash button rather than the row. The widget tests show that a trash click
    // asks for a delete and leaves the selection alone.
    void clickTrash (int row) { clickAt (view.getPresetsList().getRow (row).getDeleteButton(), 10, 12); }

    /** Makes a user preset current as a click on its row does. */
    void loadUserPreset (int row)
    {
        // User rows are sorted by name, so 0 is "My Take" (every value 0.1) and 1 is "Vocal Plate"
        // (0.9), as the fixture writes them.
        clickCategory (user);
        clickPreset (row);
    }

    const PMRevealButton& nameBar() { return view.getNameBar(); }
    // The tests expect Save off while a factory preset or a deleted preset is current, and on
    // after a user preset is loaded or saved.
    bool saveEnabled() { return view.getPanel().getSaveButton().isButtonEnabled(); }
    // The Save As panel and the delete question count as open exactly while they are children of
    // the view; closing them takes them off it.
    bool isChild (juce::Component& component) { return component.getParentComponent() == &view; }
};

TEST_F (PresetBrowser, OpensOnTheCurrentCategoryWithDeleteButtonsOnlyOnUserPresets)
{
    EXPECT_EQ (rowTexts (view.getCategoriesList()), juce::StringArray ("Hall", "Room", "User Presets"));
    // Category row ids equal the fixture's constants (hall 0, room 1, user 2). A preset row's id
    // is its index within its category, which is why Medium Hall is 1.
    EXPECT_EQ (view.getCategoriesList().getSelectedRowId(), hall);
    EXPECT_EQ (rowTexts (view.getPresetsList()), juce::StringArray ("Big Hall", "Medium Hall"));
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), 1);
    EXPECT_EQ (nameBar().getPreset().name, "Medium Hall");
    EXPECT_TRUE (nameBar().getPreset().valid);
    EXPECT_FALSE (saveEnabled()) << "a factory preset cannot be overwritten";

    for (const auto& [category, deletable] : { std::pair{ hall, false }, std::pair{ user, true } })
    {
        // showCategory takes the same ids as the category rows, so the loop can pass the fixture's
        // constants directly.
        view.showCategory (category);
        for (int i = 0; i < view.getPresetsList().getNumRows(); ++i)
            EXPECT_EQ (view.getPresetsList().getRow (i).isDeletable(), deletable) << category << ", " << i;
    }
    for (int i = 0; i < view.getCategoriesList().getNumRows(); ++i)
        EXPECT_FALSE (view.getCategoriesList().getRow (i).isDeletable());

    // No category: nothing selected, no presets, the name bar unchanged.
    view.showCategory (-1);
    EXPECT_EQ (view.getCategoriesList().getSelectedRowId(), -1);
    EXPECT_EQ (view.getPresetsList().getNumRows(), 0);
    EXPECT_EQ (nameBar().getPreset().name, "Medium Hall");
}

TEST_F (PresetBrowser, LaysOutItsPartsFromItsSize)
{
    using Bounds = juce::Rectangle<int>;
    const struct
    {
        int width;
        Bounds categories, presets;
    } cases[] = {
        { 370, { 19, 71, 143, 254 }, { 171, 71, 176, 254 } },
        { 371, { 19, 71, 143, 254 }, { 171, 71, 177, 254 } },
    };

    // One pixel of extra width goes wholly to the presets scroller: at 371 it grows from 176 to
    // 177 wide, while the categories scroller keeps x 19 and width 143.
    for (const auto& c : cases)
    {
        view.setSize (c.width, 345);
        EXPECT_EQ (view.getCategoriesScroller().getBounds(), c.categories) << c.width;
        EXPECT_EQ (view.getPresetsScroller().getBounds(), c.presets) << c.width;
    }

    view.setSize (370, 345);
    EXPECT_EQ (view.getPanel().getBounds(), Bounds (23, 20, 325, 24));
    // The Save As panel and the dialogue share one area, inset 13 pixels from each side of the 370
    // x 345 view (370 - 2 * 13 = 344).
    EXPECT_EQ (view.getSaveAsPanel().getBounds(), Bounds (13, 13, 344, 319));
    EXPECT_EQ (view.getDialogue().getBounds(), Bounds (13, 13, 344, 319));
    // The plate is sized to the host's whole local bounds, not to the view, so it lies under
    // everything the host shows.
    EXPECT_EQ (view.getPlate().getBounds(), provider.host.getLocalBounds());

    auto& panel = view.getPanel();
    // The four buttons share one 24-high row of the 325-wide panel. Save As starts 8 pixels after
    // Save (53 + 8 = 61), and Import starts at 189, well past Save As's right edge at 133.
    EXPECT_EQ (panel.getSaveButton().getBounds(), Bounds (0, 0, 53, 24));
    EXPECT_EQ (panel.getSaveAsButton().getBounds(), Bounds (61, 0, 72, 24));
    EXPECT_EQ (panel.getImportButton().getBounds(), Bounds (189, 0, 60, 24));
    EXPECT_EQ (panel.getExportButton().getBounds(), Bounds (257, 0, 68, 24));

    auto& dialogue = view.getDialogue();
    // Cancel spans x 181 to 229 and Delete spans 239 to 287, so Delete sits 10 pixels to the right
    // of Cancel.
    EXPECT_EQ (dialogue.getDeleteButton().getBounds(), Bounds (239, 185, 48, 24));
    EXPECT_EQ (dialogue.getCancelButton().getBounds(), Bounds (181, 185, 48, 24));
}

TEST_F (PresetBrowser, ACategoryRowShowsItsPresetsAndAPresetRowLoadsIt)
{
    // Choosing a category only changes which presets are listed. Nothing is loaded, so applied
    // stays 0, and no row is selected because the current preset lives in Hall.
    clickCategory (room);
    EXPECT_EQ (rowTexts (view.getPresetsList()), juce::StringArray ("Small Room"));
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), -1);
    EXPECT_EQ (nameBar().getPreset().name, "Medium Hall");
    EXPECT_EQ (provider.applied, 0);

    clickPreset (0);
    EXPECT_EQ (stateValue(), 0.75f);
    EXPECT_EQ (library.getCurrentPreset().name, "Small Room");
    EXPECT_TRUE (nameBar().getPreset().valid);
    EXPECT_EQ (nameBar().getPreset().name, "Small Room");

    // The change message that follows the load keeps the category and the row.
    controller.refresh();
    EXPECT_EQ (view.getShownCategory(), room);
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), 0);

    // A user preset enables Save.
    loadUserPreset (1);
    // loadUserPreset (1) is "Vocal Plate", whose file holds 0.9 in every value.
    EXPECT_EQ (stateValue(), 0.9f);
    EXPECT_TRUE (saveEnabled());
}

TEST_F (PresetBrowser, AFailedLoadPutsTheSelectionBackAndSaysSo)
{
    // With the file gone the load has to fail. The checks then expect the selection to return to
    // row 1, the still-current Medium Hall, rather than stay on the clicked row 0.
    ASSERT_TRUE ((temp / "factory/Factory Presets/01_Hall/01_Big Hall.halvanepreset").deleteFile());

    clickPreset (0);

    EXPECT_EQ (provider.applied, 0);
    EXPECT_EQ (library.getCurrentPreset().name, "Medium Hall");
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), 1);
    EXPECT_EQ (nameBar().getPreset().name, "Medium Hall");
    EXPECT_EQ (view.getNotice().getText(), "Could not load \"Big Hall\"");

    clickCategory (room);
    EXPECT_TRUE (view.getNotice().getText().isEmpty()) << "the next action dismisses it";
}

TEST_F (PresetBrowser, SaveAsWritesTheStateCapturedAtTheClickUnderTheNewName)
{
    // The state is copied before the click, because the test expects the file to hold the sound as
    // it was then, not the 0.6 it is changed to while the name is typed.
    const auto atClick = provider.state;
    clickAt (view.getPanel().getSaveAsButton(), 30, 12);
    auto& saveAs = view.getSaveAsPanel();
    ASSERT_TRUE (isChild (saveAs));
    EXPECT_EQ (saveAs.getNameField().getText(), "Medium Hall");

    provider.state = makePresetState (0.6f); // the sound changes while the name is typed
    saveAs.getNameField().setText ("New One", false);
    // setText with false sends no change message, so the listener call is made by hand, as the
    // editor would make it when the user types.
    saveAs.textEditorTextChanged (saveAs.getNameField());
    clickAt (saveAs.getSaveButton(), 20, 12);

    EXPECT_FALSE (isChild (saveAs));
    // 137 bytes is the size of a makePresetState state plus the file header; the window test
    // expects the same size for an export.
    EXPECT_EQ (userFile ("New One").getSize(), 137);
    EXPECT_EQ (stateInFile (userFile ("New One")), atClick);
    const auto current = library.getCurrentPreset();
    EXPECT_TRUE (current.valid && current.isUserPreset);
    EXPECT_EQ (current.name, "New One");
    EXPECT_EQ (nameBar().getPreset().name, "New One");
    EXPECT_TRUE (saveEnabled());
    EXPECT_EQ (view.getShownCategory(), user);
    // The list is re-sorted by name, which puts "New One" between the two existing user presets as
    // row 1.
    EXPECT_EQ (rowTexts (view.getPresetsList()), juce::StringArray ("My Take", "New One", "Vocal Plate"));
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), 1);
}

TEST_F (PresetBrowser, SaveAsOverAListedNameOverwritesItInPlace)
{
    provider.state = makePresetState (0.6f);
    saveAsWithName ("Vocal Plate");

    EXPECT_EQ (stateInFile (userFile ("Vocal Plate")), provider.state);
    // Overwriting keeps a single "Vocal Plate" row; it does not add a second row with the same
    // name.
    EXPECT_EQ (rowTexts (view.getPresetsList()), juce::StringArray ("My Take", "Vocal Plate"));
    EXPECT_EQ (library.getCurrentPreset().name, "Vocal Plate");
}

TEST_F (PresetBrowser, AFailedSaveAsKeepsThePanelOpenWithItsStateUntilASaveSucceeds)
{
    // A folder where the file would go: the library cannot write it.
    ASSERT_TRUE (userFile ("Blocked").createDirectory());
    saveAsWithName ("Blocked");

    auto& saveAs = view.getSaveAsPanel();
    EXPECT_TRUE (isChild (saveAs));
    // The panel keeps the state it captured at the click, so the retry under "Unblocked" saves the
    // same sound rather than whatever the provider holds by then.
    EXPECT_TRUE (saveAs.holdsState());
    EXPECT_EQ (saveAs.getNotice().getText(), "Could not save \"Blocked\"");
    EXPECT_EQ (library.getCurrentPreset().name, "Medium Hall");
    EXPECT_EQ (nameBar().getPreset().name, "Medium Hall");

    saveAs.getNameField().setText ("Unblocked", false);
    saveAs.textEditorTextChanged (saveAs.getNameField());
    // Editing the name clears the failure notice before anything is saved.
    EXPECT_TRUE (saveAs.getNotice().getText().isEmpty());
    clickAt (saveAs.getSaveButton(), 20, 12);
    EXPECT_FALSE (isChild (saveAs));
    EXPECT_FALSE (saveAs.holdsState());
    EXPECT_TRUE (userFile ("Unblocked").existsAsFile());
}

TEST_F (PresetBrowser, SaveRewritesTheCurrentUserPresetAndShowsItsCategoryAgain)
{
    loadUserPreset (0); // My Take
    clickCategory (hall);
    provider.state = makePresetState (0.6f);

    // Save writes to the current preset, "My Take", even while Hall is shown, and then switches
    // the list back to the user category with that row selected.
    clickAt (view.getPanel().getSaveButton(), 20, 12);

    EXPECT_EQ (stateInFile (userFile ("My Take")), provider.state);
    EXPECT_EQ (view.getShownCategory(), user);
    EXPECT_EQ (view.getPresetsList().getSelectedRowId(), 0);
    EXPECT_EQ (library.getCurrentPreset().name, "My Take");

    // A file that cannot be replaced: the failure is said, and the preset stays current.
    ASSERT_TRUE (userFile ("My Take").deleteFile() && userFile ("My Take").createDirectory());
    clickAt (view.getPanel().getSaveButton(), 20, 12);
    EXPECT_EQ (view.getNotice().getText(), "Could not save \"My Take\"");
    EXPECT_TRUE (library.getCurrentPreset().valid);
}

TEST_F (PresetBrowser, DeletingTheCurrentPresetAsksFirstAndLeavesItsNameDim)
{
    loadUserPreset (1); // Vocal Plate
    const auto sound = provider.state;

    // In the user list row 1 is "Vocal Plate", the preset just loaded.
    clickTrash (1);
    auto& dialogue = view.getDialogue();
    ASSERT_TRUE (isChild (dialogue));
    EXPECT_EQ (dialogue.getMessageLabel().getText(), "Delete preset?");
    EXPECT_EQ (dialogue.getNameLabel().getText(), "Vocal Plate");

    clickAt (dialogue.getCancelButton(), 20, 12);
    EXPECT_FALSE (isChild (dialogue));
    EXPECT_TRUE (userFile ("Vocal Plate").existsAsFile());

    clickTrash (1);
    clickAt (dialogue.getDeleteButton(), 20, 12);
    EXPECT_FALSE (isChild (dialogue));
    EXPECT_FALSE (userFile ("Vocal Plate").exists());
    EXPECT_EQ (rowTexts (view.getPresetsList()), juce::StringArray ("My Take"));
    // After the delete the name bar keeps the name but marks it invalid, which also turns Save
    // off.
    EXPECT_EQ (nameBar().getPreset().name, "Vocal Plate");
    EXPECT_FALSE (nameBar().getPreset().valid);
    EXPECT_FALSE (saveEnabled());
    // Deleting a preset leaves the provider's state exactly as it was; nothing is loaded in its
    // place.
    EXPECT_EQ (provider.state, sound);
}

TEST_F (PresetBrowser, AFailedDeleteKeepsThePresetCurrentAndSaysSo)
{
    loadUserPreset (0); // My Take
    // A folder that is not empty cannot be deleted like a file.
    ASSERT_TRUE (userFile ("My Take").deleteFile());
    // Creating the child file also creates the folder "My Take.halvanepreset" at the preset's
    // path.
    ASSERT_TRUE (userFile ("My Take").getChildFile ("keep").create());

    clickTrash (0);
    clickAt (view.getDialogue().getDeleteButton(), 20, 12);

    EXPECT_EQ (view.getNotice().getText(), "Could not delete \"My Take\"");
    EXPECT_TRUE (library.getCurrentPreset().valid);
    EXPECT_TRUE (nameBar().getPreset().valid);
    EXPECT_TRUE (saveEnabled());
    // The row stays listed: two user presets remain.
    EXPECT_EQ (view.getPresetsList().getNumRows(), 2);
}

TEST_F (PresetBrowser, APressOnThePlateClosesEverythingAndFreesTheCapturedState)
{
    clickAt (view.getPanel().getSaveAsButton(), 30, 12);
    ASSERT_TRUE (view.getSaveAsPanel().holdsState());

    // The press is delivered straight to the plate at its own (5, 5).
    view.getPlate().mouseDown (mouseEventAt (view.getPlate(), 5, 5));

    EXPECT_FALSE (view.isOpen());
    EXPECT_EQ (view.getPlate().getParentComponent(), nullptr);
    EXPECT_FALSE (isChild (view.getSaveAsPanel()));
    EXPECT_FALSE (view.getSaveAsPanel().holdsState());
    EXPECT_EQ (library.getCurrentPreset().name, "Medium Hall");
    // Closing saves nothing, so no user file named after the current factory preset appears.
    EXPECT_EQ (userFile ("Medium Hall").exists(), false);

    // Closing again, or with the question open, is as harmless; reopening puts the plate under the view.
    view.backgroundPlateClicked();
    view.revealButtonClicked();
    clickCategory (user);
    // Trash on "My Take" opens the question, which the next plate click closes without deleting.
    clickTrash (0);
    view.backgroundPlateClicked();
    EXPECT_FALSE (isChild (view.getDialogue()));
    EXPECT_TRUE (userFile ("My Take").existsAsFile());
    view.revealButtonClicked();
    const auto& children = provider.host.getChildren();
    EXPECT_EQ (children.getLast(), &view);
    // After reopening, the view is the host's last child and the plate sits directly below it, so
    // the view draws above the plate and the plate above the rest of the host.
    EXPECT_EQ (children[children.size() - 2], &view.getPlate());
}
} // namespace
