// The preset manager's small parts: the picture button, the name bar and the lists.
#include "MouseEvents.h"
#include "PMList.h"
#include "PMRevealButton.h"
#include "PMScrollableList.h"
#include "PMSimpleButton.h"
#include "Rendering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An 8 x 8 image in one colour. The three distinct colours let getShownImage show which of the
// three pictures the button uses.
juce::Image solidImage (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 8, 8, false);
    image.clear (image.getBounds(), colour);
    return image;
}

// Counts the button's click callbacks, so each case can check how many clicks its steps produced.
struct ClickCounter : PMSimpleButton::Delegate
{
    void simpleButtonClicked (PMSimpleButton*) override { ++clicks; }
    int clicks = 0;
};

TEST (PMSimpleButton, PressReleaseAndEnabledStatesDecideClicksAndPictures)
{
    enum class Shows
    {
        normal,
        pressed,
        disabled
    };

    const struct
    {
        const char* steps; // d press, i release inside, o release outside, x disable, e enable
        int clicks;
        bool pressed;
        Shows shows;
    } cases[] = {
        { "di", 1, false, Shows::normal },
        { "d", 0, true, Shows::pressed },
        { "do", 0, false, Shows::normal },
        { "i", 0, false, Shows::normal },
        { "xdi", 0, false, Shows::disabled },
        { "dxi", 0, true, Shows::disabled },  // the release of a disabled button is ignored
        { "dxie", 0, true, Shows::pressed },  // enabled again, it still shows the press
        { "dxiei", 1, false, Shows::normal }, // ...until the next release on it, which clicks
        { "dxieo", 0, false, Shows::normal },
    };

    const auto normal = solidImage (juce::Colours::green);
    const auto pressed = solidImage (juce::Colours::yellow);
    const auto disabled = solidImage (juce::Colours::grey);

    // A fresh button and counter for each case keep the press and enabled state of one case out of
    // the next.
    for (const auto& c : cases)
    {
        ClickCounter counter;
        PMSimpleButton button;
        button.setImages (normal, pressed, disabled, &counter, 0.0f, 0.0f);
        button.setBounds (0, 0, 53, 24);

        for (const auto* step = c.steps; *step != 0; ++step)
        {
            switch (*step)
            {
                case 'd':
                    button.mouseDown (mouseEventAt (button, 10, 10));
                    break;
                case 'i':
                    // (52.4, 23.4) is just inside the 53 x 24 button's bottom-right corner, so the
                    // release still counts as inside.
                    button.mouseUp (mouseEventAt (button, 52.4f, 23.4f));
                    break;
                case 'o':
                    // x 53.0 lies exactly on the right edge, and the case "do" expects no click
                    // there, so the button's right edge counts as outside.
                    button.mouseUp (mouseEventAt (button, 53.0f, 10));
                    break;
                case 'x':
                    button.setButtonEnabled (false);
                    break;
                case 'e':
                    button.setButtonEnabled (true);
                    break;
                default:
                    // An unknown step letter fails the test, so a mistyped case cannot pass
                    // silently.
                    FAIL() << *step;
            }
        }

        // Maps the case's expected state to the image object that getShownImage should return.
        const auto& expected = c.shows == Shows::normal ? normal : c.shows == Shows::pressed ? pressed : disabled;
        EXPECT_EQ (counter.clicks, c.clicks) << c.steps;
        EXPECT_EQ (button.isPressed(), c.pressed) << c.steps;
        EXPECT_EQ (button.getShownImage(), expected) << c.steps;
    }
}

TEST (PMSimpleButton, DrawsThePictureCentredAtItsSizeOrOverTheWholeButton)
{
    const struct
    {
        int width, height;
        float imageWidth, imageHeight;
        juce::Rectangle<float> expected;
    } cases[] = {
        { 72, 24, 72.0f, 24.0f, { 0.0f, 0.0f, 72.0f, 24.0f } },
        { 74, 25, 72.0f, 24.0f, { 1.0f, 0.5f, 72.0f, 24.0f } },
        { 20, 24, 18.0f, 18.0f, { 1.0f, 3.0f, 18.0f, 18.0f } },
        { 74, 25, 0.0f, 24.0f, { 0.0f, 0.0f, 74.0f, 25.0f } },
    };

    for (const auto& c : cases)
    {
        PMSimpleButton button;
        // Only the normal picture is given, with no delegate, because this test looks at placement
        // and not at clicks.
        button.setImages (solidImage (juce::Colours::green), {}, {}, nullptr, c.imageWidth, c.imageHeight);
        button.setSize (c.width, c.height);
        EXPECT_EQ (button.getImageArea(), c.expected) << c.width << " x " << c.height;
    }

    // Without pictures it is a black rectangle.
    PMSimpleButton bare;
    bare.setSize (10, 10);
    // 0xff000000 is opaque black at the centre of a button without pictures.
    EXPECT_EQ (argbAt (render (bare), 5, 5), 0xff000000u);
}

struct RevealCounter : PMRevealButton::Delegate
{
    void revealButtonClicked() override { ++clicks; }
    int clicks = 0;
};

/** The most opaque pixel of a name drawn on transparency: its colour is the text colour at full coverage. */
juce::Colour strongestPixel (const juce::Image& image)
{
    // The scan starts from fully transparent, so any drawn pixel replaces it. Among pixels of
    // equal alpha the first one found is kept.
    juce::Colour strongest (0u);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                strongest = image.getPixelAt (x, y);
    return strongest;
}

TEST (PMRevealButton, ShowsTheNameValidOrDimAndAtSeventyPercentWhilePressed)
{
    RevealCounter counter;
    const PMRevealButton::Style style{ juce::Font(), 16.0f, juce::Colour (0xeed1d6bf), juce::Colour (0x77d1d6bf) };
    PMRevealButton bar (&counter, style);
    bar.setBounds (0, 0, 320, 31);
    // Before any setPreset the bar shows "Unknown".
    EXPECT_EQ (bar.getPreset().name, "Unknown");

    const struct
    {
        bool valid;
        bool pressed;
        juce::uint8 alpha;
    } cases[] = {
        { true, false, 0xee },
        { false, false, 0x77 },
        { true, true, 0xb2 },
        { false, true, 0xb2 },
    };

    for (const auto& c : cases)
    {
        PresetEntry entry;
        entry.valid = c.valid;
        entry.name = "Medium Hall";
        bar.setPreset (entry);

        if (c.pressed)
            bar.mouseDown (mouseEventAt (bar, 10, 10));

        const auto pixel = strongestPixel (render (bar));
        // A tolerance of 2 allows for rounding in the rendered pixels. Red and blue are checked
        // against the style colour's 0xd1 and 0xbf.
        EXPECT_NEAR (pixel.getAlpha(), c.alpha, 2) << c.valid << c.pressed;
        EXPECT_NEAR (pixel.getRed(), 0xd1, 2) << c.valid << c.pressed;
        EXPECT_NEAR (pixel.getBlue(), 0xbf, 2) << c.valid << c.pressed;

        if (c.pressed)
            bar.mouseUp (mouseEventAt (bar, 10, 10));
    }

    // The two pressed cases each release inside at (10, 10), which gives two clicks.
    EXPECT_EQ (counter.clicks, 2);

    // Released outside: no click, and the name is at full colour again.
    bar.mouseDown (mouseEventAt (bar, 10, 10));
    // y 31 equals the bar's height, so this release falls outside it.
    bar.mouseUp (mouseEventAt (bar, 10, 31));
    EXPECT_FALSE (bar.isPressed());
    // A release without a press before it does nothing.
    bar.mouseUp (mouseEventAt (bar, 10, 10));
    EXPECT_EQ (counter.clicks, 2);
}

struct ListEvents : PMList::Delegate
{
    // Records events as "select list:row" and "delete list:row" text, so both the order and the
    // ids can be checked in one comparison.
    void listRowSelected (int listId, int rowId) override { events.push_back ("select " + id (listId, rowId)); }
    void listRowDeleteRequested (int listId, int rowId) override { events.push_back ("delete " + id (listId, rowId)); }
    static std::string id (int listId, int rowId) { return std::to_string (listId) + ":" + std::to_string (rowId); }
    std::vector<std::string> events;
};

/** A presets list of rowCount rows (row i deletable when odd) in a 176 x 254 scroller, as the browser has it. */
class ListInScroller : public testing::Test
{
protected:
    void fill (int rowCount, int selectedRow = -1)
    {
        list.clear();
        for (int i = 0; i < rowCount; ++i)
            list.addRow ("Preset " + juce::String (i), i, i % 2 == 1, i == selectedRow);
        // The scroller is updated and the list laid out again, so row bounds and the scroll bar
        // reflect the new rows before any check.
        scroller.updateContent (false);
        list.resized();
    }

    void pressAndRelease (int row, int scrolledBy)
    {
        auto& item = list.getRow (row);
        item.mouseDown (mouseEventAt (item, 30, 12));
        // Scrolls by scrolledBy between the press and the release. The first test shows that 1
        // pixel still counts as a click and 2 pixels count as a scroll.
        scroller.setViewPosition (0, scroller.getViewPositionY() + scrolledBy);
        item.mouseUp (mouseEventAt (item, 30, 12));
    }

    ListEvents events;
    // The list id 1 appears as the "1:" prefix of every recorded event.
    PMList list{ &events, 1 };
    PMScrollableList scroller;

    void SetUp() override
    {
        scroller.setList (&list);
        scroller.setBounds (0, 0, 176, 254);
    }
};

TEST_F (ListInScroller, AClickSelectsARowButAScrollOrTheSelectedRowDoesNot)
{
    fill (20, 0);
    pressAndRelease (3, 1); // moved 1 px: still a click
    pressAndRelease (4, 2); // moved 2 px: a scroll
    // Row 3 became selected by the first press, so pressing it again reports nothing.
    pressAndRelease (3, 0); // already selected
    pressAndRelease (0, 0);

    EXPECT_EQ (events.events, (std::vector<std::string>{ "select 1:3", "select 1:0" }));
    EXPECT_EQ (list.getSelectedRowId(), 0);

    // The trash button asks to delete and leaves the selection alone.
    auto& trash = list.getRow (5).getDeleteButton();
    // Row 5 is odd and so deletable, which is why its trash button is attached to the row. Even
    // row 4's button has no parent.
    ASSERT_EQ (trash.getParentComponent(), &list.getRow (5));
    clickAt (trash, 10, 12);
    EXPECT_EQ (events.events.back(), "delete 1:5");
    EXPECT_EQ (list.getSelectedRowId(), 0);
    EXPECT_EQ (list.getRow (4).getDeleteButton().getParentComponent(), nullptr);
    // The trash button is 20 wide at x 148, so it ends at 168, the list's right edge.
    EXPECT_EQ (list.getRow (5).getDeleteButton().getBounds(), juce::Rectangle<int> (148, 0, 20, 24));

    list.selectRow (-1);
    EXPECT_EQ (list.getSelectedRowId(), -1);
}

TEST_F (ListInScroller, FillsTheVisibleAreaAndShowsTheScrollBarOnlyForRowsThatDoNotFit)
{
    const struct
    {
        int rows;
        int contentHeight;
        bool scrollBar;
    } cases[] = { { 0, 249, false }, { 10, 249, false }, { 11, 264, true } };

    for (const auto& c : cases)
    {
        fill (c.rows);
        EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, 168, c.contentHeight)) << c.rows;
        EXPECT_EQ (scroller.getVerticalScrollBar().isVisible(), c.scrollBar) << c.rows;
    }

    // Kept or back at the top.
    fill (20);
    scroller.setViewPosition (0, 100);
    // updateContent (true) keeps the scroll position, while false returns to the top.
    scroller.updateContent (true);
    EXPECT_EQ (scroller.getViewPositionY(), 100);
    scroller.updateContent (false);
    EXPECT_EQ (scroller.getViewPositionY(), 0);
}

TEST_F (ListInScroller, AnEmptyListSaysSoAndRowsStackTwentyFourPixelsApart)
{
    fill (0);
    const auto empty = render (list);
    int textPixels = 0;
    for (int y = 0; y < empty.getHeight(); ++y)
        for (int x = 0; x < empty.getWidth(); ++x)
            textPixels += empty.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (textPixels, 20) << "[EMPTY]";
    // Centred in the whole list: nothing near its top.
    EXPECT_EQ (empty.getPixelAt (84, 10).getAlpha(), 0);
    // The list's centre is about (84, 124); the clip from (44, 114) to (124, 134) around it must
    // hold nearly opaque text.
    EXPECT_GT (strongestPixel (empty.getClippedImage ({ 44, 114, 80, 20 })).getAlpha(), 200);

    fill (3, 1);
    // Row 2 starts at y 48, that is 2 * 24.
    EXPECT_EQ (list.getRow (2).getBounds(), juce::Rectangle<int> (0, 48, 168, 24));
    const auto rows = render (list);
    // Selected row 1 spans y 24 to 48, so y 30 falls on its fill, while y 5 lies in unselected row
    // 0.
    EXPECT_EQ (argbAt (rows, 140, 30), 0xff555555u) << "the selected row";
    EXPECT_EQ (rows.getPixelAt (140, 5).getAlpha(), 0) << "an unselected row has no fill";
}
} // namespace
