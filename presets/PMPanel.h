#pragma once

#include "PMSimpleButton.h"
#include "PresetRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The action row along the top of the preset manager: Save and Save as at the left, Import and Export at the
    right. Save is enabled only while a valid user preset is current, because it overwrites that preset. */
class PMPanel : public juce::Component, public PMSimpleButton::Delegate
{
public:
    /** The four operations, implemented by the view. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** Open the save-as panel for the current state. */
        virtual void saveAsClicked() = 0;
        /** Overwrite the current user preset with the current state. */
        virtual void saveClicked() = 0;
        /** Import a preset file. */
        virtual void importClicked() = 0;
        /** Export the current state to a preset file. */
        virtual void exportClicked() = 0;
    };

    /** delegate is not owned. */
    explicit PMPanel (Delegate* delegate);

    /** Enables Save for a valid user preset only. */
    void setPreset (PresetEntry entry);

    /** The buttons, for the view's tests and layout checks. */
    PMSimpleButton& getSaveButton() noexcept { return saveButton; }
    PMSimpleButton& getSaveAsButton() noexcept { return saveAsButton; }
    PMSimpleButton& getImportButton() noexcept { return importButton; }
    PMSimpleButton& getExportButton() noexcept { return exportButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

private:
    PMSimpleButton saveAsButton, saveButton, importButton, exportButton;
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMPanel)
};
