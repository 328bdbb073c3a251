// Players' pictures: the avatar generator, uploads, and the image proxy.
#include <algorithm>
#include <array>
#include <memory>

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
#include "server/web/picture_cache.h"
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

// As many avatars as a few screens of players show, at the size that the game asks for.
constexpr std::size_t kCachedAvatarBytes = std::size_t{8} << 20;

std::string toPng(const Pixels& pixels) {
    Expected<std::string> png = encodePng(pixels);
    if (!png) throw std::runtime_error(png.error());
    return std::move(*png);
}

Response pngResponse(std::string png) {
    return {.content_type = "image/png", .body = std::move(png)};
}

// What the generator keeps between requests: our pilots' faces, decoded once, and the avatars lately drawn.
struct Avatars {
    using Face = std::shared_ptr<const Pixels>;

    // Always the same one for the same steps; null when it cannot be read.
    Face faceFor(const World& world, std::string_view steps) {
        std::optional<Face>& face = faces[zunNumberUtil::crc16(steps) % kFaces];
        if (face) return *face;
        const std::string path = "/people/face" + std::to_string(&face - faces.data()) + ".png";
        Expected<Pixels> decoded = decodeImage(serveFile(world.options.content_folder / "remote", path).body);
        face = decoded ? std::make_shared<const Pixels>(std::move(*decoded)) : nullptr;
        return *face;
    }

    std::array<std::optional<Face>, kFaces> faces;
    PictureCache drawn{kCachedAvatarBytes};
};

// Puts one of our pilots in front of the pattern.
void addFace(const Pixels& face, Pixels& picture) {
    if (face.width != picture.width || face.height != picture.height) return;
    // Both are premultiplied, so the face goes over the pattern without a division of its own.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        const int alpha = face.rgba[i - i % Pixels::kChannels + kAlphaChannel];
        picture.rgba[i] =
            static_cast<std::uint8_t>(face.rgba[i] + picture.rgba[i] * (kOpaque - alpha) / kOpaque);
    }
}

// Always a PNG, whatever format is asked for: clients tell pictures by their first bytes. It is drawn beside
// the loop, and kept for the next client that asks for the same.
Response generateAvatar(const std::shared_ptr<Avatars>& avatars, World& world, const Request& request) {
    const Form form = request.form();
    const int size = std::clamp(form.has("size") ? Value(form.get("size")).toInt() : kDefaultAvatarSize, 1,
                                kMaxAvatarSize);
    const std::string steps = form.get("steps");
    std::optional<AvatarSteps> pattern = readAvatarSteps(steps);
    if (!pattern) return Response::error(Status::kBadRequest, "Bad steps");
    const std::string key = std::to_string(size) + steps;
    if (const PictureCache::File drawn = avatars->drawn.find(key)) return pngResponse(*drawn);

    const Avatars::Face face = avatars->faceFor(world, steps);
    return {.pure_work = [avatars, key, face, size, pattern = std::move(*pattern)] {
        Pixels picture = paintAvatar(pattern, size);
        if (face) addFace(*face, picture);
        const PictureCache::File png = std::make_shared<const std::string>(toPng(picture));
        return std::function<Response(World&)>([avatars, key, png](World&) {
            avatars->drawn.keep(key, png);
            return pngResponse(*png);
        });
    }};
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

// The session is asked after again, since it may have ended while the picture was read.
Value storeUpload(World& world, const Identity& identity, std::string_view session, const std::string& png) {
    const std::string name = zunMd5::hex_md5(identity.uid + png) + ".png";
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    world.transact([&] {
        playerInSession(world, identity, session);
        const Value own = world.documents.open("avatar", identity.uid);
        const std::string last = own["upload"].textOr();
        if (!last.empty() && last != name) world.documents.open("upload", last).clear();
        own.set("upload", name);
        world.documents.open("upload", name).set("png", zunBase64::encodeByteArray(bytes));
    });
    return Value::record({{"url", std::string(kUploadsPath) + name}});
}

// Only the pixels are kept, so nothing else that the file has carried is ever served. A player has one
// picture: a new one replaces the last. Decoding is the dear part, which only a player in session gets, and
// which is done beside the loop.
Response takeUpload(World& world, const Request& request) {
    const Form session = sessionFields(request);
    const Identity identity = identify(session);
    world.transact([&] { playerInSession(world, identity, session.get("session")); });
    const std::string_view file = partNamed(request, "upload");
    require(file.size() <= kMaxUploadBytes, ErrorCode::kMalformed, "the picture is too large");

    return {.pure_work = [session, identity, file = std::string(file)] {
        const Expected<Pixels> pixels = decodeImage(file, kMaxUploadSide, kStoredSide);
        const std::string png = pixels ? toPng(shrunkToFit(*pixels, kStoredSide)) : std::string();
        return std::function<Response(World&)>([session, identity, png](World& world) {
            require(!png.empty(), ErrorCode::kMalformed, "not a picture");
            return Response::json(storeUpload(world, identity, session.get("session"), png));
        });
    }};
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
Response proxyPicture(const std::shared_ptr<Avatars>& avatars, World& world, const Request& request) {
    std::optional<Url> url = parseUrl(request.query());
    if (!url) url = parseUrl(zunBase64::decode(request.query()));
    const std::optional<Url> own = parseUrl("http://" + request.host);
    const bool is_ours =
        url && (url->host == "127.0.0.1" || url->host == "localhost" || (own && url->host == own->host));
    if (!is_ours) return Response::error(Status::kForbidden, "Only this server's own pictures");

    const Request inner{.target = url->target()};
    if (inner.path() == kGeneratorPath) return generateAvatar(avatars, world, inner);
    if (inner.path().starts_with(kUploadsPath)) return serveUpload(world, inner);
    const Response file = serveFile(world.options.content_folder / "remote", inner.path());
    return file.content_type.starts_with("image/") ? file
                                                   : Response::error(Status::kNotFound, "No such picture");
}

}  // namespace

void installPictures(World& world) {
    const auto avatars = std::make_shared<Avatars>();
    world.routes[kGeneratorPath] = std::bind_front(generateAvatar, avatars);
    world.routes["/php/ava_saver.php"] = takeUpload;
    world.routes[std::string(kUploadsPath)] = serveUpload;
    world.routes["/ip2/"] = world.routes["/ip2r/"] = std::bind_front(proxyPicture, avatars);
}

}  // namespace apsis::server
