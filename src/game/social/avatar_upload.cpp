// Picks a picture file and sends it to the avatar service.

#include "base/json.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "game/social/menu_selector.h"
#include "net/http_loader.h"
#include "net/session_fields.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr std::size_t kMaxBytes = 50'000;

// The upload under way, which a new one replaces.
std::optional<Http::RequestId> upload;

// Reads data.link if the answer has a data field, else the top-level url; a data field without a
// link does not fall back to url. A body that is not JSON and an empty address both give nullopt.
std::optional<std::string> addressIn(const std::string& body) {
    const Value answer = tryParseJson(body).value_or(Value());
    const Value address = answer["data"].isNil() ? answer["url"] : answer["data"]["link"];
    return address.text().empty() ? std::nullopt : std::optional(address.text());
}

void send(const PickedFile& file, const MenuSelector::UploadHandler& onOk) {
    HttpRequest request =
        makeHostRequest(settings().address(settings().avatar_upload_url) + "/php/ava_saver.php");
    const TUser* user = Core::getCurrentUser();
    request.attachFile("upload", file.name, file.content,
                       sessionFields(zunMixins::HOST->hostConfig(),
                                     user ? std::optional(user->user_session) : std::nullopt));

    // Holds its own copy of onOk, since the answer comes after send has returned.
    const auto onDone = [onOk](const HttpResponse& response) {
        // Forgotten before onOk runs, so a handler that starts the next upload does not cancel
        // this finished one.
        upload.reset();
        if (!response.ok()) zunMixins::LOG("uploadNewAvatar: error", response.describe());
        // The word is the same for success and failure, and only the address tells them apart. A
        // good response without an address therefore counts as failed.
        onOk(response.ok() ? addressIn(response.body) : std::nullopt, "upload");
    };
    const auto onProgress = [](HttpProgress progress) {
        zunMixins::LOG("uploadNewAvatar: sent", Value::list({progress.done, progress.total}));
    };
    upload = platform().http().send(std::move(request), {.on_done = onDone, .on_upload = onProgress});
}

// Whatever is not sent is reported right away, without an address. An unreadable file shares its
// word with a failed upload.
void onPicked(const PickedFile& file, const MenuSelector::UploadHandler& onOk) {
    switch (file.outcome) {
        case PickedFile::Outcome::kPicked: return send(file, onOk);
        case PickedFile::Outcome::kCancelled: return onOk(std::nullopt, "cancel");
        case PickedFile::Outcome::kTooLarge: return onOk(std::nullopt, "errsize");
        case PickedFile::Outcome::kUnreadable: return onOk(std::nullopt, "upload");
    }
}

}  // namespace

void MenuSelector::uploadNewAvatar(UploadHandler onOk) {
    // The id is cleared before cancel runs. This happens ahead of the picker, so the old upload
    // stays cancelled even if no new file is chosen.
    if (upload) platform().http().cancel(*std::exchange(upload, std::nullopt));
    const Expected<void> opened = platform().system().pickFile(
        {.description = "Images", .patterns = "*.jpg;*.png", .max_bytes = kMaxBytes},
        [onOk = std::move(onOk)](const PickedFile& file) { onPicked(file, onOk); });
    if (opened) {
        zunMixins::LOG("uploadNewAvatar: Browse result", true);
    } else {
        zunMixins::LOG("uploadNewAvatar: Browse failed, error", opened.error());
    }
}

}  // namespace apsis
