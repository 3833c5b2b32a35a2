#include "PMScrollableList.h"

namespace
{
const juce::Colour trackColour{ 0xff4e4e4e };
const juce::Colour thumbColour{ 0xffcccccc };
constexpr float cornerSize = 2.0f;
// The track and the thumb stop this far short of their ends.
constexpr float endGap = 2.0f;
// The list is this much narrower than the viewport, leaving room for the scroll bar.
constexpr int listWidthInset = 8;
// A short list fills the visible area less this, so the scroll bar shows only for rows that do not fit.
constexpr int listHeightInset = 5;
} // namespace

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height, bool,
                                         int thumbStart, int thumbSize, bool, bool)
{
    g.setColour (trackColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height - endGap, cornerSize);
    g.setColour (thumbColour);
    g.fillRoundedRectangle (0.0f, (float) thumbStart, (float) width, (float) thumbSize - endGap, cornerSize);
}

PMScrollableList::PMScrollableList()
    : juce::Viewport (juce::String())
{
}

PMScrollableList::~PMScrollableList()
{
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void PMScrollableList::setList (PMList* newList)
{
    list = newList;
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (scrollBarThickness);
    setViewedComponent (list, false);
    getVerticalScrollBar().setLookAndFeel (&lookAndFeel);
}

void PMScrollableList::updateContent (bool keepPosition)
{
    if (list == nullptr)
        return;

    const auto y0 = getViewPositionY();
    const auto visibleHeight = list->getParentHeight();
    const auto rowsHeight = (float) list->getNumRows() * PMList::rowHeight;
    list->setBounds (0, 0, getWidth() - listWidthInset,
                     (int) juce::jmax ((float) (visibleHeight - listHeightInset), rowsHeight));
    setViewPosition (0, keepPosition ? y0 : 0);
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    updateContent (false);
}
