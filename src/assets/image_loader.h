// Loads pictures as plain bitmaps. Addresses may come from other players, so those of unknown hosts go
// through the image proxy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "scene/bitmap.h"

namespace apsis {

class ImageLoader {
public:
    using OnBitmap = std::function<void(Ref<Bitmap>)>;

    // Answers exactly once and never during the call; a failed load gives a transparent 1 x 1 bitmap.
    // At most ten loads start every 100 ms.
    static void loadBitmapNative(std::string_view full_url, OnBitmap onOk);
    // One load of a request URL, with neither the proxy nor the wait.
    static void loadBitmapNativeRaw(const std::string& url, OnBitmap onOk);
    // As `loadBitmapNative`, for a picture that is to be shown rather than kept as a bitmap: its bitmap keeps
    // the file it was decoded from, which `fileOf` gives, so that it can be decoded again.
    static void loadPictureNative(std::string_view full_url, OnBitmap onOk);
    // The file of a bitmap of `loadPictureNative`; null for any other.
    static std::shared_ptr<const std::string> fileOf(const Bitmap& bitmap);

    // Whether an answer is that of a failed load.
    static bool isStandIn(const Bitmap& bitmap);

    // The URL itself, or the proxy's address for it.
    static std::string imageRequestUrl(std::string_view full_url);

    // Whether a request URL is of one of the game's own pictures, not of another player's through the proxy:
    // other players' pictures go missing all the time, and one of the game's own is a fault of the content.
    static bool isOwnPicture(std::string_view url);
};

}  // namespace apsis
