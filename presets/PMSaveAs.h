#pragma once

#include "PMNotice.h"
#include "PMResources.h"
#include "PMSimpleButton.h"
#include "PresetRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The name field of the save-as panel: a plain single-line text editor. */
class PMTextInput : public juce::TextEditor
{
public:
    PMTextInput();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMTextInput)
};

/** The panel in which a new user preset is named: a veil over the whole preset manager, a name field, Cancel, and
    Save or, for a name the category already lists, Overwrite. While open it holds the state captured when it was
    opened, until a save succeeds or the panel is cancelled or closed. Message thread. */
class PMSaveAs : public juce::Component, public PMSimpleButton::Delegate, public juce::TextEditor::Listener
{
public:
    /** Fewest characters a preset name may have. */
    static constexpr int minimumNameLength = 2;

    /** What the panel asks and tells its owner. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** Whether category already lists a preset of this name (one file would replace the other). */
        virtual bool presetNameExists (int category, juce::String name) = 0;
        /** The user cancelled; the panel has released its state; take the panel off the screen. */
        virtual void saveAsCancelled() = 0;
        /** Save state as a preset called name in category and, on success, take the panel off the screen. Returns
            whether it was saved; on false the panel stays open and keeps the state for another try. */
        virtual bool saveAsConfirmed (int category, juce::String name, const juce::MemoryBlock& state) = 0;
    };

    /** delegate is not owned. */
    explicit PMSaveAs (Delegate* delegate);

    /** Takes the state to be saved, remembers the target category and starts with current's name. Neither adds
        the panel to a parent nor moves the focus. */
    void open (int category, const PresetEntry& current, juce::MemoryBlock state);

    /** Gives the name field the keyboard focus (once the panel is on the screen). */
    void focusNameField();
    /** Shows what failed above the panel's box. */
    void showFailure (const juce::String& text);
    /** Releases the held state; the panel then saves nothing until it is opened again. */
    void releaseState();
    /** True while the panel holds a state to save. */
    bool holdsState() const noexcept { return pendingState.has_value(); }

    /** Children, for the view's tests. */
    PMTextInput& getNameField() noexcept { return textInput; }
    PMSimpleButton& getSaveButton() noexcept { return saveButton; }
    PMSimpleButton& getOverwriteButton() noexcept { return overwriteButton; }
    PMSimpleButton& getCancelButton() noexcept { return cancelButton; }
    const PMNotice& getNotice() const noexcept { return notice; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

private:
    void updateSaveButtons();
    void confirm();
    void cancel();
    juce::Point<double> fieldOrigin() const;
    juce::Rectangle<float> boxArea() const;

    juce::SharedResourcePointer<PMTypefaces> typefaces;
    juce::Image captionImage;
    PMTextInput textInput;
    Delegate* delegate;
    std::optional<juce::MemoryBlock> pendingState;
    PMSimpleButton cancelButton, saveButton, overwriteButton;
    int category = -1;
    PMNotice notice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSaveAs)
};
