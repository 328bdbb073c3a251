// Players' pictures: the avatar generator, uploads, and the image proxy.
#include <algorithm>

#include "core/base64.h"
#include "core/md5.h"
#include "core/number_util.h"
#include "platform/image_codec.h"
#include "platform/url.h"
#include "server/api/login.h"
#include "server/features.h"
#include "server/hosts.h"
#include "server/web/avatar_painter.h"
#include "server/web/content.h"
#include "server/web/thumbnail.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr char kGeneratorPath[] = "/php_c/avagen.php";
constexpr std::string_view kUploadsPath = "/uploads/";
constexpr int kDefaultAvatarSize = 100;
constexpr int kFaces = 16;
constexpr int kMaxAvatarSize = 256;
constexpr std::size_t kMaxUploadBytes = 50'000;
// Read from the file's header, before anything is decoded, so that no picture holds the server for long.
constexpr int kMaxUploadSide = 1024;
// Avatars are shown 50 pixels wide, and twice that as a big picture.
constexpr int kStoredSide = 100;
constexpr int kAlphaChannel = Pixels::kChannels - 1;
constexpr int kOpaque = 0xFF;

std::string toPng(const Pixels& pixels) {
    Expected<std::string> png = encodePng(pixels);
    if (!png) throw std::runtime_error(png.error());
    return std::move(*png);
}

// Puts one of our pilots in front of the pattern, always the same one for the same steps.
void addFace(const World& world, Pixels& picture, std::string_view steps) {
    const std::string path = "/people/face" + std::to_string(zunNumberUtil::crc16(steps) % kFaces) + ".png";
    const Expected<Pixels> face = decodeImage(serveFile(world.options.content_folder / "remote", path).body);
    if (!face || face->width != picture.width || face->height != picture.height) return;
    // Both are premultiplied, so the face goes over the pattern without a division of its own.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        const int alpha = face->rgba[i - i % Pixels::kChannels + kAlphaChannel];
        picture.rgba[i] =
            static_cast<std::uint8_t>(face->rgba[i] + picture.rgba[i] * (kOpaque - alpha) / kOpaque);
    }
}

// Always a PNG, whatever format is asked for: clients tell pictures by their first bytes.
Response generateAvatar(World& world, const Request& request) {
    const Form form = request.form();
    const int size = form.has("size") ? Value(form.get("size")).toInt() : kDefaultAvatarSize;
    std::optional<Pixels> picture = paintAvatar(form.get("steps"), std::clamp(size, 1, kMaxAvatarSize));
    if (!picture) return Response::error(Status::kBadRequest, "Bad steps");
    addFace(world, *picture, form.get("steps"));
    return {.content_type = "image/png", .body = toPng(*picture)};
}

// The content of the part of a multipart form with that name, or nothing.
std::string_view partNamed(const Request& request, std::string_view name) {
    const std::string_view body = request.body;
    const std::string delimiter = "\r\n" + std::string(body.substr(0, body.find("\r\n")));
    const std::string header = "; name=\"" + std::string(name) + "\"";
    constexpr std::string_view kEndOfHeaders = "\r\n\r\n";
    const std::size_t named = body.find(header);
    if (!request.content_type.starts_with("multipart/form-data") || named == body.npos) return {};
    const std::size_t headers_end = body.find(kEndOfHeaders, named);
    if (headers_end == body.npos) return {};

    const std::size_t start = headers_end + kEndOfHeaders.size();
    const std::size_t end = body.find(delimiter, start);
    return end == body.npos ? std::string_view() : body.substr(start, end - start);
}

// The fields with which every request of the game is signed, which an upload carries as parts.
Form sessionFields(const Request& request) {
    Form fields;
    for (const char* name : {"uid", "h1", "h2", "hr", "session"})
        fields.set(name, std::string(partNamed(request, name)));
    return fields;
}

// Only the pixels are kept, so nothing else that the file has carried is ever served. A player has one
// picture: a new one replaces the last. Decoding is the dear part, which only a player in session gets.
Response takeUpload(World& world, const Request& request) {
    const Form session = sessionFields(request);
    const Identity identity = identify(session);
    world.transact([&] { playerInSession(world, identity, session.get("session")); });
    const std::string_view file = partNamed(request, "upload");
    require(file.size() <= kMaxUploadBytes, ErrorCode::kMalformed, "the picture is too large");
    const Expected<Pixels> pixels = decodeImage(file, kMaxUploadSide);
    require(static_cast<bool>(pixels), ErrorCode::kMalformed, "not a picture");

    const std::string png = toPng(shrunkToFit(*pixels, kStoredSide));
    const std::string name = zunMd5::hex_md5(identity.uid + png) + ".png";
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    world.transact([&] {
        const Value own = world.documents.open("avatar", identity.uid);
        const std::string last = own["upload"].textOr();
        if (!last.empty() && last != name) world.documents.open("upload", last).clear();
        own.set("upload", name);
        world.documents.open("upload", name).set("png", zunBase64::encodeByteArray(bytes));
    });
    return Response::json(Value::record({{"url", std::string(kUploadsPath) + name}}));
}

Response serveUpload(World& world, const Request& request) {
    std::vector<std::uint8_t> bytes;
    world.transact([&] {
        const Value upload = world.documents.open("upload", request.path().substr(kUploadsPath.size()));
        bytes = zunBase64::decodeToByteArray(upload["png"].text());
    });
    if (bytes.empty()) return Response::error(Status::kNotFound, "Not found");
    return {.content_type = "image/png", .body = {bytes.begin(), bytes.end()}};
}

// It fetches nothing: an address of this machine, on whichever port, is answered from our own pictures.
Response proxyPicture(World& world, const Request& request) {
    std::optional<Url> url = parseUrl(request.query());
    if (!url) url = parseUrl(zunBase64::decode(request.query()));
    const std::optional<Url> own = parseUrl("http://" + request.host);
    const bool is_ours =
        url && (url->host == "127.0.0.1" || url->host == "localhost" || (own && url->host == own->host));
    if (!is_ours) return Response::error(Status::kForbidden, "Only this server's own pictures");

    const Request inner{.target = url->target()};
    if (inner.path() == kGeneratorPath) return generateAvatar(world, inner);
    if (inner.path().starts_with(kUploadsPath)) return serveUpload(world, inner);
    const Response file = serveFile(world.options.content_folder / "remote", inner.path());
    return file.content_type.starts_with("image/") ? file
                                                   : Response::error(Status::kNotFound, "No such picture");
}

}  // namespace

void installPictures(World& world) {
    world.routes[kGeneratorPath] = generateAvatar;
    world.routes["/php/ava_saver.php"] = takeUpload;
    world.routes[std::string(kUploadsPath)] = serveUpload;
    world.routes["/ip2/"] = world.routes["/ip2r/"] = proxyPicture;
}

}  // namespace apsis::server
