// Downloads a queue of URLs without holding up a frame, and keeps what arrived under the exact URL. The
// extension, whatever query follows it, decides what a file becomes: ".png" and ".jpg" a texture, ".json" a
// value, ".xml" and ".pex" a document, anything else bytes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ref.h"
#include "base/value.h"
#include "scene/texture.h"
#include "scene/xml.h"

namespace apsis {

// A texture of a picture decoded from a downloaded file, which it keeps instead of its pixels while nothing
// shows it: the file is far smaller, and decodes the same again when the picture next shows. One that no
// longer decodes then is reported as a picture that did not load. Null when no texture can be made.
Ref<Texture> downloadedTexture(const std::string& url, std::shared_ptr<const std::string> file,
                               Pixels pixels);

class QueueAssetMan : public RefCounted {
public:
    // A download or parse failure. The queue goes on with its other URLs.
    std::function<void(const std::string& url, const std::string& reason)> onError;
    // One URL is done with, successfully or not.
    std::function<void(const std::string& url)> onItemDone;

    // A URL that is already queued or loading is not added twice.
    void enqueue(std::string url);

    // Starts on everything enqueued, in addition to what is loading. The ratio reaches 1 at the end, also
    // after errors, and before the call returns when there is nothing to load. The loader keeps itself alive
    // until then, and then lets go of `onProgress`.
    void loadQueue(std::function<void(double ratio)> onProgress = {});

    // Forgets everything queued or loading, without further callbacks. What has arrived stays.
    void purgeQueue();

    [[nodiscard]] Ref<Texture> getTexture(std::string_view url) const;
    [[nodiscard]] Value getObject(std::string_view url) const;
    [[nodiscard]] XmlDocument getXml(std::string_view url) const;
    [[nodiscard]] const std::string* getByteArray(std::string_view url) const;
    // The URLs of the JSON values.
    [[nodiscard]] std::vector<std::string> getObjectNames() const;
    // Every picture that has arrived, under each of its URLs, with no reference taken meanwhile.
    void eachTexture(const std::function<void(const Texture&)>& visit) const;

    void removeTexture(std::string_view url);

private:
    using Asset = std::variant<Ref<Texture>, Value, XmlDocument, std::string>;

    template <class T>
    const T* find(std::string_view url) const;
    void startDownloads();
    // Both give the reason of a failure, or empty text.
    std::string store(const std::string& url, std::string_view bytes);
    std::string storePicture(const std::string& url, std::string_view bytes);
    void finishItem(const std::string& url, const std::string& error);
    void reportProgress();

    std::map<std::string, Asset, std::less<>> assets_;
    std::set<std::string> unfinished_;
    std::vector<std::string> enqueued_;  // Waiting for `loadQueue`.
    std::deque<std::string> waiting_;    // Waiting for a free connection.
    std::function<void(double)> on_progress_;
    int downloading_ = 0;
    int finished_ = 0;
    int purges_ = 0;
};

}  // namespace apsis
