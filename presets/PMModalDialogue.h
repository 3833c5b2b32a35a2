#pragma once

#include "PMResources.h"
#include "PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The question put over the preset manager before a user preset is deleted: a veil, "Delete preset?" above the
    preset's name, Cancel and Delete. A child of its parent only while asking; either button takes it away.
    Message thread. */
class PMModalDialogue : public juce::Component, public PMSimpleButton::Delegate
{
public:
    /** The result reported when Delete was clicked. */
    static constexpr int deleteConfirmed = 1;
    /** The result reported when Cancel was clicked. */
    static constexpr int cancelled = 0;

    /** Told how the question was answered. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** result is deleteConfirmed or cancelled; category and index are those given to open. */
        virtual void modalDialogueFinished (PMModalDialogue* dialogue, int result, int category, int index) = 0;
    };

    /** parent is where the dialogue shows itself; neither it nor delegate is owned. */
    PMModalDialogue (juce::Component* parent, Delegate* delegate);

    /** Asks message about the preset called name (category, index), on top of the parent's children. */
    void open (const juce::String& message, const juce::String& name, int category, int index);

    /** Children, for the view's tests. */
    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    PMSimpleButton& getDeleteButton() noexcept { return deleteButton; }
    PMSimpleButton& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

private:
    juce::Point<double> boxOrigin() const;

    int category = 0;
    int index = 0;
    juce::Label messageLabel, nameLabel;
    PMSimpleButton deleteButton, cancelButton;
    juce::SharedResourcePointer<PMTypefaces> typefaces;
    juce::Component* parent;
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMModalDialogue)
};
