// A file that ships inside the client. Nothing is read or decoded until it is asked for.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "scene/bitmap.h"
#include "scene/xml.h"

namespace apsis {

class EmbeddedAsset {
public:
    using Index = std::map<std::string, EmbeddedAsset, std::less<>>;

    // Everything that the content build embedded, by asset name.
    static const Index& index();

    explicit EmbeddedAsset(std::string file) : file_(std::move(file)) {}

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] bool isPicture() const;

    // Each call reads the file anew. One that cannot be read or decoded gives a warning and an empty result.
    [[nodiscard]] std::string bytes() const;
    [[nodiscard]] Ref<Bitmap> picture() const;
    [[nodiscard]] XmlDocument xml() const;

private:
    std::string file_;
};

}  // namespace apsis
