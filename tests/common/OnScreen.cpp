/*
 * Reports whether JUCE finds a primary display and, on Linux when one exists, installs an X error
 * handler that ignores every error.
 */
#include "OnScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace
#endif

bool readyForWindows()
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return false;

#if JUCE_LINUX
    XSetErrorHandler (ignoreXError);
#endif
    return true;
}
