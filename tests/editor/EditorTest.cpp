// The editor over a real processor: layout, polling, and what a user's moves send to the host.
#include "EditorFixture.h"
#include "MouseEvents.h"
#include "OBChangeView.h"
#include "OBKnob.h"
#include "OBLEDReductionMeter.h"
#include "OBOnOffSwitch.h"
#include "OBReverbTypeButton.h"
#include "ParameterText.h"
#include "Rendering.h"

#include <functional>

namespace
{
using Bounds = juce::Rectangle<int>;

class Editor : public EditorFixture
{
protected:
    // childrenOfType lists children back to front, so front() is the back-most pop-up.
    OBChangeView& popup() const { return *childrenOfType<OBChangeView>().front(); }
    // The two page buttons are told apart by their z-order. Page 0's button comes first, as the
    // bounds test below confirms.
    OBToggleButton& pageButton (int page) const { return *childrenOfType<OBToggleButton>()[(size_t) page]; }
    OBCheckmarkButton& busBox() const { return *childrenOfType<OBCheckmarkButton>().front(); }

    // The event goes straight to the control's handler, with no hit-testing, so the editor does
    // not need to be visible.
    void press (int index, float x, float y)
    {
        auto& control = *editor->getControl (index);
        control.mouseDown (mouseEventAt (control, x, y, dragModifiers (false)));
    }
    void drag (int index, float x, float y)
    {
        auto& control = *editor->getControl (index);
        control.mouseDrag (mouseEventAt (control, x, y, dragModifiers (false)));
    }
    void release (int index, float x, float y)
    {
        auto& control = *editor->getControl (index);
        // The mouse-up carries no drag modifiers, as when the button has just been let go.
        control.mouseUp (mouseEventAt (control, x, y));
    }
    void wheel (int index, float deltaY)
    {
        auto& control = *editor->getControl (index);
        // (5, 5) lies inside every control, so the wheel event lands on the control itself.
        control.mouseWheelMove (mouseEventAt (control, 5, 5), wheelBy (deltaY));
    }
};

TEST_F (Editor, PlacesEveryWidgetAtItsFixedBounds)
{
    // The editor is a fixed 1000 × 429 window.
    EXPECT_EQ (editor->getBounds(), Bounds (0, 0, 1000, 429));

    const struct
    {
        int index;
        Bounds bounds;
    } controls[] = {
        { 0, { 441, 146, 90, 46 } },  { 11, { 346, 314, 280, 28 } }, { 12, { 341, 226, 40, 40 } },
        { 13, { 466, 226, 40, 40 } }, { 14, { 591, 226, 40, 40 } },  { 15, { 777, 199, 40, 40 } },
        { 16, { 866, 199, 40, 40 } }, { 17, { 306, 12, 360, 180 } }, { 18, { 732, 288, 40, 40 } },
        { 19, { 904, 288, 40, 40 } }, { 20, { 839, 288, 40, 40 } },  { 21, { 695, 52, 40, 14 } },
        { 22, { 803, 68, 110, 24 } }, { 23, { 803, 92, 110, 24 } },  { 24, { 803, 116, 110, 24 } },
        { 25, { 758, 401, 40, 14 } },
    };

    for (const auto& c : controls)
    {
        ASSERT_NE (editor->getControl (c.index), nullptr) << c.index;
        EXPECT_EQ (editor->getControl (c.index)->getBounds(), c.bounds) << c.index;
        // Each listed control also reports the index it is registered under, so lookups by index
        // and by widget agree.
        EXPECT_EQ (editor->getControl (c.index)->getParameterIndex(), c.index);
    }

    // Parameters 1 to 10 have no widget of their own; all ten map to the one EQ display.
    for (int index = 1; index <= 10; ++index)
        EXPECT_EQ (editor->getControl (index), &editor->getEqDisplay()) << index;

    const struct
    {
        const char* text;
        Bounds bounds;
    } labels[] = {
        { "CQ", { 242, 70, 40, 22 } },           { "EQ", { 10, 187, 40, 22 } },
        { "EARLY", { 83, 228, 150, 22 } },       { "LATE", { 167, 228, 150, 22 } },
        { "LARGE", { 306, 13, 360, 40 } },       { "MEDIUM", { 306, 54, 360, 38 } },
        { "SMALL", { 306, 93, 360, 29 } },       { "DAMPING", { 289, 266, 144, 24 } },
        { "DIFFUSION", { 414, 266, 144, 24 } },  { "SPREAD", { 539, 266, 144, 24 } },
        { "PRE-DELAY", { 414, 192, 144, 24 } },  { "DECAY", { 414, 342, 144, 24 } },
        { "DUCKER", { 692, 20, 296, 22 } },      { "THRESHOLD", { 691, 68, 112, 24 } },
        { "ATTACK", { 691, 92, 112, 24 } },      { "RELEASE", { 691, 116, 112, 24 } },
        { "MODULATION", { 692, 166, 296, 22 } }, { "RATE", { 725, 239, 144, 24 } },
        { "DEPTH", { 814, 239, 144, 24 } },      { "LEVELS", { 692, 352, 296, 22 } },
        { "EARLY/LATE", { 680, 328, 144, 24 } }, { "WET", { 787, 328, 144, 24 } },
        { "DRY", { 852, 328, 144, 24 } },        { "BYPASS", { 675, 393, 80, 31 } },
        { "v1.0.3", { 934, 394, 53, 14 } },
    };

    for (const auto& l : labels)
    {
        const auto* label = labelWithText (l.text);
        ASSERT_NE (label, nullptr) << l.text;
        EXPECT_EQ (label->getBounds(), l.bounds) << l.text;
    }

    EXPECT_EQ (editor->getValueLabel (0)->getBounds(), Bounds (441, 149, 90, 46));
    // The Decay label's x moves with the slider handle (tested below), so withX (0) compares only
    // its y, width and height.
    EXPECT_EQ (editor->getValueLabel (11)->getBounds().withX (0), Bounds (0, 292, 100, 22));
    // The three ducker value labels stack at 24 px steps beside their sliders: index 22 → y 68, 23
    // → 92, 24 → 116.
    for (const auto index : { 22, 23, 24 })
        EXPECT_EQ (editor->getValueLabel (index)->getBounds(), Bounds (913, 68 + 24 * (index - 22), 73, 24));

    EXPECT_EQ (pageButton (0).getBounds(), Bounds (70, 233, 12, 12));
    EXPECT_EQ (pageButton (1).getBounds(), Bounds (154, 233, 12, 12));
    EXPECT_EQ (childrenOfType<OBLEDReductionMeter>().front()->getBounds(), Bounds (803, 55, 110, 8));
    EXPECT_EQ (busBox().getBounds(), Bounds (640, 392, 23, 31));
}

TEST_F (Editor, ClicksOnTheTypeWordsReachTheSelector)
{
    // getComponentAt finds nothing in an invisible component, so the editor must be visible for
    // this hit-test.
    editor->setVisible (true);
    for (const auto* word : { "SMALL", "MEDIUM", "LARGE" })
    {
        const auto centre = labelWithText (word)->getBounds().getCentre();
        // The type words lie inside the selector's bounds, yet the hit-test returns the selector,
        // so the labels do not take these clicks.
        EXPECT_EQ (editor->getComponentAt (centre), editor->getControl (17)) << word;
    }
}

// For each reverb type, what hosts read is the word the editor lights: the word over the selector's lit ring, found
// on the editor's own screen. Clicking that word selects the type again.
TEST_F (Editor, HostsNameEachReverbTypeByTheWordOverTheRingTheEditorLights)
{
    editor->setVisible (true);
    auto& selector = *editor->getControl (ParameterIndex::reverbType);
    auto& hostParameter = *processor.getParameters()[ParameterIndex::reverbType];

    // The words are the labels that lie wholly inside the selector, and there must be exactly one
    // for each ring.
    std::vector<juce::Label*> words;
    for (auto* label : childrenOfType<juce::Label>())
        if (selector.getBounds().contains (label->getBounds()))
            words.push_back (label);
    ASSERT_EQ (words.size(), (size_t) OBReverbTypeButton::numRings);

    // These three values select three different rings.
    for (const auto value : { 0.0f, 0.5f, 1.0f })
    {
        automate (ParameterIndex::reverbType, value);
        editor->timerCallback();
        // The selector alone draws only its lit ring: opaque under the lit word, clear under the others.
        const auto rings = render (selector);
        std::vector<juce::Label*> lit;

        for (auto* word : words)
        {
            const auto centre = word->getBounds().getCentre() - selector.getPosition();
            // Because the selector drawn on its own paints only the lit ring, an opaque pixel at a
            // word's centre marks that word as lit.
            if (rings.getPixelAt (centre.x, centre.y).isOpaque())
                lit.push_back (word);
        }

        ASSERT_EQ (lit.size(), 1u) << value;
        const auto litWord = lit.front()->getText();
        EXPECT_EQ (hostParameter.getText (value, 0), litWord) << value;
        EXPECT_EQ (hostParameter.getCurrentValueAsText(), litWord) << value;

        // The parameter is moved away first (0.5 goes to 0, anything else goes to 0.5), so the
        // click below has to set the value back itself.
        automate (ParameterIndex::reverbType, value == 0.5f ? 0.0f : 0.5f);
        editor->timerCallback();
        const auto wordCentre = lit.front()->getBounds().getCentre();
        ASSERT_EQ (editor->getComponentAt (wordCentre), &selector) << litWord;
        // The word's centre is turned into selector coordinates before clicking.
        const auto point = (wordCentre - selector.getPosition()).toFloat();
        clickAt (selector, point.x, point.y);
        EXPECT_EQ (parameterValue (ParameterIndex::reverbType), value) << litWord;
    }
}

TEST_F (Editor, ValueLabelsFillAtTheFirstTick)
{
    // Until the first timer tick, the value labels are empty.
    for (const auto index : { 0, 11, 22, 23, 24 })
        EXPECT_TRUE (editor->getValueLabel (index)->getText().isEmpty());

    editor->timerCallback();

    // These are the default values as the labels format them.
    const std::pair<int, const char*> expected[] = {
        { 0, "20 ms" }, { 11, "1.80 s" }, { 22, "-17.51 dB" }, { 23, "2 ms" }, { 24, "16 ms" }
    };
    for (const auto& [index, text] : expected)
        EXPECT_EQ (editor->getValueLabel (index)->getText(), text);
}

TEST_F (Editor, PollingBringsHostAutomationToTheWidgetsWithoutReportingBack)
{
    automate (12, 0.25f);
    automate (22, 0.5f);
    automate (17, 1.0f);
    // The automation's own events are cleared, so only what the tick sends is checked.
    host.events.clear();

    editor->timerCallback();

    EXPECT_FLOAT_EQ (editor->getControl (12)->getValue(), 0.25f);
    // The knob's position is not its value: a value of 0.25 draws the knob at position 0.5.
    EXPECT_FLOAT_EQ (dynamic_cast<OBKnob*> (editor->getControl (12))->getPosition(), 0.5f);
    EXPECT_EQ (editor->getControl (22)->getValue(), 0.5f);
    // 0.5 normalised on the threshold reads -48 dB, which agrees with denormalise further down.
    EXPECT_EQ (editor->getValueLabel (22)->getText(), "-48.00 dB");
    EXPECT_EQ (editor->getControl (17)->getValue(), 1.0f);
    EXPECT_TRUE (host.events.empty()) << host.sequence();
}

TEST_F (Editor, TheDecayValueLabelFollowsTheHandle)
{
    // The label's x goes from 311 at value 0 to 561 at value 1, a 250 px travel.
    for (const auto& [value, x] : { std::pair{ 0.0f, 311 }, std::pair{ 1.0f, 561 } })
    {
        automate (11, value);
        editor->timerCallback();
        EXPECT_EQ (editor->getValueLabel (11)->getX(), x);
    }

    // Dragging moves it at once.
    press (11, 275, 14);
    // A drag to x = -10, left of the slider, lands at value 0. The label sits at 311 and reads
    // "0.00 s", the same as automating 0.
    drag (11, -10, 14);
    EXPECT_EQ (editor->getValueLabel (11)->getX(), 311);
    EXPECT_EQ (editor->getValueLabel (11)->getText(), "0.00 s");
}

TEST_F (Editor, EveryUserMoveReachesTheHostInsideOneGesture)
{
    const struct
    {
        const char* name;
        int index;
        std::function<void()> act;
    } cases[] = {
        { "knob drag", 13,
          [this]
          {
              press (13, 20, 20);
              drag (13, 20, 10);
              drag (13, 20, 5);
              release (13, 20, 5);
          } },
        { "wheel", 20, [this] { wheel (20, -0.5f); } },
        { "double-click inside a press", 14,
          [this]
          {
              auto& knob = *editor->getControl (14);
              press (14, 20, 20);
              // A double-click arriving while the button is still held must not open a second
              // gesture.
              knob.mouseDoubleClick (mouseEventAt (knob, 20, 20, {}, 2));
              release (14, 20, 20);
          } },
        { "slider drag", 23,
          [this]
          {
              press (23, 50, 12);
              drag (23, 61, 12);
              release (23, 61, 12);
          } },
        { "switch click", 21,
          [this]
          {
              press (21, 20, 7);
              release (21, 20, 7);
          } },
        { "type selector click", 17,
          [this]
          {
              press (17, 180, 30);
              release (17, 180, 30);
          } },
    };

    for (const auto& c : cases)
    {
        host.events.clear();
        c.act();

        // Each case must produce at least a begin, one value and an end.
        ASSERT_GE (host.events.size(), 3u) << c.name;
        EXPECT_EQ (host.events.front().what, "begin") << c.name << ": " << host.sequence();
        EXPECT_EQ (host.events.back().what, "end") << c.name << ": " << host.sequence();

        int begins = 0, ends = 0;
        for (const auto& event : host.events)
        {
            // No case may touch any parameter other than its own.
            EXPECT_EQ (event.index, c.index) << c.name;
            begins += event.what == "begin" ? 1 : 0;
            ends += event.what == "end" ? 1 : 0;
        }
        EXPECT_EQ (begins, 1) << c.name << ": " << host.sequence();
        EXPECT_EQ (ends, 1) << c.name << ": " << host.sequence();

        // What the host heard last is what the widget shows.
        EXPECT_EQ (host.events[host.events.size() - 2].value, editor->getControl (c.index)->getValue()) << c.name;
        EXPECT_EQ (parameterValue (c.index), editor->getControl (c.index)->getValue()) << c.name;
    }
}

TEST_F (Editor, ClosingMidDragEndsTheOpenGesture)
{
    press (19, 20, 20);
    drag (19, 20, 10);
    // Destroying the editor in the middle of a drag must close the open gesture, leaving one value
    // from the drag followed by end.
    editor.reset();
    EXPECT_EQ (host.sequence(), "begin 19, value 19, end 19");
}

TEST_F (Editor, PressingAKnobShowsItsValueAboveIt)
{
    editor->timerCallback();

    press (12, 20, 20);
    EXPECT_TRUE (popup().shown);
    // The pop-up is 14 px high and sits 6 px above the knob (206 + 14 = 220, knob at 226), centred
    // over it: knob 341 to 381 and pop-up 334 to 388 both centre on 361.
    EXPECT_EQ (popup().getBounds(), Bounds (334, 206, 54, 14)); // Damping gets the wider pop-up
    EXPECT_EQ (popup().getText(), "13825.7 Hz");
    release (12, 20, 20);
    EXPECT_FALSE (popup().shown);

    press (15, 20, 20);
    // The 42 px pop-up is centred on knob 15: 777 + 20 = 797 = 776 + 21.
    EXPECT_EQ (popup().getBounds(), Bounds (776, 179, 42, 14));
    EXPECT_EQ (popup().getText(), "0.1 Hz");
    release (15, 20, 20);

    // Sliders show no pop-up.
    press (22, 50, 12);
    EXPECT_FALSE (popup().shown);
    release (22, 50, 12);
}

TEST_F (Editor, AWheelMoveShowsThePopupOverTheKnobThatMoved)
{
    // Knob 12 gets the pop-up first, so the wheel on knob 20 has to move it there (knob 839 to
    // 879, pop-up 838 to 880).
    press (12, 20, 20);
    release (12, 20, 20);

    wheel (20, 0.1f);

    EXPECT_TRUE (popup().shown);
    EXPECT_EQ (popup().getBounds(), Bounds (838, 268, 42, 14));
    EXPECT_EQ (popup().getText(), editorValueText (20, parameterValue (20)));
}

TEST_F (Editor, ThePopupFadesWithTheTimer)
{
    press (16, 20, 20);
    // Thirteen ticks make one full fade, since 13 × 0.08 reaches 1.
    for (int tick = 0; tick < 13; ++tick)
        editor->timerCallback();
    EXPECT_EQ (popup().getAlpha(), 1.0f);

    release (16, 20, 20);
    for (int tick = 0; tick < 13; ++tick)
        editor->timerCallback();
    EXPECT_EQ (popup().getAlpha(), 0.0f);
}

TEST_F (Editor, PageButtonsFollowAndSetTheEqPage)
{
    EXPECT_EQ (pageButton (0).getValue(), 1.0f);
    EXPECT_EQ (pageButton (1).getValue(), 0.0f);

    clickAt (pageButton (1), 6, 6);
    EXPECT_EQ (processor.eqPage.load(), 1);
    // Clicking page 1 also turns page 0's button off.
    EXPECT_EQ (pageButton (0).getValue(), 0.0f);

    // A restored state switches the buttons back within one tick.
    processor.eqPage = 0;
    editor->timerCallback();
    EXPECT_EQ (pageButton (0).getValue(), 1.0f);
    EXPECT_EQ (pageButton (1).getValue(), 0.0f);

    // Any page other than 0 is the Post EQ page.
    processor.eqPage = 7;
    editor->timerCallback();
    // Two ticks leave eqPage at 7, so the buttons do not write a page back. No host events appear,
    // because the page does not reach the host.
    editor->timerCallback();
    EXPECT_EQ (pageButton (0).getValue(), 0.0f);
    EXPECT_EQ (pageButton (1).getValue(), 1.0f);
    EXPECT_EQ (processor.eqPage.load(), 7);
    EXPECT_TRUE (host.events.empty());
}

TEST (EditorOpening, ShowsThePostPageAtOnceWhenTheProcessorIsOnIt)
{
    TemporaryPresetFolders folders;
    ReverbAudioProcessor processor;
    processor.eqPage = 1;
    // No timer tick follows, so the constructor itself must read eqPage.
    ReverbAudioProcessorEditor editor (processor);
    std::vector<OBToggleButton*> buttons;
    for (auto* child : editor.getChildren())
        if (auto* button = dynamic_cast<OBToggleButton*> (child))
            buttons.push_back (button);

    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getValue(), 0.0f);
    EXPECT_EQ (buttons[1]->getValue(), 1.0f);
}

TEST_F (Editor, TheBusBoxMirrorsTheBusMode)
{
    EXPECT_FALSE (busBox().isChecked);
    processor.busMode = true;
    editor->timerCallback();
    EXPECT_TRUE (busBox().isChecked);

    clickAt (busBox(), 10, 20);
    EXPECT_FALSE (processor.busMode.load());
    // The bus box changes busMode directly, and nothing reaches the host.
    EXPECT_TRUE (host.events.empty());
}

TEST_F (Editor, SwitchesAndSelectorShowWhatTheAudioPlays)
{
    auto& ducker = dynamic_cast<OBOnOffSwitch&> (*editor->getControl (21));
    auto& bypass = dynamic_cast<OBOnOffSwitch&> (*editor->getControl (25));
    EXPECT_TRUE (ducker.isOn (0.5f));  // ducks at 0.5 and above
    EXPECT_FALSE (bypass.isOn (0.5f)); // bypasses only above 0.5

    automate (17, 0.999f);
    editor->timerCallback();
    // 0.999 still shows ring 1, the same ring as 0.5, not the ring that 1.0 selects.
    EXPECT_EQ (OBReverbTypeButton::ringForValue (editor->getControl (17)->getValue()), 1); // MEDIUM
}

TEST_F (Editor, TheMeterGlidesToTheDuckerGain)
{
    auto& meter = *childrenOfType<OBLEDReductionMeter>().front();
    // Before any tick the meter aims at 0.5. The tick then copies the processor's ducker gain into
    // it.
    EXPECT_EQ (meter.getTargetLevel(), 0.5f);
    editor->timerCallback();
    EXPECT_EQ (meter.getTargetLevel(), processor.getDuckerGain());
}

TEST_F (Editor, AnswersParameterQuestionsFromTheTable)
{
    EXPECT_EQ (editor->getParameterName (0), "Pre-Delay");
    EXPECT_FLOAT_EQ (editor->getParameterDefault (0), 0.06658865f);
    EXPECT_FLOAT_EQ (editor->denormalise (22, 0.5f), -48.0f);
    // The reverb type at 0.5 reads 1, the middle type.
    EXPECT_FLOAT_EQ (editor->denormalise (17, 0.5f), 1.0f);
    automate (5, 0.75f);
    EXPECT_EQ (editor->getParameterValue (5), 0.75f);
    // The editor reports the processor's sample rate.
    EXPECT_EQ (editor->getSampleRate(), processor.getSampleRate());
}
} // namespace
