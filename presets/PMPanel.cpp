/*
 * Lays out the preset manager's four buttons: Save and Save As run from the left edge, Import and
 * Export sit against the right edge. Each click goes to the delegate as its own call. Save is the
 * only button given a disabled picture, and setPreset enables it only for a valid user preset.
 */
#include "PMPanel.h"

namespace
{
// Drawn sizes of the buttons: their pictures are twice as large.
constexpr float saveWidth = 53.0f;
constexpr float saveAsWidth = 72.0f;
constexpr float importWidth = 60.0f;
constexpr float exportWidth = 68.0f;
constexpr float buttonHeight = 24.0f;
constexpr float buttonGap = 8.0f;

} // namespace

PMPanel::PMPanel (Delegate* panelDelegate)
    : delegate (panelDelegate)
{
    saveButton.setPictures ("pm_save_png", "pm_save_pressed_png", "pm_save_disabled_png", this, saveWidth,
                            buttonHeight);
    saveAsButton.setPictures ("pm_save_as_png", "pm_save_as_pressed_png", nullptr, this, saveAsWidth, buttonHeight);
    importButton.setPictures ("pm_import_png", "pm_import_pressed_png", nullptr, this, importWidth, buttonHeight);
    exportButton.setPictures ("pm_export_png", "pm_export_pressed_png", nullptr, this, exportWidth, buttonHeight);

    addAndMakeVisible (saveAsButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (importButton);
    addAndMakeVisible (exportButton);
}

void PMPanel::setPreset (PresetEntry entry)
{
    saveButton.setButtonEnabled (entry.isUserPreset && entry.valid);
}

void PMPanel::paint (juce::Graphics&) {}

void PMPanel::resized()
{
    const auto width = (float) getWidth();
    const auto height = getHeight();
    // Each button takes the panel's full height rather than buttonHeight, which only sizes the
    // drawn picture.
    saveButton.setBounds (0, 0, (int) saveWidth, height);
    saveAsButton.setBounds ((int) (saveWidth + buttonGap), 0, (int) saveAsWidth, height);
    // Import ends one gap before Export; for example, a 300-pixel panel puts Export at 232 and
    // Import at 164, ending at 224.
    importButton.setBounds ((int) (width - exportWidth - importWidth - buttonGap), 0, (int) importWidth, height);
    exportButton.setBounds ((int) (width - exportWidth), 0, (int) exportWidth, height);
}

void PMPanel::simpleButtonClicked (PMSimpleButton* button)
{
    // Without a delegate every click does nothing.
    if (delegate == nullptr)
        return;

    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &importButton)
        delegate->importClicked();
    else if (button == &exportButton)
        delegate->exportClicked();
}
