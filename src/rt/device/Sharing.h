#pragma once
// The social-sharing extension and the generic share dialog. On the desktop a share is written as a
// line of "shares.txt" in the data folder, with the picture saved beside it as share-<n>.png.
//
// Lines (tab-separated, texts escaped as in notifications.txt):
//   share <service> <message> <link> <picture file>       (from a ShareSheet; empty fields when unset)
//   generic <subject> <message> <html 0|1> <picture file>  (from shareGeneric)
#include <memory>
#include <string>

namespace rt {

class BitmapData;

class Sharing {
  public:
    // The desktop layer can always record a share.
    static bool isSupported() { return true; }
    static bool isGenericShareAvailable() { return true; }

    // The generic share dialog: subject, message (HTML or plain) and an optional picture; the popover
    // point has no meaning on the desktop.
    static void shareGeneric(const std::string& subject, const std::string& message, bool isHtml,
                             const BitmapData* picture, double popoverX = 0, double popoverY = 0);

    // Saves picture as the next free share-<n>.png in the data folder; "" when there is none or it
    // cannot be written.
    static std::string savePicture(const BitmapData* picture);

    static std::string fileName() { return "shares.txt"; }
};

}  // namespace rt
