#pragma once

#include "EComponent.h"
#include "OBFilterCurve.h"
#include "OBFrequencyViewBackground.h"
#include "OBImageView.h"
#include "OBSwitchImage.h"
#include "OBUICallback.h"

#include <array>
#include <limits>
#include <map>
#include <memory>

/** The EQ panel: one page per EQ band (0 the pre band, 1 the post band), a grid, both bands' draggable curves
    (the shown one in front), five band-type buttons for the shown band and a textured overlay. The curves
    report to the owner's callback; the buttons report to the display, which turns their clicks into type and
    bypass changes for the owner. Message thread only. */
class OBEQComponent : public EComponent, public OBUICallback
{
public:
    /** A display over minFrequency..maxFrequency (Hz) and minGainDb..maxGainDb. */
    OBEQComponent (double minFrequency, double maxFrequency, float minGainDb, float maxGainDb);
    ~OBEQComponent() override;

    /** Binds both bands to the ten EQ parameters through ownerCallback and shows page 0. Call once. */
    void setup (OBUICallback* ownerCallback);

    /** Shows the pre band for page 0 and the post band for any other page. */
    void setPage (int page);
    /** True while the post band is shown. */
    bool isPostPage() const noexcept { return currentBand == &postBand; }

    /** Both curves design with rateHz from now on (rates that are not positive and finite are ignored). */
    void setSampleRate (double rateHz);
    /** The rate the pre curve designs with, Hz. Also the display's answer as a callback to its buttons. */
    double getSampleRate() override;

    using EComponent::updateFromCallback;
    /** Polls one of the ten EQ parameters: the band's own curve takes frequency, gain, Q and type; a bypass
        or type change re-reads the bands and relights the buttons. */
    void updateFromCallback (int index, bool notify) override;
    /** Loads the overlay and the button pictures again at the main display's scale. */
    void reloadImages() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A band-type button was clicked: clicking the lit type bypasses the band, any button of a bypassed band
        un-bypasses it with that type, another button switches the type. */
    void valueChanged (EComponent* source, int index, float clickedValue) override;
    /** The buttons never ask for values; fixed answers. */
    float getParameterDefault (int index) override;
    float getParameterValue (int index) override;
    float denormalise (int index, float normalisedValue) override;

    /** The curve of the pre (page 0) or post (page 1) band. */
    OBFilterCurve& getCurve (int page) const;
    /** Band-type button i (an EqBandType, 0..4). */
    OBSwitchImage& getTypeButton (int i) { return typeButtons[(size_t) i]; }
    /** The band type the buttons show for the pre (page 0) or post (page 1) band. */
    int getSelectedType (int page) const;

    /** The names of the band-type pictures, by type. */
    static const std::array<const char*, bandTypeCount> typePictureNames;

private:
    struct BandBinding
    {
        std::unique_ptr<OBFilterCurve> curve;
        int typeIndex = -1;
        int bypassIndex = -1;
        /** The normalised type value last seen; NaN until the first read, so that it differs from any value. */
        float lastTypeValue = std::numeric_limits<float>::quiet_NaN();
        /** The band type the buttons show. */
        int selectedType = 0;
    };

    bool refreshBand (BandBinding& band);
    void refreshTypeButtons();
    void selectType (int bandType);
    void report (int index, float normalisedValue);

    std::array<OBSwitchImage, bandTypeCount> typeButtons;
    OBFrequencyViewBackground background;
    BandBinding preBand, postBand;
    BandBinding* currentBand = &preBand;
    OBImageView overlay;
    /** Parameter index to the curve that takes it: frequency, gain, Q and type of each band. */
    std::map<int, OBFilterCurve*> controlledCurves;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBEQComponent)
};
