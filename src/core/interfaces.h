// The interfaces through which lower layers reach the game host, the hosting page and the servers.
#pragma once

#include <functional>
#include <string_view>

#include "base/value.h"

namespace apsis {

// Takes a server's answer, or the record that describes a failure. May be empty.
using AnswerHandler = std::function<void(const Value& answer)>;

// The game's way to the outside world: zunMixins::HOST.
class IGameHost {
public:
    virtual ~IGameHost() = default;

    virtual void hostInit() = 0;

    // The one shared record of what the host knows: host_id, locale, the player's identity, session hashes.
    virtual Value hostConfig() = 0;

    // Does what the reason names. Callbacks travel in `params` as function values, and a few reasons
    // write their answer into it. An unknown reason does nothing.
    virtual void hostAction(std::string_view action_name, const Value& params = {}) = 0;

    // Starts paying for one of the bank's options.
    virtual void hostPurchase(const Value& params) = 0;

    // Posts, invites or notifies, unless zunConfigs::ALLOW_SHARING is off.
    virtual void hostShare(std::string_view action_name, const Value& params = {}) = 0;

    // Queues a main-API command and gives true. The method "_stat" instead gives the number of commands
    // without an answer yet: all of them, or those named in `params.methods`.
    virtual Value hostServerRequest(std::string_view method, const Value& params, AnswerHandler onOk = {},
                                    AnswerHandler onError = {}) = 0;

    virtual Value hostGetPersistentValue(std::string_view domain, std::string_view key,
                                         const Value& def = {}) = 0;
    virtual void hostSetPersistentValue(std::string_view domain, std::string_view key,
                                        const Value& value) = 0;
};

// The hosting web page, or what stands in for it in the desktop and mobile builds: zunMixins::HOST_BRIDGE2JS.
class IGameHostBridge {
public:
    using PageCallback = std::function<void(const Value& first, const Value& second)>;

    virtual ~IGameHostBridge() = default;

    // `setmap` overrides the page's parameters.
    virtual void initialize(const Value& setmap = {}) = 0;

    // Null when the page has no such value.
    virtual Value getJsValue(std::string_view key) = 0;

    // Lets the page call `callback` by that name. False when it could not be registered.
    virtual bool addJsCallback(std::string_view jsName, PageCallback callback) = 0;

    virtual Value callJs(std::string_view mname, const Value& mpar1 = {}, const Value& mpar2 = {}) = 0;

    // The parsed content of a stored JSON file; null when there is none or it cannot be read.
    virtual Value loadJsFile(std::string_view mname) = 0;
    virtual void saveJsFile(std::string_view mname, const Value& content) = 0;
};

// A transport to one of the servers.
class IServerDataProvider {
public:
    virtual ~IServerDataProvider() = default;

    // Queues or sends one request. `overloads` is a record of options, which each transport documents.
    // Gives 1 when the request was queued for a batch, else 0.
    virtual int makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk = {},
                            AnswerHandler onError = {}, const Value& overloads = {}) = 0;

    // The number of requests without an answer yet: all of them, or those named in `params.methods`.
    // A transport that keeps no count gives 0.
    virtual int statRequests(const Value& params = {}) = 0;
};

// Something that releases its resources on request, ahead of its destruction.
class IFinalizable {
public:
    virtual ~IFinalizable() = default;

    virtual void finalize(bool includeAllChilds) = 0;
};

}  // namespace apsis
