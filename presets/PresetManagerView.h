#pragma once

#include "PMList.h"
#include "PMModalDialogue.h"
#include "PMNotice.h"
#include "PMPanel.h"
#include "PMRevealButton.h"
#include "PMSaveAs.h"
#include "PMScrollableList.h"
#include "PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Told when the dimming plate behind the open preset manager is pressed. */
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    /** The plate was pressed: close the preset manager. */
    virtual void backgroundPlateClicked() = 0;
};

/** The preset browser: a framed box with the action panel, the categories list and the presets of the shown
    category, shown over its host (the editor) on a dimming plate while open. It owns the name bar, which the host
    places in its own layout, the save-as panel and the delete question. Message thread only. */
class PresetManagerView : public juce::Component,
                          public PMRevealButton::Delegate,
                          public BackgroundPlateDelegate,
                          public PMList::Delegate,
                          public PMPanel::Delegate,
                          public PMSaveAs::Delegate,
                          public PMModalDialogue::Delegate
{
public:
    /** Id of the categories list. */
    static constexpr int categoriesListId = 0;
    /** Id of the presets list. */
    static constexpr int presetsListId = 1;

    /** What the view asks of its controller: everything that touches the plug-in's state or outside files. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** Applies preset index of category to the plug-in; false (nothing applied) when it cannot be read. */
        virtual bool loadPreset (int category, int index) = 0;
        /** The plug-in's current state, written for a preset. */
        virtual juce::MemoryBlock getCurrentState() = 0;
        /** Lets the user pick a preset file and applies it. */
        virtual void importPreset() = 0;
        /** Lets the user pick a file and writes the current state into it as a preset file. */
        virtual void exportPreset() = 0;
        /** Deletes user preset index of category and shows the category again; false when it was not deleted. */
        virtual bool deletePreset (int category, int index) = 0;
    };

    /** The plate laid over the whole host while the manager is open: dims it and closes the manager on a press. */
    class Background : public juce::Component
    {
    public:
        /** delegate is not owned. */
        explicit Background (BackgroundPlateDelegate* delegate);

        void mouseDown (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

    private:
        BackgroundPlateDelegate* delegate;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Background)
    };

    /** Lists library's categories and shows the current preset's; host and controller are not owned. */
    PresetManagerView (PresetLibrary& library, juce::Component* host, Delegate* controller,
                       const PMRevealButton::Style& style);
    ~PresetManagerView() override;

    /** Shows the presets of category (none for an index that names no category), the current one selected. */
    void showCategory (int category);
    /** Shows entry in the name bar and enables Save for a valid user preset. */
    void updatePresetInfo (PresetEntry entry);
    /** Says what failed, over the lists, until the next action in the view or the browser's closing; nothing while
        the browser is closed. */
    void showFailure (const juce::String& text);

    /** The category whose presets are shown, -1 for none. */
    int getShownCategory() const noexcept { return shownCategory; }
    /** True while the view is shown over its host. */
    bool isOpen() const;

    /** The parts others reach: the host places the name bar, the controller clears the presets selection after an
        import, and tests drive the rest. */
    PMRevealButton& getNameBar() noexcept { return nameBar; }
    PMList& getCategoriesList() noexcept { return categoriesList; }
    PMList& getPresetsList() noexcept { return presetsList; }
    PMScrollableList& getCategoriesScroller() noexcept { return categoriesScroller; }
    PMScrollableList& getPresetsScroller() noexcept { return presetsScroller; }
    PMPanel& getPanel() noexcept { return panel; }
    PMSaveAs& getSaveAsPanel() noexcept { return saveAs; }
    PMModalDialogue& getDialogue() noexcept { return dialogue; }
    Background& getPlate() noexcept { return plate; }
    const PMNotice& getNotice() const noexcept { return notice; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    void revealButtonClicked() override;
    void backgroundPlateClicked() override;

    void listRowSelected (int listId, int rowId) override;
    void listRowDeleteRequested (int listId, int rowId) override;
    void saveAsClicked() override;
    void saveClicked() override;
    void importClicked() override;
    void exportClicked() override;
    bool presetNameExists (int category, juce::String name) override;
    void saveAsCancelled() override;
    bool saveAsConfirmed (int category, juce::String name, const juce::MemoryBlock& state) override;
    void modalDialogueFinished (PMModalDialogue* dialogue, int result, int category, int index) override;

private:
    void loadPresetRow (int rowId);
    void selectCurrentPresetRow();
    void beginAction();

    PMModalDialogue dialogue;
    PMSaveAs saveAs;
    Delegate* controller;
    PMRevealButton nameBar;
    Background plate;
    PMScrollableList categoriesScroller, presetsScroller;
    PMList categoriesList, presetsList;
    PMPanel panel;
    int shownCategory = -1;
    PresetLibrary* library;
    juce::Component* host;
    juce::Image categoryCaption, presetCaption;
    juce::Image frameTop, frameLeft, frameRight, frameBottom, frameTopLeft, frameTopRight, frameBottomLeft,
        frameBottomRight, frameCentre;
    PMNotice notice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerView)
};
