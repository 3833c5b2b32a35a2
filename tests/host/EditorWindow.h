#pragma once

#include "TestHost.h"

#include <memory>

/** A loaded plug-in's editor shown in a window on the display, as a host shows it; at the end of the scope the
    editor is closed first, then the window. Message thread. */
class EditorWindow
{
public:
    /** How long the message loop runs after opening and after closing: the editor's timers tick and it paints. */
    static constexpr int settleMs = 60;

    explicit EditorWindow (juce::AudioPluginInstance& plugin)
        : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        window.setOpaque (true);
        window.setSize (editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        window.addToDesktop (0);
        window.setVisible (true);
        TestHost::runMessageLoop (settleMs);
    }

    ~EditorWindow()
    {
        if (editor != nullptr)
            window.removeChildComponent (editor.get());

        editor.reset();
        window.removeFromDesktop();
        TestHost::runMessageLoop (settleMs);
    }

    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    /** The editor, or null when the plug-in made none. */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    /** The window's native handle (an X window id on Linux). */
    void* getNativeHandle() const { return window.getWindowHandle(); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;
};
