#pragma once

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>

/** Left clicks sent straight to the deepest window under a point of a top-level window: whatever other windows
    lie over it on a shared display, and wherever the pointer is. Made once the host's desktop exists, so that
    Xlib's thread support is set up before this connection opens. */
class WindowClicker
{
public:
    WindowClicker()
        : display (XOpenDisplay (nullptr))
    {
    }

    ~WindowClicker()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowClicker (const WindowClicker&) = delete;
    WindowClicker& operator= (const WindowClicker&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    void click (::Window topLevel, juce::Point<int> position)
    {
        int x = position.x, y = position.y;
        auto target = topLevel;

        // Down through the mapped children that contain the point, to the window that gets the button events.
        for (;;)
        {
            ::Window child = 0, unused = 0;
            int childX = 0, childY = 0;

            if (!XTranslateCoordinates (display, target, target, x, y, &childX, &childY, &child) || child == 0 ||
                !XTranslateCoordinates (display, target, child, x, y, &childX, &childY, &unused))
                break;

            target = child;
            x = childX;
            y = childY;
        }

        send (target, ButtonPress, x, y, 0);
        send (target, ButtonRelease, x, y, Button1Mask);
        XFlush (display);
    }

private:
    void send (::Window target, int type, int x, int y, unsigned int state)
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = target;
        event.xbutton.root = DefaultRootWindow (display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.state = state;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        const auto mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
        XSendEvent (display, target, True, mask, &event);
    }

    Display* display;
};
