#pragma once

#include "PMResources.h"
#include "PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** How a row of a PMList reports to its list. */
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    /** The row with rowId was clicked (not scrolled, and not already selected). */
    virtual void listItemClicked (int rowId) = 0;
    /** The delete button of the row with rowId was clicked. */
    virtual void listItemDeleteClicked (int rowId) = 0;
};

/** One list of the preset manager (categories, or the presets of one category): rows 24 px apart, one of them
    highlighted as selected, deletable rows with a trash button; "[EMPTY]" when there are no rows. Message thread. */
class PMList : public juce::Component, public PMListItemDelegate
{
public:
    /** Height of a row in pixels. */
    static constexpr float rowHeight = 24.0f;

    /** How the list reports to its owner, tagged with the list's id. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** A row that was not selected was clicked and is now the selected row. */
        virtual void listRowSelected (int listId, int rowId) = 0;
        /** The delete button of a row was clicked; the selection is unchanged. */
        virtual void listRowDeleteRequested (int listId, int rowId) = 0;
    };

    /** One row: its text, the id it reports with, and a trash button when deletable. */
    class Item : public juce::Component, public PMSimpleButton::Delegate
    {
    public:
        Item (juce::String text, int rowId, bool deletable, bool selected, PMListItemDelegate* delegate,
              juce::Font font);

        /** The row's text. */
        const juce::String& getText() const noexcept { return text; }
        /** The id handed back in every report. */
        int getRowId() const noexcept { return rowId; }
        /** True when the row has a delete button. */
        bool isDeletable() const noexcept { return deletable; }
        /** True while the row is highlighted. */
        bool isSelected() const noexcept { return selected; }
        /** Highlights the row or not; repaints when that changes. */
        void setSelected (bool shouldBeSelected);
        /** The trash button (a child only when the row is deletable). */
        PMSimpleButton& getDeleteButton() noexcept { return deleteButton; }

        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

    private:
        int parentListY() const;

        juce::Font font;
        int listYAtPress = 0;
        bool pressed = false;
        PMListItemDelegate* delegate;
        PMSimpleButton deleteButton;
        juce::String text;
        int rowId;
        bool deletable;
        bool selected;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
    };

    /** delegate (not owned) is told about rows by listId: 0 categories, 1 presets. */
    PMList (Delegate* delegate, int listId);
    ~PMList() override;

    /** Appends a visible row; the rows are laid out again at the list's next resized. */
    void addRow (juce::String text, int rowId, bool deletable, bool selected);
    /** Removes and destroys every row. */
    void clear();
    /** Selects the rows whose id is rowId and deselects the others (-1 deselects all). */
    void selectRow (int rowId);
    /** The id of the first selected row, or -1. */
    int getSelectedRowId() const;

    /** The number of rows. */
    int getNumRows() const noexcept { return (int) rows.size(); }
    /** Row i in display order. */
    Item& getRow (int i) const { return *rows[(size_t) i]; }
    /** 0 for the categories list, 1 for the presets list. */
    int getListId() const noexcept { return listId; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void listItemClicked (int rowId) override;
    void listItemDeleteClicked (int rowId) override;

private:
    juce::SharedResourcePointer<PMTypefaces> typefaces;
    juce::Font font;
    int listId;
    Delegate* delegate;
    std::vector<std::unique_ptr<Item>> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMList)
};
