#pragma once

/** Readies the process for a test that opens real windows: false when there is no display, and the test skips with
    noDisplayReason. Where there is one, X errors are made non-fatal for the whole process: JUCE sets no X error handler
    outside a standalone application, and without a window manager (Xvfb) a harmless error on a window's X connection
    would otherwise end the process through Xlib's default handler. Message thread. */
bool readyForWindows();

/** What a test that needs a display says when it skips. */
inline constexpr const char* noDisplayReason = "no display: run under xvfb-run";
