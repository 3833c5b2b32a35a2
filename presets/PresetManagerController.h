#pragma once

#include "PresetManagerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Connects the preset manager to the plug-in: owns the view, applies and takes the plug-in's state through a
    PresetDataProvider, reaches preset files through the PresetLibrary, and runs the import and export of preset
    files the user chooses. Message thread only. */
class PresetManagerController : public PresetManagerView::Delegate
{
public:
    /** How the preset manager gets and applies the plug-in's state; implemented by the editor. */
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;
        /** The plug-in's state chunk written for a preset. */
        virtual juce::MemoryBlock getPresetState() = 0;
        /** Applies a preset's state chunk of sizeInBytes bytes; the plug-in announces the change later. */
        virtual void setPresetState (const void* data, int sizeInBytes) = 0;
        /** The component the preset manager shows itself over. */
        virtual juce::Component* getHostComponent() = 0;
    };

    /** What a file chooser is asked for. */
    struct FileRequest
    {
        /** The dialog's title, "Import Preset" or "Export Preset". */
        juce::String title;
        /** The file patterns offered, "*.halvanepreset". */
        juce::String patterns;
        /** juce::FileBrowserComponent flags: open or save mode, with or without the overwrite warning. */
        int flags = 0;
    };

    /** Called once with the chosen file, or with juce::File() when the user cancelled. */
    using FileCallback = std::function<void (const juce::File&)>;

    /** library and provider are not owned and outlive the controller; the name bar gets a copy of style. */
    PresetManagerController (PresetLibrary& library, PresetDataProvider* provider, PMRevealButton::Style style);
    ~PresetManagerController() override;

    /** Shows the current preset's category (the last library preset's while none is current). */
    void refresh();

    /** The preset browser, with the name bar the host places. */
    PresetManagerView& getView() noexcept { return view; }

    bool loadPreset (int category, int index) override;
    juce::MemoryBlock getCurrentState() override;
    void importPreset() override;
    void exportPreset() override;
    bool deletePreset (int category, int index) override;

    /** Opens JUCE's asynchronous file chooser for request and holds it until it has called back (a destroyed
        chooser cancels its dialog); does nothing while a chooser of this controller is open. */
    void launchFileChooser (const FileRequest& request, FileCallback onChosen);
    /** True while a chooser opened by launchFileChooser has not called back. */
    bool isChooserOpen() const noexcept { return chooser != nullptr; }

    /** How import and export ask for a file: launchFileChooser unless replaced (tests supply files through it). */
    std::function<void (const FileRequest&, FileCallback)> requestFile;
    /** Whether launchFileChooser shows the platform's own dialog (where there is one) or JUCE's. */
    bool useNativeDialogs = true;

private:
    void applyImportedFile (const juce::File& file);
    FileCallback whileAlive (std::function<void (const juce::File&)> action);

    PresetDataProvider* provider;
    PresetLibrary* library;
    PresetManagerView view;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerController)
};
