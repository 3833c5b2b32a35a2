// Renders every picture of the plug-in at its pixel sizes, and the built-in default state, into resources/.
// Usage: halvane_art <resources folder>

#include "ArtFonts.h"
#include "BackgroundArt.h"
#include "DefaultStateFile.h"
#include "EqArt.h"
#include "PlainArt.h"
#include "PresetManagerArt.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Renders the pictures in list order and prints each file name with its pixel size. It stops at
// the first picture that cannot be written, so later entries are not written at all.
bool renderAll (const art::PictureList& pictures, const juce::File& folder)
{
    if (!folder.createDirectory())
        return false;

    for (const auto& picture : pictures)
    {
        if (!art::renderPicture (picture, folder))
        {
            std::cerr << "cannot write " << folder.getChildFile (picture.fileName).getFullPathName() << "\n";
            return false;
        }

        std::cout << picture.fileName << " " << picture.pixelWidth << " x " << picture.pixelHeight << "\n";
    }

    return true;
}
} // namespace

// Exits with 2 on a wrong argument count, with 1 when the fonts fail to load or any file or the
// state cannot be written, and with 0 otherwise.
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: halvane_art <resources folder>\n";
        return 2;
    }

    // The initialiser is kept alive for the whole of main, so fonts and images can be used until
    // the last file is written.
    const juce::ScopedJuceInitialiser_GUI juceForFontsAndImages;
    // The argument is resolved against the working directory, so a relative path works.
    const auto resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    art::ArtFonts fonts;
    juce::String error;

    if (!art::ArtFonts::load (resources.getChildFile ("fonts"), fonts, error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    // The two lists go to different folders: the named pictures to images/ and the browser
    // pictures to preset-manager/.
    art::PictureList named;
    art::addBackgroundPictures (named, fonts);
    art::addEqPictures (named, fonts);
    art::addUnshownPictures (named);

    art::PictureList presetManager;
    art::addPresetManagerPictures (presetManager, fonts);
    art::addPresetManagerButtons (presetManager, fonts);

    const auto stateFolder = resources.getChildFile ("state");

    // The || chain runs in order and stops at the first failure, so the default state is written
    // only after every picture has succeeded.
    if (!renderAll (named, resources.getChildFile ("images")) ||
        !renderAll (presetManager, resources.getChildFile ("preset-manager")) || !stateFolder.createDirectory() ||
        !art::writeDefaultState (stateFolder.getChildFile ("Nice_Hall.drp")))
        return 1;

    return 0;
}
