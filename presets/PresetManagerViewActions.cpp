// What the open preset manager does when the user acts in it: rows, the action panel, save-as and the delete
// question. A failed action never looks like a success: the view stays as it was and says what failed.
#include "PresetManagerView.h"

namespace
{
constexpr const char* deleteQuestion = "Delete preset?";

juce::String quoted (const juce::String& name)
{
    return "\"" + name + "\"";
}
} // namespace

void PresetManagerView::beginAction()
{
    notice.dismiss();
}

void PresetManagerView::listRowSelected (int listId, int rowId)
{
    beginAction();

    if (listId == categoriesListId)
    {
        // Choosing a category never scrolls the categories list.
        const auto y = categoriesScroller.getViewPositionY();
        showCategory (rowId);
        categoriesScroller.setViewPosition (0, y);
        return;
    }

    loadPresetRow (rowId);
}

void PresetManagerView::loadPresetRow (int rowId)
{
    const auto category = shownCategory;

    if (controller != nullptr && controller->loadPreset (category, rowId))
    {
        library->selectPreset (category, rowId);
        updatePresetInfo (library->getCurrentPreset());
        return;
    }

    // The list has already highlighted the row: put the highlight back where the current preset is.
    selectCurrentPresetRow();
    updatePresetInfo (library->getCurrentPreset());
    showFailure ("Could not load " + quoted (library->getPresetName (category, rowId)));
}

void PresetManagerView::selectCurrentPresetRow()
{
    const auto current = library->getCurrentPreset();
    presetsList.selectRow (current.valid && current.categoryIndex == shownCategory ? current.presetIndex : -1);
}

void PresetManagerView::listRowDeleteRequested (int listId, int rowId)
{
    if (listId != presetsListId)
        return;

    beginAction();
    dialogue.open (deleteQuestion, library->getPresetName (shownCategory, rowId), shownCategory, rowId);
}

void PresetManagerView::modalDialogueFinished (PMModalDialogue*, int result, int category, int index)
{
    if (result != PMModalDialogue::deleteConfirmed || controller == nullptr)
        return;

    const auto name = library->getPresetName (category, index);

    if (!controller->deletePreset (category, index))
        showFailure ("Could not delete " + quoted (name));
}

void PresetManagerView::saveAsClicked()
{
    beginAction();

    if (controller == nullptr)
        return;

    const auto current = library->getCurrentPreset();
    // The state is taken now: what is saved is the sound at the click, whatever changes while the name is typed.
    saveAs.open (library->getUserCategoryIndex(), current, controller->getCurrentState());
    addAndMakeVisible (saveAs);
    saveAs.focusNameField();
}

void PresetManagerView::saveClicked()
{
    beginAction();
    const auto current = library->getCurrentPreset();

    if (controller == nullptr || !current.valid || !current.isUserPreset)
        return;

    if (library->savePreset (controller->getCurrentState(), current.name, current.categoryIndex))
    {
        // The rescan after writing may have moved presets; the rows are rebuilt from it.
        showCategory (current.categoryIndex);
        return;
    }

    showCategory (shownCategory);
    showFailure ("Could not save " + quoted (current.name));
}

void PresetManagerView::importClicked()
{
    beginAction();

    if (controller != nullptr)
        controller->importPreset();
}

void PresetManagerView::exportClicked()
{
    beginAction();

    if (controller != nullptr)
        controller->exportPreset();
}

bool PresetManagerView::presetNameExists (int category, juce::String name)
{
    // Where file names ignore case, a name differing only in case would replace the listed preset's file.
    const bool caseSensitive = juce::File::areFileNamesCaseSensitive();

    for (const auto& preset : library->getCategories()[category].presets)
        if (caseSensitive ? preset.name == name : preset.name.equalsIgnoreCase (name))
            return true;

    return false;
}

void PresetManagerView::saveAsCancelled()
{
    removeChildComponent (&saveAs);
}

bool PresetManagerView::saveAsConfirmed (int category, juce::String name, const juce::MemoryBlock& state)
{
    if (library->savePreset (state, name, category))
    {
        removeChildComponent (&saveAs);
        showCategory (category);
        return true;
    }

    showCategory (shownCategory);
    saveAs.showFailure ("Could not save " + quoted (name));
    return false;
}
