/*
 * Connects the preset library, the host's state provider and the view. Loading copies a stored
 * preset's data into the provider. Import and export go through requestFile, which by default
 * opens at most one asynchronous juce::FileChooser at a time, and whileAlive wraps their callbacks
 * so they run only while the view exists and a file was chosen. Failures are shown through
 * view.showFailure.
 */
#include "PresetManagerController.h"

namespace
{
constexpr const char* importTitle = "Import Preset";
constexpr const char* exportTitle = "Export Preset";
constexpr int importFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
// The dialog itself asks before an existing file is replaced.
constexpr int exportFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                            juce::FileBrowserComponent::warnAboutOverwriting;

juce::String presetPatterns()
{
    return juce::String ("*.") + PresetLibrary::extension;
}

juce::String quoted (const juce::String& name)
{
    return "\"" + name + "\"";
}
} // namespace

PresetManagerController::PresetManagerController (PresetLibrary& presetLibrary, PresetDataProvider* stateProvider,
                                                  PMRevealButton::Style style)
    : provider (stateProvider)
    , library (&presetLibrary)
    , view (presetLibrary, stateProvider != nullptr ? stateProvider->getHostComponent() : nullptr, this, style)
{
    // Import and export only call through requestFile, so this default, which opens a file
    // chooser, can be replaced by assigning another function.
    requestFile = [this] (const FileRequest& request, FileCallback onChosen)
    { launchFileChooser (request, std::move (onChosen)); };
}

PresetManagerController::~PresetManagerController() = default;

void PresetManagerController::refresh()
{
    view.showCategory (library->getCurrentPreset().categoryIndex);
}

bool PresetManagerController::loadPreset (int category, int index)
{
    const auto state = library->loadPresetData (category, index);

    // A preset that cannot be loaded, or a missing provider, returns false and leaves the
    // provider's state unchanged.
    if (state == nullptr || provider == nullptr)
        return false;

    provider->setPresetState (state->getData(), (int) state->getSize());
    return true;
}

juce::MemoryBlock PresetManagerController::getCurrentState()
{
    return provider != nullptr ? provider->getPresetState() : juce::MemoryBlock();
}

PresetManagerController::FileCallback
PresetManagerController::whileAlive (std::function<void (const juce::File&)> action)
{
    // The host may close the editor, and with it this controller, while a dialog is open.
    return [safeView = juce::Component::SafePointer<PresetManagerView> (&view),
            action = std::move (action)] (const juce::File& file)
    {
        // An empty File means the dialog closed without a choice.
        if (safeView != nullptr && file != juce::File())
            action (file);
    };
}

void PresetManagerController::importPreset()
{
    requestFile ({ importTitle, presetPatterns(), importFlags },
                 whileAlive ([this] (const juce::File& file) { applyImportedFile (file); }));
}

void PresetManagerController::applyImportedFile (const juce::File& file)
{
    const auto state = PresetLibrary::importPresetFile (file);

    if (state == nullptr || provider == nullptr)
    {
        view.showFailure ("Could not import " + quoted (file.getFileName()));
        return;
    }

    provider->setPresetState (state->getData(), (int) state->getSize());
    // Once the state is applied, the library takes the file name as the current preset's, and the
    // info bar shows it; selectRow (-1) leaves no row selected.
    library->setImportedPresetName (file.getFileName());
    view.updatePresetInfo (library->getCurrentPreset());
    view.getPresetsList().selectRow (-1);
}

void PresetManagerController::exportPreset()
{
    // The state is taken at the click: the file holds the sound the user heard when asking to export it.
    requestFile ({ exportTitle, presetPatterns(), exportFlags },
                 whileAlive (
                     [this, state = getCurrentState()] (const juce::File& file)
                     {
                         // This failure notice is guarded by whileAlive, like the import path.
                         if (!PresetLibrary::exportPresetFile (file, state))
                             view.showFailure ("Could not export to " + quoted (file.getFileName()));
                     }));
}

bool PresetManagerController::deletePreset (int category, int index)
{
    const auto before = library->getCurrentPreset();

    if (library->deletePreset (category, index))
    {
        view.showCategory (category);
        return true;
    }

    // The library stops counting the preset as current before it tries to delete it; its file is still there.
    if (before.valid && before.categoryIndex == category && before.presetIndex == index)
        library->selectPreset (category, index);

    return false;
}

void PresetManagerController::launchFileChooser (const FileRequest& request, FileCallback onChosen)
{
    // While a chooser is open, a new request is dropped and its callback never runs.
    if (chooser != nullptr)
        return;

    chooser = std::make_unique<juce::FileChooser> (request.title, juce::File(), request.patterns, useNativeDialogs);
    chooser->launchAsync (request.flags,
                          [this, safeView = juce::Component::SafePointer<PresetManagerView> (&view),
                           onChosen = std::move (onChosen)] (const juce::FileChooser& finished)
                          {
                              // The view is a member of the controller, so a destroyed view means
                              // chooser must not be touched.
                              if (safeView == nullptr)
                                  return;

                              const auto file = finished.getResult();
                              // Released only now: the chooser has finished with its dialog.
                              const auto done = std::move (chooser);
                              // chooser is already null here, so onChosen may open another dialog.
                              onChosen (file);
                          });
}
