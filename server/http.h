// Requests and responses as the server's features see them, whatever carried them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/value.h"
#include "platform/form.h"

namespace apsis::server {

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
    int hold_ms = 0;  // How long the service keeps it back.
    std::string cache_control = "no-cache";
    std::string etag = {};              // With its quotes; none when empty.
    std::string content_encoding = {};  // How the body is compressed; not at all when empty.
    std::string vary = {};              // The request's headers that chose this answer among others.

    static Response json(const Value& value);
    static Response html(std::string page);
    static Response error(Status status, std::string_view reason);
};

}  // namespace apsis::server
