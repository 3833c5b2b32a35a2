#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <X11/Xlib.h>
#endif

/** Left clicks sent straight to the deepest window under a point of a top-level window: whatever other windows
    lie over it on a shared display, and wherever the pointer is. On Linux made once the host's desktop exists, so
    that Xlib's thread support is set up before this connection opens; on Windows posted to the window's own
    message queue, which the host's message loop hands to the plug-in's window procedure. */
class WindowClicker
{
public:
#if JUCE_WINDOWS
    using Handle = HWND;
#else
    using Handle = ::Window;
#endif

    /** The handle of a top-level window from JUCE's native handle of it. */
    static Handle handleOf (void* nativeHandle)
    {
        return (Handle) (juce::pointer_sized_uint) nativeHandle;
    }

#if JUCE_WINDOWS
    bool isOpen() const noexcept
    {
        return true;
    }

    void click (Handle topLevel, juce::Point<int> position)
    {
        const auto [target, point] = deepestAt (topLevel, position);
        const auto where = MAKELPARAM (point.x, point.y);
        PostMessageW (target, WM_MOUSEMOVE, 0, where);
        PostMessageW (target, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW (target, WM_LBUTTONUP, 0, where);
    }

    /** True once a window inside the top-level one (the plug-in's own) is shown under the point: before that, on
        a busy machine, a click would reach only the host's empty window. */
    bool reachesPlugin (Handle topLevel, juce::Point<int> position)
    {
        return deepestAt (topLevel, position).first != topLevel;
    }

private:
    /** The deepest visible window under a point of the top-level window, and the point in its coordinates. */
    static std::pair<Handle, POINT> deepestAt (Handle topLevel, juce::Point<int> position)
    {
        POINT point{ position.x, position.y };
        auto target = topLevel;

        // Down through the visible children that contain the point, to the window that gets the button messages.
        for (;;)
        {
            const auto child = ChildWindowFromPointEx (target, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (child == nullptr || child == target)
                break;
            MapWindowPoints (target, child, &point, 1);
            target = child;
        }
        return { target, point };
    }
#else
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

    bool isOpen() const noexcept
    {
        return display != nullptr;
    }

    void click (Handle topLevel, juce::Point<int> position)
    {
        const auto [target, point] = deepestAt (topLevel, position);
        send (target, ButtonPress, point.x, point.y, 0);
        send (target, ButtonRelease, point.x, point.y, Button1Mask);
        XFlush (display);
    }

    /** True once a window inside the top-level one (the plug-in's own) is mapped under the point: before that, on
        a busy machine, a click would reach only the host's empty window. */
    bool reachesPlugin (Handle topLevel, juce::Point<int> position)
    {
        return deepestAt (topLevel, position).first != topLevel;
    }

private:
    /** The deepest mapped window under a point of the top-level window, and the point in its coordinates. */
    std::pair<Handle, juce::Point<int>> deepestAt (Handle topLevel, juce::Point<int> position)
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
        return { target, { x, y } };
    }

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
#endif
};
