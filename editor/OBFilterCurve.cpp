/*
 * Draws one EQ band's magnitude curve and lets the pointer edit it through four parameters,
 * reached by index on the owner's callback. bind records the indices and builds two maps: one from
 * index to the stored normalised value, one to the setter that applies it. Each setter keeps the
 * normalised value and, when the callback turns it into a usable real value, updates the band
 * setting. setValue and the polls in updateFromCallback go through those setters and then
 * redesign, and every redesign re-places the handle. A press opens frequency and gain gestures,
 * drags apply and report normalised values, and the release closes them.
 */
#include "OBFilterCurve.h"

#include "EmbeddedPicture.h"
#include "EmbeddedResources.h"

#include <cmath>

namespace
{
// This is 4 pixels. The handle box is centred by stepping back this much, and positionToY moves
// the plot down by it so that a handle at either end stays inside.
constexpr int halfHandle = OBFilterCurve::handleSize / 2;
// Alt makes a drag this much finer.
constexpr float fineDragScale = 0.1f;
// Where the pointer's tip lies in the Q cursor's picture, in logical points.
constexpr int qCursorHotSpot = 1;
} // namespace

OBFilterCurve::OBFilterCurve (double minFrequencyHz, double maxFrequencyHz, double minDb, double maxDb)
    : axis (minFrequencyHz, maxFrequencyHz)
    , minGainDb (minDb)
    , maxGainDb (maxDb)
{
    // Until bind places it, the handle is an 8 x 8 box at the top left; handleArea is the
    // whole-pixel copy that hover repaints use.
    handleBounds = { 0.0f, 0.0f, (float) handleSize, (float) handleSize };
    handleArea = handleBounds.toNearestInt();
}

OBFilterCurve::~OBFilterCurve()
{
    // Puts the standard cursor back before the members, qCursor among them, are destroyed.
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void OBFilterCurve::bind (int frequencyParameter, int gainParameter, int qParameter, int typeParameter,
                          OBUICallback* newCallback)
{
    frequencyIndex = frequencyParameter;
    gainIndex = gainParameter;
    qIndex = qParameter;
    typeIndex = typeParameter;
    // If two of the indices are equal, the map keeps only the first entry for that key, so that
    // parameter then drives just one setting.
    valueOf = {
        { frequencyIndex, &frequencyValue }, { gainIndex, &gainValue }, { qIndex, &qValue }, { typeIndex, &typeValue }
    };
    setterOf = { { frequencyIndex, &OBFilterCurve::setFrequencyValue },
                 { gainIndex, &OBFilterCurve::setGainValue },
                 { qIndex, &OBFilterCurve::setQValue },
                 { typeIndex, &OBFilterCurve::setTypeValue } };
    setCallback (newCallback);

    if (callback != nullptr)
    {
        // An unusable rate keeps the previous one, which is 44100 at first.
        if (const auto rate = callback->getSampleRate(); isUsableSampleRate (rate))
            sampleRate = rate;

        // The setters only store values, and the band is designed once afterwards; a value that is
        // not finite leaves that setting as it was.
        for (const auto index : { frequencyIndex, gainIndex, qIndex, typeIndex })
            if (const auto polled = callback->getParameterValue (index); std::isfinite (polled))
                (this->*setterOf[index]) (polled);
    }

    updateResponse();

    // A double-resolution cursor must be told it is one, or it shows at twice its size.
    const auto picture = loadEmbeddedPicture ("cursor_q", getMainDisplayScale());
    // Cleared first so that a picture that fails to load leaves no cursor, and Ctrl then shows the
    // normal one.
    qCursor.reset();

    if (picture.image.isValid())
    {
        // The hot spot is given in image pixels: at 2 pixels per point, the tip at 1 point becomes
        // (2, 2).
        const auto hotSpot = juce::roundToInt ((float) qCursorHotSpot * picture.pixelsPerPoint);
        qCursor = std::make_unique<juce::MouseCursor> (picture.image, hotSpot, hotSpot, picture.pixelsPerPoint);
    }
}

void OBFilterCurve::setBypassed (bool shouldBeBypassed)
{
    bypassed = shouldBeBypassed;
    updateColours();
    // The bypass state is part of the design, so the response is redesigned and not just
    // recoloured.
    updateResponse();
    repaintAll();
}

void OBFilterCurve::setInactive (bool shouldBeInactive)
{
    inactive = shouldBeInactive;
    // Only the colours change; nothing here repaints.
    updateColours();
}

void OBFilterCurve::setSampleRate (double rateHz)
{
    // Before the host first prepares the plug-in its rate reads 0; the designs would divide by it.
    if (!isUsableSampleRate (rateHz))
        return;

    sampleRate = rateHz;
    updateResponse();
}

void OBFilterCurve::updateColours()
{
    // Bypassed takes precedence: a bypassed curve on the page not shown still gets the bypassed
    // colours.
    if (bypassed)
    {
        fillSlot = fillBypassed;
        lineSlot = lineBypassed;
    }
    else if (inactive)
    {
        fillSlot = fillOtherPage;
        lineSlot = lineOtherPage;
    }
    else
    {
        fillSlot = fillShown;
        lineSlot = lineShown;
    }
}

void OBFilterCurve::updateResponse()
{
    response = curveResponse (type, bypassed, sampleRate, frequencyHz, q, linearGain, response);
    updateHandle (false);
}

double OBFilterCurve::responsePosition (double fHz) const
{
    return gainToPlotPosition (gainToDb (curveMagnitude (response, fHz, sampleRate)), minGainDb, maxGainDb);
}

double OBFilterCurve::frequencyToX (double fHz) const
{
    return axis.toX (fHz, getWidth());
}

double OBFilterCurve::xToFrequency (double x) const
{
    return axis.toFrequency (x, getWidth());
}

double OBFilterCurve::plotHeight() const
{
    // Half a handle is taken off at the top and at the bottom: a height of 108 leaves a plot of
    // 100.
    return getHeight() - handleSize;
}

double OBFilterCurve::positionToY (double position) const
{
    const auto plotH = plotHeight();
    // With a plot of 100, position 1 gives y 4, position 0 gives 104 and position 0.5 gives 54.
    const auto y = plotH - position * plotH + halfHandle;

    // Beyond the handle's size outside the component nothing shows; the limit keeps infinities and NaN (drawn
    // below the component) away from the rasteriser and from int conversions.
    const double lowest = -handleSize, highest = getHeight() + handleSize;
    return std::isnan (y) ? highest : juce::jlimit (lowest, highest, y);
}

void OBFilterCurve::updateHandle (bool shouldRepaint)
{
    // handleX stays unclamped so that dragFrequency moves from the true position; only the integer
    // copy is clamped to the width plus a handle on either side.
    handleX = frequencyToX (frequencyHz);
    const double outside = getWidth() + handleSize;
    const auto cx = (int) std::ceil (juce::jlimit (-outside, outside, handleX));
    const auto cy = (int) positionToY (responsePosition (frequencyHz));
    handleArea = { cx - halfHandle, cy - halfHandle, handleSize, handleSize };
    handleBounds = handleArea.toFloat();

    if (shouldRepaint)
        repaintAll();
}

bool OBFilterCurve::denormaliseThroughCallback (int index, float normalised, double& real) const
{
    // On false, real is left untouched and the caller keeps its previous setting.
    if (callback == nullptr)
        return false;

    const auto candidate = (double) callback->denormalise (index, normalised);

    if (!std::isfinite (candidate))
        return false;

    real = candidate;
    return true;
}

void OBFilterCurve::setFrequencyValue (float normalised)
{
    // The normalised value is stored even when its real value is rejected, so getValue reports it
    // and a later poll of the same value does not apply it again.
    frequencyValue = normalised;

    // The axis is logarithmic: a frequency must be positive to have a place on it.
    if (double hz = 0.0; denormaliseThroughCallback (frequencyIndex, normalised, hz) && hz > 0.0)
        frequencyHz = hz;
}

void OBFilterCurve::setGainValue (float normalised)
{
    gainValue = normalised;

    // Any finite dB is accepted and kept as a linear factor.
    if (double dB = 0.0; denormaliseThroughCallback (gainIndex, normalised, dB))
        linearGain = dbToGain (dB);
}

void OBFilterCurve::setQValue (float normalised)
{
    qValue = normalised;

    // The shaped designs divide by Q.
    if (double candidate = 0.0; denormaliseThroughCallback (qIndex, normalised, candidate) && candidate > 0.0)
        q = candidate;
}

void OBFilterCurve::setTypeValue (float normalised)
{
    typeValue = normalised;

    if (double real = 0.0; denormaliseThroughCallback (typeIndex, normalised, real))
        type = nearestBandType (real);
}

float OBFilterCurve::getValue (int index) const
{
    const auto found = valueOf.find (index);
    return found != valueOf.end() ? *found->second : 0.0f;
}

void OBFilterCurve::setValue (int index, float newValue)
{
    const auto found = setterOf.find (index);

    if (found == setterOf.end() || !std::isfinite (newValue))
        return;

    (this->*found->second) (newValue);
    // Each applied value redesigns and repaints; updateResponse also moves the handle.
    updateResponse();
    repaintAll();
}

void OBFilterCurve::updateFromCallback (int index, bool)
{
    if (callback == nullptr)
        return;

    // An exact comparison with the stored normalised value, so an unchanged value costs no
    // redesign.
    if (const auto polled = callback->getParameterValue (index); polled != getValue (index))
        setValue (index, polled);
}

void OBFilterCurve::updateFromCallback (bool notify)
{
    if (callback == nullptr)
        return;

    // setSampleRate may still refuse the rate; an unusable one is then offered again at every poll
    // and refused each time.
    if (const auto rate = callback->getSampleRate(); rate != sampleRate)
        setSampleRate (rate);

    for (const auto index : { frequencyIndex, gainIndex, qIndex, typeIndex })
        updateFromCallback (index, notify);
}

void OBFilterCurve::mouseEnter (const juce::MouseEvent&)
{
    if (callback != nullptr)
    {
        // The curve announces itself as both the frequency and the gain control; Q is not
        // announced.
        callback->mouseEnteredControl (this, frequencyIndex);
        callback->mouseEnteredControl (this, gainIndex);
    }

    handleSlot = handleHovered;
    repaint (handleArea);
}

void OBFilterCurve::mouseExit (const juce::MouseEvent&)
{
    if (callback != nullptr)
    {
        callback->mouseExitedControl (this, frequencyIndex);
        callback->mouseExitedControl (this, gainIndex);
    }

    handleSlot = handleIdle;
    repaint (handleArea);
}

void OBFilterCurve::mouseDown (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    lastMousePosition = event.getPosition();
    dragging = true;

    if (callback != nullptr)
    {
        // Every press opens these two gestures, even one that never moves; mouseUp closes them.
        callback->beginGesture (this, frequencyIndex);
        callback->beginGesture (this, gainIndex);
    }
}

void OBFilterCurve::mouseDrag (const juce::MouseEvent& event)
{
    if (!isEnabled() || !dragging)
        return;

    const auto fine = event.mods.isAltDown();
    const auto scale = fine ? fineDragScale : 1.0f;
    // With Alt, a 10-pixel move counts as 1 pixel.
    const auto dx = (float) (event.x - lastMousePosition.x) * scale;
    const auto dy = (float) (event.y - lastMousePosition.y) * scale;

    // Without Alt a coordinate counts only while the pointer is over the curve along that axis.
    if (fine || getLocalBounds().contains (event.x, 1))
        dragFrequency (dx);

    // contains (1, y) tests y alone. With Ctrl a downward move raises Q; without it the sign is
    // flipped, so an upward move raises gain.
    if (fine || getLocalBounds().contains (1, event.y))
    {
        if (event.mods.isCtrlDown())
            dragNormalised (dy, qIndex, qValue);
        else
            dragNormalised (-dy, gainIndex, gainValue);
    }

    // Updated even when a step was ignored, so a pointer coming back over the curve does not jump
    // by the distance it travelled outside.
    lastMousePosition = event.getPosition();
    updateHandle (true);
}

void OBFilterCurve::dragFrequency (float dx)
{
    if (dx == 0.0f || getWidth() <= 0)
        return;

    // The frequency under the moved handle is turned into a fraction of the Hz range: over
    // 20..20000 Hz, 10010 Hz gives 0.5.
    const auto f = xToFrequency (handleX + dx);
    const auto v = juce::jlimit (0.0f, 1.0f, (float) (f - axis.minHz) / (float) (axis.maxHz - axis.minHz));

    // jlimit passes NaN through, so a NaN from the axis or the division is dropped here.
    if (!std::isfinite (v))
        return;

    // Stored even without a callback; only with one is it applied and reported.
    frequencyValue = v;

    if (callback != nullptr)
    {
        setValue (frequencyIndex, v);
        callback->valueChanged (this, frequencyIndex, v);
    }
}

void OBFilterCurve::dragNormalised (float delta, int index, float& normalised)
{
    // One plot height of drag sweeps the whole range.
    const auto plotH = (float) plotHeight();

    if (delta == 0.0f || plotH <= 0.0f)
        return;

    // With a plot of 100 pixels, a 10-pixel step moves the value by 0.1, kept within 0..1.
    normalised = juce::jlimit (0.0f, 1.0f, normalised + delta / plotH);

    if (callback == nullptr)
        return;

    // Q has no gesture from the press, so its first change in a drag opens one; the release closes it.
    if (index == qIndex && !qGestureOpen)
    {
        callback->beginGesture (this, qIndex);
        qGestureOpen = true;
    }

    // Applied locally before it is reported, so the handle follows at once.
    setValue (index, normalised);
    callback->valueChanged (this, index, normalised);
}

void OBFilterCurve::mouseUp (const juce::MouseEvent&)
{
    // The gestures a press opened are closed even when the curve was disabled meanwhile, so that the host
    // never keeps a parameter held.
    if (!dragging)
        return;

    // Cleared before the callback check, so a later drag without a new press is ignored.
    dragging = false;

    if (callback == nullptr)
        return;

    callback->endGesture (this, frequencyIndex);
    callback->endGesture (this, gainIndex);

    if (qGestureOpen)
        callback->endGesture (this, qIndex);

    qGestureOpen = false;
}

void OBFilterCurve::mouseDoubleClick (const juce::MouseEvent&)
{
    if (!isEnabled() || callback == nullptr)
        return;

    // The curve itself follows when the owner's next poll brings the defaults back.
    for (const auto index : { frequencyIndex, gainIndex, qIndex })
    {
        // Frequency, gain and Q are each reset in a gesture of their own; the band type keeps its
        // value.
        callback->beginGesture (this, index);
        EComponent::setValue (callback->getParameterDefault (index));
        callback->valueChanged (this, index, callback->getParameterDefault (index));
        callback->endGesture (this, index);
    }
}

void OBFilterCurve::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    // Ctrl shows the Q cursor only when its picture loaded.
    if (modifiers.isCtrlDown() && qCursor != nullptr)
        setMouseCursor (*qCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void OBFilterCurve::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = (float) getHeight();

    // One column per pixel: a 2-pixel line centred on the curve, then the fill from the curve down
    // to the bottom.
    for (int i = 0; i < width; ++i)
    {
        const auto y = (float) positionToY (responsePosition (xToFrequency (i)));
        g.setColour (colours[(size_t) lineSlot]);
        g.fillRect ((float) i, y - 1.0f, 1.0f, 2.0f);
        g.setColour (colours[(size_t) fillSlot]);

        // positionToY can put y up to a handle's height below the component, and then there is
        // nothing to fill.
        if (y < height)
            g.fillRect ((float) i, y, 1.0f, height - y);
    }

    // The handle is re-placed from the present size before it is drawn.
    updateHandle (false);

    // The handle shows only on the shown page, for a band that is not bypassed.
    if (!inactive && !bypassed)
    {
        g.setColour (colours[(size_t) handleSlot]);
        g.fillEllipse (handleBounds);
    }
}
