/*
 * Holds one X connection for the object's lifetime and reads root-window pixels through it one at
 * a time, masked to 24 bits so no colour equals 0xDEADBEEF.
 */
#include "XServerPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

XServerPixels::XServerPixels() : display_(XOpenDisplay(nullptr)) {}

XServerPixels::~XServerPixels() {
    if (display_) XCloseDisplay(display_);
}

std::uint32_t XServerPixels::at(int x, int y) const {
    if (!display_) return 0xDEADBEEF;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEF;
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}
