// The browser's own decoders only answer later, and the game decodes embedded pictures on demand.
#include "platform/image_codec.h"

#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace apsis {

// The browser's build decodes every picture whole.
Expected<Pixels> decodeImage(std::string_view bytes, int max_side, int /*least_side*/) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    // This reads only the picture's header, so the size limit is applied before memory for the
    // pixels is taken.
    if (!stbi_info_from_memory(data, size, &width, &height, nullptr))
        return Failure{"not a PNG or JPEG picture"};
    if (width > max_side || height > max_side) return Failure{"the picture is too large"};

    // Asking for `kChannels` makes the decoder convert greyscale or plain RGB pictures to the same
    // layout, which the copy below depends on. The pointer frees the decoder's buffer on every way
    // out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, nullptr, Pixels::kChannels), &stbi_image_free);
    if (!decoded) return Failure{"the picture is damaged"};
    Pixels pixels(width, height);
    std::copy_n(decoded.get(), pixels.rgba.size(), pixels.rgba.begin());
    // The decoder gives straight alpha, while `Pixels` travel premultiplied: red 200 at alpha 128
    // becomes about 100. `encodePng` undoes this.
    pixels.premultiply();
    return pixels;
}

Expected<std::string> encodePng(const Pixels& pixels) {
    // PNG stores straight alpha, so the conversion is done on a copy and the caller's pixels stay
    // premultiplied.
    Pixels straight = pixels;
    straight.unpremultiply();
    std::string png;
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // string through `text`. It appends, so output in several pieces also comes out whole.
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    // The final 0 is the row stride and means that rows follow each other without gaps.
    if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, Pixels::kChannels,
                                straight.rgba.data(), 0)) {
        return Failure{"the picture cannot be encoded"};
    }
    return png;
}

}  // namespace apsis
