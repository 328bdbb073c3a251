// Requests and responses as the server's features see them, whatever carried them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"
#include "platform/form.h"

namespace apsis::server {

class World;

inline constexpr std::size_t kMaxRequestBytes = std::size_t{4} << 20;

enum class Status {
    kOk = 200,
    kNotModified = 304,
    kBadRequest = 400,
    kForbidden = 403,
    kNotFound = 404,
    kTooLarge = 413,
    kInternalError = 500,
};

struct Request {
    bool is_post = false;
    std::string target;  // The path and the query, as in the request line.
    std::string body = {};
    std::string content_type = {};
    std::string host = "127.0.0.1";  // The name and port by which the client has reached us.
    std::string peer = "127.0.0.1";  // The client's network address.
    std::string origin = {};         // The page that has sent it, as a browser names one.
    std::string if_none_match = {};  // The validators of the copies that the client holds.
    std::string accept_encoding = {};

    // With its escapes undone.
    std::string path() const;
    std::string_view query() const;
    // The fields of the query and of a posted form.
    Form form() const;
};

struct Response {
    Status status = Status::kOk;
    std::string content_type = "text/plain; charset=utf-8";
    std::string body = {};
    // A file's bytes in place of `body`, one copy for every answer that sends it at the same time.
    std::shared_ptr<const std::string> file = {};
    int hold_ms = 0;  // How long the service keeps it back.
    std::string cache_control = "no-cache";
    std::string etag = {};              // With its quotes; none when empty.
    std::string content_encoding = {};  // How the body is compressed; not at all when empty.
    std::string vary = {};              // The request's headers that chose this answer among others.
    // Dear work that needs nothing of the world, which the service may do beside its own thread. What it
    // gives back makes the response there, and the rest of this one is not used. It must hold nothing that
    // the world shares, such as a `Value`.
    std::function<std::function<Response(World&)>()> pure_work = {};

    // The body, whether its own or a file's.
    std::string_view bytes() const { return file ? std::string_view(*file) : std::string_view(body); }
    // The body as a text of its own, for a caller that keeps it.
    std::string takeBody() { return file ? std::string(*file) : std::move(body); }

    static Response json(const Value& value);
    static Response html(std::string page);
    static Response error(Status status, std::string_view reason);
};

}  // namespace apsis::server
