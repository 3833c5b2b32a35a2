/*
 * Builds the preset manager's lists from row components that the list owns and places 24 pixels
 * apart in resized. A row turns a press and release into a click only when the release lands
 * inside it, the row is not already selected and the list has not moved within its own parent by
 * two pixels or more; that movement is how a scroll is told from a click. Row clicks reach the
 * list through PMListItemDelegate. The list selects the clicked row, then passes the row id
 * together with its own list id to its Delegate. Delete clicks are passed on the same way without
 * changing the selection.
 */
#include "PMList.h"

#include <cmath>

namespace
{
const juce::Colour selectedRowColour{ 0xff555555 };
const juce::Colour rowTextColour{ 0xffffffff };
const juce::Colour emptyTextColour{ 0xff202020 };
constexpr float rowFontHeight = 13.0f;
constexpr float rowTextInset = 5.0f;
constexpr float trashDrawnSize = 18.0f;
constexpr int trashAreaWidth = 20;
// A list that moved by this many pixels or more between press and release was scrolled, not clicked.
constexpr int scrollThresholdPixels = 2;
constexpr const char* emptyText = "[EMPTY]";
} // namespace

PMList::Item::Item (juce::String rowText, int id, bool canDelete, bool isSelectedRow, PMListItemDelegate* itemDelegate,
                    juce::Font listFont)
    : font (std::move (listFont))
    , delegate (itemDelegate)
    , text (std::move (rowText))
    , rowId (id)
    , deletable (canDelete)
    , selected (isSelectedRow)
{
    font.setHeight (rowFontHeight);

    if (deletable)
    {
        // The trash picture is drawn at 18 pixels inside the 20-pixel-wide strip that resized
        // gives the button at the row's right edge.
        deleteButton.setPictures ("pm_trash_png", "pm_trash_pressed_png", nullptr, this, trashDrawnSize,
                                  trashDrawnSize);
        addAndMakeVisible (deleteButton);
    }
}

void PMList::Item::setSelected (bool shouldBeSelected)
{
    // An unchanged state returns early, so selectRow, which calls this on every row, repaints only
    // the rows that change.
    if (shouldBeSelected == selected)
        return;

    selected = shouldBeSelected;
    repaint();
}

int PMList::Item::parentListY() const
{
    // A row with no parent reads 0, so a detached row never counts as scrolled.
    const auto* list = getParentComponent();
    return list != nullptr ? list->getY() : 0;
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    listYAtPress = parentListY();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& event)
{
    if (!pressed)
        return;

    pressed = false;
    // For example, a list at y -48 at the press and -47 at the release has moved 1 pixel and still
    // counts as a click; at -50 it has moved 2 pixels and counts as a scroll.
    const bool scrolled = std::abs (listYAtPress - parentListY()) >= scrollThresholdPixels;

    // A release outside the row, on the already selected row, or after a scroll reports nothing,
    // but the row still repaints.
    if (isReleaseInside (*this, event) && !selected && !scrolled && delegate != nullptr)
        delegate->listItemClicked (rowId);

    repaint();
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (selectedRowColour);

    g.setColour (rowTextColour);
    g.setFont (font);
    // The text runs under the delete button: long names end in an ellipsis at the row's edge.
    g.drawText (text,
                juce::Rectangle<float> (rowTextInset, 0.0f, (float) getWidth() - rowTextInset, (float) getHeight()),
                juce::Justification::centredLeft, true);
}

void PMList::Item::resized()
{
    if (deletable)
        deleteButton.setBounds (getWidth() - trashAreaWidth, 0, trashAreaWidth, getHeight());
}

void PMList::Item::simpleButtonClicked (PMSimpleButton*)
{
    if (delegate != nullptr)
        delegate->listItemDeleteClicked (rowId);
}

PMList::PMList (Delegate* listDelegate, int id)
    : font (typefaces->semiBold())
    , listId (id)
    , delegate (listDelegate)
{
}

PMList::~PMList()
{
    // Rows are taken off the component before their unique_ptrs destroy them.
    clear();
}

void PMList::addRow (juce::String text, int rowId, bool deletable, bool selected)
{
    rows.push_back (std::make_unique<Item> (std::move (text), rowId, deletable, selected, this, font));
    // The new row gets no bounds here; it stays unplaced until resized runs.
    addAndMakeVisible (*rows.back());
}

void PMList::clear()
{
    // Each row is removed as a child first, so the component never holds a pointer to a destroyed
    // row.
    for (auto& row : rows)
        removeChildComponent (row.get());

    rows.clear();
}

void PMList::selectRow (int rowId)
{
    // Every row is compared, so duplicate ids are all selected together.
    for (auto& row : rows)
        row->setSelected (row->getRowId() == rowId);
}

int PMList::getSelectedRowId() const
{
    for (const auto& row : rows)
        if (row->isSelected())
            return row->getRowId();

    return -1;
}

void PMList::paint (juce::Graphics& g)
{
    if (!rows.empty())
        return;

    g.setColour (emptyTextColour);
    g.setFont (font);
    g.drawText (emptyText, getLocalBounds(), juce::Justification::centred, true);
}

void PMList::resized()
{
    // Row i sits at y = i * 24; for example, row 3 spans 72 to 96 and takes the list's full width.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, (int) ((float) i * rowHeight), getWidth(), (int) rowHeight);

    repaint();
}

void PMList::listItemClicked (int rowId)
{
    // The row is selected before the delegate hears of it, so getSelectedRowId called inside the
    // callback already returns rowId.
    selectRow (rowId);

    if (delegate != nullptr)
        delegate->listRowSelected (listId, rowId);
}

void PMList::listItemDeleteClicked (int rowId)
{
    if (delegate != nullptr)
        delegate->listRowDeleteRequested (listId, rowId);
}
