#pragma once

#include "PMList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset lists' scroll bar: a grey track with a light thumb, the same in every state (vertical use only). */
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
};

/** The viewport a PMList scrolls in: a 4 px vertical scroll bar only while the rows are taller than the visible
    area, never a horizontal one. Message thread. */
class PMScrollableList : public juce::Viewport
{
public:
    /** Thickness of the scroll bar in pixels. */
    static constexpr int scrollBarThickness = 4;

    PMScrollableList();
    ~PMScrollableList() override;

    /** Shows list (not owned) and gives the scroll bar this viewport's look. */
    void setList (PMList* list);

    /** Sizes the list to its rows (at least the visible height less 5 px); keeps the scroll position when
        keepPosition, else goes back to the top. */
    void updateContent (bool keepPosition);

    void resized() override;

private:
    ScrollerLookAndFeel lookAndFeel;
    PMList* list = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMScrollableList)
};
