/*
 * Draws the preset browser and lays out its parts, and opens and closes it over the host. The
 * frame is drawn from nine image slices, and a dark header and list backings are painted on top.
 * The panel, the two scrolling lists, the save-as panel, the dialogue and the failure notice are
 * all placed from the constants below. The constructor builds one category row per library
 * category, and showCategory rebuilds the preset rows from the library each time. Opening adds the
 * dimming plate and then the view to the host, and pressing the plate removes both again.
 */
#include "PresetManagerView.h"

namespace
{
const juce::Colour plateColour{ 0x99000000 };
const juce::Colour headerColour{ 0xff141414 };
const juce::Colour listBackingColour{ 0xff2b2b2b };

// The frame's corner slices are drawn at this size; the edges and the centre stretch between them.
constexpr float frameSlice = 16.0f;
// The header strip starts where the frame's body does.
constexpr float bodyInset = 12.0f;
// The header strip is 40 px high, and only its top corners are rounded (see paint).
constexpr float headerHeight = 40.0f;
constexpr float headerCorner = 2.0f;
constexpr float backingCorner = 2.0f;

// The lists share the width inside the frame less 32 px: 40 % for the categories, 60 % for the presets.
constexpr double categoriesShare = 0.4;
constexpr double presetsShare = 0.6;
constexpr int frameAllowance = 32;
// The lists start at y 71, just below the captions, which run from y 60 to y 67.
constexpr int listsTop = 71;
// The lists end this far above the view's bottom.
constexpr int listsBottomGap = 20;
// The categories list, the category caption and the list backings start at x 19, and the notice
// keeps this margin on both sides.
constexpr int categoriesX = 19;
constexpr int categoriesExtraWidth = 8;
// The presets list starts 36 px right of the categories share and is 26 px narrower than its own
// share.
constexpr int presetsOffset = 36;
constexpr int presetsWidthLoss = 26;
constexpr float captionY = 60.0f;
constexpr float captionHeight = 7.0f;
constexpr float categoryCaptionWidth = 41.0f;
constexpr float presetCaptionWidth = 30.0f;

// The action panel sits at (23, 20), 24 px high, and is 45 px narrower than the view.
constexpr int panelX = 23;
constexpr int panelY = 20;
constexpr int panelWidthLoss = 45;
constexpr int panelHeight = 24;
// The save-as panel and the delete dialogue cover the view less 13 px on each side.
constexpr int overlayInset = 13;
// A failure notice lies over the bottom of the lists.
constexpr int noticeHeight = 26;
// For a 400 px high view the notice spans y 348 to 374, so it ends 6 px above the lists' bottom at
// 380.
constexpr int noticeLift = 6;

// For a 400 px high view this gives 400 - 71 - 20 = 309 px; a view shorter than 91 px gives a
// negative height.
int listsHeight (int viewHeight)
{
    return viewHeight - listsTop - listsBottomGap;
}

double categoriesWidth (int viewWidth)
{
    return (double) (viewWidth - frameAllowance) * categoriesShare;
}

double presetsWidth (int viewWidth)
{
    return (double) (viewWidth - frameAllowance) * presetsShare;
}
} // namespace

PresetManagerView::Background::Background (BackgroundPlateDelegate* plateDelegate)
    : delegate (plateDelegate)
{
}

// With a null delegate a press on the plate does nothing.
void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->backgroundPlateClicked();
}

void PresetManagerView::Background::paint (juce::Graphics& g)
{
    g.fillAll (plateColour);
}

PresetManagerView::PresetManagerView (PresetLibrary& presetLibrary, juce::Component* hostComponent,
                                      Delegate* viewController, const PMRevealButton::Style& style)
    : dialogue (this, this)
    , saveAs (this)
    , controller (viewController)
    , nameBar (this, style)
    , plate (this)
    , categoriesList (this, categoriesListId)
    , presetsList (this, presetsListId)
    , panel (this)
    , library (&presetLibrary)
    , host (hostComponent)
{
    // Each category row's id is its index in the library, so a selected row id is passed straight
    // to showCategory.
    const auto current = library->getCurrentPreset();
    const auto categories = library->getCategories();

    for (int i = 0; i < categories.size(); ++i)
        categoriesList.addRow (categories.getReference (i).name, i, false, i == current.categoryIndex);

    // Each scroller wraps its list, and the scrollers are the view's children, not the lists.
    presetsScroller.setList (&presetsList);
    categoriesScroller.setList (&categoriesList);
    addAndMakeVisible (categoriesScroller);
    addAndMakeVisible (presetsScroller);

    // paint skips any of these images that is not valid, so a missing picture leaves its area
    // unpainted.
    categoryCaption = loadPresetManagerPicture ("pm_caption_category_png");
    presetCaption = loadPresetManagerPicture ("pm_caption_preset_png");
    frameTop = loadPresetManagerPicture ("pm_frame_top_png");
    frameLeft = loadPresetManagerPicture ("pm_frame_left_png");
    frameRight = loadPresetManagerPicture ("pm_frame_right_png");
    frameBottom = loadPresetManagerPicture ("pm_frame_bottom_png");
    frameTopLeft = loadPresetManagerPicture ("pm_frame_top_left_png");
    frameTopRight = loadPresetManagerPicture ("pm_frame_top_right_png");
    frameBottomLeft = loadPresetManagerPicture ("pm_frame_bottom_left_png");
    frameBottomRight = loadPresetManagerPicture ("pm_frame_bottom_right_png");
    frameCentre = loadPresetManagerPicture ("pm_frame_centre_png");

    // The current preset's category counts as shown already, so showing it does not scroll the categories list.
    if (current.valid)
    {
        shownCategory = current.categoryIndex;
        showCategory (current.categoryIndex);
    }

    // The panel and name bar are filled even when no preset is current; in that case shownCategory
    // stays -1 and the presets list stays empty.
    updatePresetInfo (current);
    addAndMakeVisible (panel);
    // The notice starts hidden and only showFailure shows it.
    addChildComponent (notice);
}

PresetManagerView::~PresetManagerView() = default;

void PresetManagerView::showCategory (int category)
{
    const auto previous = shownCategory;

    // The categories list is reselected and refreshed only on a change, so showing the same
    // category again leaves it as it is.
    if (category != previous)
    {
        categoriesList.selectRow (category);
        shownCategory = category;
        categoriesScroller.updateContent (false);
    }

    // juce::Array's operator[] gives a default value for an index out of range, so -1 or a stale
    // index yields no presets instead of a fault.
    const auto presets = library->getCategories()[category].presets;
    // The current preset is read again because a save or delete may have just changed the library.
    const auto current = library->getCurrentPreset();
    presetsList.clear();

    // A row is selected only when the current preset lies in this category, so browsing another
    // category shows no selection.
    for (const auto& preset : presets)
        presetsList.addRow (preset.name, preset.presetIndex, preset.isUserPreset,
                            current.valid && category == current.categoryIndex &&
                                preset.presetIndex == current.presetIndex);

    updatePresetInfo (current);
    // The presets scroller is told whether the same category is being shown again.
    presetsScroller.updateContent (category == previous);
    // The rows were replaced, so they are laid out again at once.
    presetsList.resized();
}

// The panel gets a copy first, and then the entry is moved into the name bar.
void PresetManagerView::updatePresetInfo (PresetEntry entry)
{
    panel.setPreset (entry);
    nameBar.setPreset (std::move (entry));
}

void PresetManagerView::showFailure (const juce::String& text)
{
    // Closing the browser clears its messages; a file dialog answered after the close (a failed import or export)
    // would otherwise leave one waiting for the next opening, far from what it is about.
    if (isOpen())
        notice.show (text);
}

// A view with a null host never counts as open.
bool PresetManagerView::isOpen() const
{
    return host != nullptr && getParentComponent() == host;
}

// The frame is a nine-slice: the 16 px corners keep their size while the edges and centre stretch.
// At 500 × 400 the top edge is 468 px wide and the centre is 468 × 368.
void PresetManagerView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto inner = frameSlice * 2.0f;

    const struct
    {
        const juce::Image& image;
        juce::Rectangle<float> area;
    } frame[] = {
        { frameTopLeft, { 0.0f, 0.0f, frameSlice, frameSlice } },
        { frameTop, { frameSlice, 0.0f, w - inner, frameSlice } },
        { frameTopRight, { w - frameSlice, 0.0f, frameSlice, frameSlice } },
        { frameRight, { w - frameSlice, frameSlice, frameSlice, h - inner } },
        { frameBottomRight, { w - frameSlice, h - frameSlice, frameSlice, frameSlice } },
        { frameBottom, { frameSlice, h - frameSlice, w - inner, frameSlice } },
        { frameBottomLeft, { 0.0f, h - frameSlice, frameSlice, frameSlice } },
        { frameLeft, { 0.0f, frameSlice, frameSlice, h - inner } },
        { frameCentre, { frameSlice, frameSlice, w - inner, h - inner } },
    };

    for (const auto& slice : frame)
        if (slice.image.isValid())
            g.drawImage (slice.image, slice.area, juce::RectanglePlacement::stretchToFit);

    juce::Path header;
    // The four flags round the top-left and top-right corners only, so the header's square bottom
    // meets the body.
    header.addRoundedRectangle (bodyInset, bodyInset, w - 2.0f * bodyInset, headerHeight, headerCorner, headerCorner,
                                true, true, false, false);
    g.setColour (headerColour);
    g.fillPath (header);

    const auto categoriesShareWidth = categoriesWidth (getWidth());
    // This uses the same formula as the presets scroller's x in resized but without truncation, so
    // the caption and backing line up with the list to within a pixel.
    const auto presetsX = (float) (categoriesShareWidth + presetsOffset);
    const auto backingHeight = (float) listsHeight (getHeight());

    if (categoryCaption.isValid())
        g.drawImage (categoryCaption, { (float) categoriesX, captionY, categoryCaptionWidth, captionHeight },
                     juce::RectanglePlacement::stretchToFit);

    if (presetCaption.isValid())
        g.drawImage (presetCaption, { presetsX, captionY, presetCaptionWidth, captionHeight },
                     juce::RectanglePlacement::stretchToFit);

    // The backings reach 1 px above the lists and 2 px wider.
    g.setColour (listBackingColour);
    g.fillRoundedRectangle ((float) categoriesX, (float) listsTop - 1.0f,
                            (float) (categoriesShareWidth + categoriesExtraWidth + 2), backingHeight, backingCorner);
    g.fillRoundedRectangle (presetsX, (float) listsTop - 1.0f,
                            (float) (presetsWidth (getWidth()) - presetsWidthLoss + 2), backingHeight, backingCorner);
}

// The plate is sized to the host on every layout, so it still covers the host after a resize.
void PresetManagerView::resized()
{
    if (host != nullptr)
        plate.setBounds (host->getLocalBounds());

    const auto w = getWidth();
    const auto h = getHeight();
    const auto categoriesShareWidth = categoriesWidth (w);

    panel.setBounds (panelX, panelY, w - panelWidthLoss, panelHeight);
    categoriesScroller.setBounds (categoriesX, listsTop, (int) (categoriesShareWidth + categoriesExtraWidth),
                                  listsHeight (h));
    // At 500 × 400 the categories scroller is (19, 71, 195, 309) and the presets scroller is (223,
    // 71, 254, 309), leaving 23 px on the right.
    presetsScroller.setBounds ((int) (categoriesShareWidth + presetsOffset), listsTop,
                               (int) (presetsWidth (w) - presetsWidthLoss), listsHeight (h));
    saveAs.setBounds (getLocalBounds().reduced (overlayInset));
    dialogue.setBounds (getLocalBounds().reduced (overlayInset));
    notice.setBounds (categoriesX, h - listsBottomGap - noticeLift - noticeHeight, w - 2 * categoriesX, noticeHeight);
}

// The plate is added before the view, so the view sits above the plate in the host's z-order and
// presses outside it reach the plate.
void PresetManagerView::revealButtonClicked()
{
    if (host == nullptr)
        return;

    plate.setBounds (host->getLocalBounds());
    host->addAndMakeVisible (plate);
    host->addAndMakeVisible (this);
}

// The save-as state, the notice and both overlays are cleared before the view is detached, so the
// next opening starts without them.
void PresetManagerView::backgroundPlateClicked()
{
    saveAs.releaseState();
    notice.dismiss();
    removeChildComponent (&saveAs);
    removeChildComponent (&dialogue);

    if (host != nullptr)
    {
        host->removeChildComponent (this);
        host->removeChildComponent (&plate);
    }
}
