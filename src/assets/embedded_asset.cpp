/*
 * Maps asset names to bundled files and reads or decodes them on request. The index is built once,
 * at its first use; contents are not cached. Failures end in a warning and an empty result, so
 * callers need no error path of their own.
 */
#include "assets/embedded_asset.h"

#include "assets/asset_names.h"
#include "base/json.h"
#include "core/mixins.h"
#include "platform/bundle.h"
#include "platform/image_codec.h"
#include "platform/platform.h"

namespace apsis {
namespace {

void warnUnusable(const std::string& file, std::string_view reason) {
    zunMixins::WARN("zunAssetMan: unusable embedded file " + file + ": " + std::string(reason));
}

EmbeddedAsset::Index readIndex() {
    EmbeddedAsset::Index index;
    // Reading the index through `bytes` is possible because that needs just a file name, not the
    // index itself. If the text does not parse, an empty value stands in.
    const Value files = tryParseJson(EmbeddedAsset("index.json").bytes()).value_or(Value());
    for (const auto& [name, file] : files.entries()) index.emplace(name, EmbeddedAsset(file.toText()));
    return index;
}

}  // namespace

const EmbeddedAsset::Index& EmbeddedAsset::index() {
    static const Index index = readIndex();
    return index;
}

bool EmbeddedAsset::isPicture() const {
    // Judged by the file's name, not by the asset's name or the contents.
    return AssetNames::assetUrlIsImage(file_);
}

std::string EmbeddedAsset::bytes() const {
    std::optional<std::string> bytes = platform().bundle().read(file_);
    if (!bytes) warnUnusable(file_, "it cannot be read");
    return std::move(bytes).value_or("");
}

Ref<Bitmap> EmbeddedAsset::picture() const {
    Expected<Pixels> pixels = decodeImage(bytes());
    if (pixels) return make<Bitmap>(std::move(*pixels));
    warnUnusable(file_, pixels.error());
    return nullptr;
}

XmlDocument EmbeddedAsset::xml() const {
    std::string error;
    XmlDocument document = XmlNode::parse(bytes(), &error);
    if (!document) warnUnusable(file_, error);
    return document;
}

}  // namespace apsis
