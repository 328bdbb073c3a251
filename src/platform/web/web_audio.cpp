/*
 * Plays sounds through the page's "audio" calls and knows each sound and playback by the number
 * that the page gave it. `load` wraps a sound's number, `play` wraps a playback's and files its
 * completion callback, and `handle` takes that callback out when the page's event arrives. The
 * callback map therefore also counts the playbacks that have not ended.
 */
#include "platform/web/web_audio.h"

#include "platform/web/browser.h"

namespace apsis {
namespace {

// Owns the page's sound, which is unloaded with this object. A copy would unload the same id
// twice.
class WebSound final : public Sound {
public:
    explicit WebSound(const Value& loaded)
        : id(loaded["id"].toInt()),
          length_ms_(loaded["lengthMs"].toNumber()),
          tags_{loaded["title"].textOr(), loaded["artist"].textOr()} {}
    ~WebSound() override { browser::call("audio.unload", {id}); }

    double lengthMs() const override { return length_ms_; }
    const SoundTags& tags() const override { return tags_; }

    const int id;

private:
    double length_ms_;
    SoundTags tags_;
};

// Dropping a channel does not stop the playback; only `stop` does.
class WebChannel final : public SoundChannel {
public:
    explicit WebChannel(int id) : id_(id) {}

    double positionMs() const override {
        // After a position of 1500 the page may answer nil because the playback is over, and 1500
        // is then given again.
        return position_ms_ = browser::call("audio.position", {id_}).numberOr(position_ms_);
    }
    // The page has a position only for a running playback, so nil means that it has ended.
    bool isPlaying() const override { return !browser::call("audio.position", {id_}).isNil(); }
    void setVolume(double volume) override { browser::call("audio.setVolume", {id_, volume}); }
    void setPan(double pan) override { browser::call("audio.setPan", {id_, pan}); }
    void stop() override {
        // Called for its side effect: it stores the position while the page can still tell it.
        positionMs();
        browser::call("audio.stop", {id_});
    }

private:
    int id_;
    // The last one known, which stands once the playback is over.
    mutable double position_ms_ = 0;
};

}  // namespace

Expected<std::shared_ptr<Sound>> WebAudio::load(std::string mp3) {
    const Expected<Value> loaded = browser::tryCall("audio.load", {}, mp3);
    if (!loaded) return Failure{loaded.error()};
    return std::shared_ptr<Sound>(std::make_shared<WebSound>(*loaded));
}

std::shared_ptr<SoundChannel> WebAudio::play(const std::shared_ptr<Sound>& sound, PlayOptions options) {
    if (!sound || on_complete_.size() >= kMaxChannels) return nullptr;
    const Value settings = Value::record({{"pan", options.pan},
                                          {"plays", options.plays},
                                          {"startMs", options.start_ms},
                                          {"volume", options.volume}});
    // The cast relies on the sound having come from `load` of this class.
    const int id = browser::call("audio.play", {static_cast<WebSound&>(*sound).id, settings}).toInt();
    if (id == 0) return nullptr;
    // An empty callback is stored too, since the entry is what counts towards `kMaxChannels`.
    on_complete_[id] = std::move(options.on_complete);
    return std::make_shared<WebChannel>(id);
}

void WebAudio::handle(const Value& event) {
    // The entry goes first, so a callback that plays the next sound finds the slot free. An end
    // without "completed" frees the slot and calls nothing.
    const auto ended = on_complete_.extract(event["id"].toInt());
    if (ended && ended.mapped() && event["completed"].truthy()) ended.mapped()();
}

}  // namespace apsis
