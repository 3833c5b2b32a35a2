/*
 * Copies a screen area through GDI into an opaque JUCE picture: a screen DC, a compatible memory
 * DC holding a top-down 32-bit DIB section, one BitBlt, then a per-pixel copy. The unique_ptr
 * aliases release each GDI handle on every return path; any failed handle gives back the cleared
 * picture.
 */
#include "ScreenCapture.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <type_traits>

namespace
{
struct ScreenDcReleaser
{
    void operator() (HDC dc) const { ReleaseDC (nullptr, dc); }
};

struct DcDeleter
{
    void operator() (HDC dc) const { DeleteDC (dc); }
};

struct ObjectDeleter
{
    void operator() (HGDIOBJ object) const { DeleteObject (object); }
};

using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcReleaser>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDeleter>;

constexpr int bytesPerPixel = 4; // 32-bit DIB rows: blue, green, red, unused
} // namespace

juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    const auto width = area.getWidth();
    const auto height = area.getHeight();
    juce::Image picture (juce::Image::ARGB, width, height, true);

    const ScreenDc screen (GetDC (nullptr));
    const MemoryDc memory (CreateCompatibleDC (screen.get()));

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: rows top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8 * bytesPerPixel;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    const Bitmap bitmap (CreateDIBSection (screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (screen == nullptr || memory == nullptr || bitmap == nullptr || bits == nullptr)
        return picture;

    const auto previous = SelectObject (memory.get(), bitmap.get());
    // CAPTUREBLT also takes in layered windows.
    BitBlt (memory.get(), 0, 0, width, height, screen.get(), area.getX(), area.getY(), SRCCOPY | CAPTUREBLT);
    // GDI may batch the blit; the DIB bits are read directly below, so it must finish first.
    GdiFlush();
    // The bitmap is destroyed before the memory DC and cannot be deleted while selected into it.
    SelectObject (memory.get(), previous);

    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
    const auto* row = static_cast<const juce::uint8*> (bits);

    // 32-bit rows need no padding, so the stride is width times 4.
    for (int y = 0; y < height; ++y, row += width * bytesPerPixel)
        for (int x = 0; x < width; ++x)
        {
            const auto* pixel = row + x * bytesPerPixel;
            // DIB bytes run blue, green, red, so they are reordered, and the unused fourth byte is
            // replaced by full alpha.
            reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))
                ->setARGB (0xff, pixel[2], pixel[1], pixel[0]);
        }

    return picture;
}
