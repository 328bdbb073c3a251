// Loading a picture into a sprite.

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/diagnostics.h"
#include "display/align_util.h"
#include "display/picture_downloads.h"
#include "display/plain_images.h"
#include "display/sprite.h"
#include "display/stage_gpu_util.h"

namespace apsis {

namespace {

constexpr int kNoUrl = -1;
constexpr int kPending = 0;
constexpr int kShown = 1;

constexpr double kSpinnerTickMs = 100;
constexpr double kSpinnerStep = 3.1415 / 50;

// Attached to a sprite. The counter goes up with each load that gets past loadImage's first check,
// and so tells a late download that a newer load has taken its place.
struct PictureLoad {
    int newest_request = 0;
    Ref<UISprite> spinner;
    Ref<Image> placeholder;
};

struct DeferredLoads {
    std::vector<std::pair<std::string, LoadImageOptions>> onactivation;
};

// Travels with the download. Its Ref keeps the sprite alive until the answer has been handled,
// even if nobody else holds it.
struct Request {
    Ref<UISprite> sprite;
    int serial = 0;
    std::string url;
    std::string full_url;
    LoadImageOptions options;
    Point scale;  // The sprite's, when it asked.

    // If loads 1 and 2 were started and the answer to 1 comes in afterwards, newest_request is 2
    // and the first picture is not shown.
    bool isWanted() const {
        const PictureLoad* load = sprite->findAttachment<PictureLoad>();
        return load && load->newest_request == serial;
    }
};

// Each axis is settled on its own: a size in the options wins over the one in the address. One
// positive axis is enough to freeze the sprite, and the other is then passed on as it is.
Point freezeToAnnouncedSize(UISprite& sprite, const std::string& full_url, const LoadImageOptions& options) {
    const Point tagged = zunAssetMan::assetNameExtractSize(full_url);
    const Point size = {options.ww.value_or(tagged.x), options.hh.value_or(tagged.y)};
    if (size.x > 0 || size.y > 0) sprite.freezeDimensions(size.x, size.y);
    return size;
}

void removeSpinner(UISprite& sprite) {
    UISprite::unchild(std::exchange(sprite.attachment<PictureLoad>().spinner, nullptr));
    UISprite::unchild(std::exchange(sprite.attachment<PictureLoad>().placeholder, nullptr));
}

// Does nothing when the options turn the preloader off, when no spinner picture is configured, or
// when that picture cannot be made.
void addSpinner(UISprite& sprite, Point size, const LoadImageOptions& options) {
    const std::string picture =
        options.image_loading_refpic.value_or(zunConfigs::MODULES.zunAssetMan.image_loading_refpic);
    if (!options.preloader || picture.empty()) return;
    const Ref<UISprite> spinner = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    if (!spinner) return;

    // The spinner belongs in the middle of the coming picture, which the pivot shifts: a pivot of
    // (0.5, 0.5) gives (0, 0), and no pivot gives (0.5, 0.5).
    const Point centre = Point(0.5, 0.5) - options.pivot_pos.value_or(Point());
    sprite.addChildAligned(spinner, centre.x, centre.y, options.xy_offset.x, options.xy_offset.y, 0, 0);
    PictureLoad& load = sprite.attachment<PictureLoad>();
    load.spinner = spinner;
    if (!options.pivot_pos && size.x > 0 && size.y > 0) {
        load.placeholder = PlainImages::constructEmptyImage(size.x, size.y);
        sprite.addChild(load.placeholder);
    }

    // A step of 3.1415 / 50 each 100 ms adds up to 6.283 after 100 ticks, that is, in 10 seconds.
    // The result tells the timer whether the spinner has left the stage.
    const auto turn = [](UISprite& turning) {
        turning.setRotation(turning.rotation() + kSpinnerStep);
        return !turning.stage();
    };
    spinner->startLocalTimer_tf(kSpinnerTickMs, whileAlive(spinner, turn), "img_load");
}

// The order matters. Scaling comes first because the pivot shift is a share of the scaled size: a
// pivot of 0.5 on a picture now 80 wide puts x at -40. The pivot sets the position outright,
// replacing any centring done by scaleToFit, while the offset is added to what is there.
void position(Image& image, Point box, const LoadImageOptions& options) {
    if (options.fit_size != 0)
        zunStageGpuUtil::scaleToFit(&image, toInt(box.x), toInt(box.y), options.fit_size);
    if (options.smoothing) image.setSmoothing(*options.smoothing);
    if (const auto& pivot = options.pivot_pos)
        image.setPosition(-pivot->x * image.width(), -pivot->y * image.height());
    image.moveBy(options.xy_offset.x, options.xy_offset.y);
    if (const auto& fit = options.fit_fracpos) {
        image.setPosition(zunAlignUtil::rectToRectPos(image.bounds(), fit->pxfrac, fit->pyfrac,
                                                      Rect(0, 0, box.x, box.y), fit->xfrac, fit->yfrac));
    }
}

// Ends the wait, with or without a picture.
void show(UISprite& sprite, const Ref<Image>& image, const LoadImageOptions& options) {
    // Read before the spinner and its placeholder go, so that removing them cannot change the box
    // the picture is fitted to.
    const Point box(sprite.ww(), sprite.hh());
    removeSpinner(sprite);
    if (!image) return;
    position(*image, box, options);
    sprite.inner_image = image;
    sprite.addChild(image);
}

int showAtOnce(UISprite& sprite, const Ref<Image>& image, const LoadImageOptions& options) {
    show(sprite, image, options);
    if (options.onOk) options.onOk();
    return kShown;
}

// The picture is a sprite of its own, kept in inner_image2, and position() is not used: the pivot
// goes into wrapAround, and of the other placing options only fit_size counts. When no sprite can
// be made the result is still kShown, but onOk is not called.
int showEmbedded(UISprite& sprite, std::string_view name, const LoadImageOptions& options) {
    const Point pivot = options.pivot_pos.value_or(Point());
    const Ref<UISprite> picture = UISprite::wrapAround(name, 0, 0, pivot.x, pivot.y);
    if (!picture) return kShown;
    if (options.fit_size != 0)
        zunStageGpuUtil::scaleToFit(picture, sprite.ww(), sprite.hh(), options.fit_size);
    sprite.inner_image2 = picture;
    sprite.addChild(picture);
    if (options.onOk) options.onOk();
    return kShown;
}

// A texture of its own, so that unloading the failed address does not unload the error picture.
Ref<Texture> errorPicture(const std::string& name) {
    const Ref<Texture> texture = name.empty() ? nullptr : zunAssetMan::requireTexture(name);
    return texture ? texture->region(texture->content(), Rect(-texture->content().x, -texture->content().y,
                                                              texture->width(), texture->height()))
                   : nullptr;
}

// An onError handler takes over completely: neither the log line nor the fatal report follows.
void reportNoTexture(const Request& request) {
    if (request.options.onError) return request.options.onError(request.full_url);
    zunMixins::LOG("UISprite: loadImage not found " + request.full_url);
    zunMixins::FATAL({}, {.antispam = "asset-image",
                          .error_code = IConstants::ERRC_SYSTEM_BADASSET,
                          .error_message = request.full_url});
}

// Ends one download. A texture that has reached the cache in the meantime is preferred; otherwise
// a failed or empty download is replaced by the error picture, if there is one, and a good one is
// used as it came.
void complete(const Request& request, const DownloadedPicture& download) {
    --UISprite::loadingInProgress;
    const LoadImageOptions& options = request.options;
    Ref<Texture> texture = zunAssetMan::assetTexture(request.url);
    // Such a download leaves the cache alone, so that the next request tries again.
    const bool broke_off = !texture && !download.texture && download.failed;
    if (!texture) {
        if (download.failed || !download.texture) texture = errorPicture(options.onErrorRefpic);
        if (!texture) texture = download.texture;
        // Stored before the check below, so a picture that its sprite no longer wants still serves
        // later requests for the same address.
        if (texture && !broke_off) zunAssetMan::assetSetTexture(request.url, texture);
    }
    if (!request.isWanted()) return;

    // The picture is fitted as a cached one would have been, or a scale set since would apply to it twice.
    UISprite& sprite = *request.sprite;
    // For a sprite that asked at scale 1 and now has scale 2, the fitting runs at 1 and the 2 is
    // put back afterwards.
    const Point scale(sprite.scaleX(), sprite.scaleY());
    sprite.setScale(request.scale.x, request.scale.y);
    show(sprite, texture ? make<Image>(texture) : nullptr, options);
    sprite.setScale(scale.x, scale.y);
    // After a broken-off download the error picture may be showing, but neither onOk nor the error
    // report follows.
    if (broke_off) return;
    if (!texture && options.onErrorRefpic.empty()) reportNoTexture(request);
    // This also runs when the error picture stands in for an empty answer.
    if (texture && options.onOk) options.onOk();
}

void startDownload(Request request) {
    // Copied out because the request is moved into the callback within the same call that needs
    // the address.
    const std::string full_url = request.full_url;
    const auto download = request.options.use_natloader ? downloadForeignPicture : downloadPicture;
    if (full_url.empty())
        zunMixins::WARN("UISprite: Attempt to load empty URL\n" + GCUtils::stack_gettrace());
    // Counted before the download begins, so that the decrement in complete() has its match even
    // if the callback runs at once.
    ++UISprite::loadingInProgress;
    download(full_url, [request = std::move(request)](const DownloadedPicture& picture) {
        complete(request, picture);
    });
}

}  // namespace

// Returns kNoUrl when there is nothing to do, kShown when the matter was settled during the call,
// and kPending when a download will finish it. An empty address leaves the present picture in
// place, since the check comes before the old one is removed.
int UISprite::loadImage(const std::string& url, LoadImageOptions options) {
    if (url.empty() || isDisposed()) return kNoUrl;
    // onOk may run inside this call and drop the last outside reference to the sprite.
    const Ref<UISprite> held = this;
    removeChild(std::exchange(inner_image, nullptr).get());
    unchild(std::exchange(inner_image2, nullptr));
    removeSpinner(*this);
    // Raised for embedded, generated and cached pictures too, or an older download still under way
    // would later replace them.
    const int serial = ++attachment<PictureLoad>().newest_request;
    if (spr_dbgname.empty()) spr_dbgname = url;

    const std::string full_url = zunAssetMan::getFullUrl(url);
    const Point size = freezeToAnnouncedSize(*this, full_url, options);
    const AssetSettings& settings = zunConfigs::MODULES.zunAssetMan;
    // The marker may stand anywhere in the address; the name is whatever follows it.
    if (const std::size_t scheme = url.find(settings.protocol_res); scheme != std::string::npos) {
        return showEmbedded(*this, url.substr(scheme + settings.protocol_res.size()), options);
    }
    if (apsis::contains(url, settings.protocol_generator)) {
        return showAtOnce(*this, PlainImages::constructGeneratedImage(url, size), options);
    }
    // The cache is keyed by the address as given, not by the full one, and complete() must store
    // under the same key.
    if (const Ref<Texture> cached = zunAssetMan::assetTexture(url)) {
        return showAtOnce(*this, make<Image>(cached), options);
    }

    addSpinner(*this, size, options);
    startDownload({this, serial, url, full_url, std::move(options), {scaleX(), scaleY()}});
    return kPending;
}

// The size is frozen now, so the layout does not have to wait; the loading itself waits for onDLA.
void UISprite::loadImageOnDLA(const std::string& url, LoadImageOptions options) {
    freezeToAnnouncedSize(*this, zunAssetMan::getFullUrl(url), options);
    attachment<DeferredLoads>().onactivation.emplace_back(url, std::move(options));
}

void UISprite::onDLA() {
    const DeferredLoads* deferred = findAttachment<DeferredLoads>();
    if (!deferred) return;
    const Ref<UISprite> held = this;
    // Runs over a copy, because a callback within loadImage may add to the list. The list is not
    // emptied, so another onDLA loads its entries again.
    for (const auto& [url, options] : std::vector(deferred->onactivation)) loadImage(url, options);
}

void UISprite::preloadImage(const std::string& url) {
    // The new sprite is held by nothing but its request, which keeps it until the download has
    // filled the cache.
    if (!zunAssetMan::assetTexture(url)) create()->loadImage(url, {.preloader = false});
}

}  // namespace apsis
