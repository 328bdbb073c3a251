/*
 * Takes a request's target apart at its first "?" and builds the plain kinds of response.
 */
#include "server/http.h"

#include "base/json.h"
#include "base/url.h"

namespace apsis::server {

std::string Request::path() const {
    // The target is cut before its escapes are undone, so an escaped "?" stays in the path:
    // "/a%3Fb?c=1" gives "/a?b".
    return percentDecode(std::string_view(target).substr(0, target.find('?')));
}

std::string_view Request::query() const {
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
}

Form Request::form() const {
    Form fields = Form::decode(query());
    // A multipart body is not made of percent-encoded pairs, so such a request gives the fields of
    // its query alone.
    if (is_post && !content_type.starts_with("multipart/")) {
        for (auto& [name, value] : decodeQuery(body)) fields.set(std::move(name), std::move(value));
    }
    return fields;
}

Response Response::json(const Value& value) {
    return {.content_type = "application/json", .body = toJson(value)};
}

Response Response::html(std::string page) {
    return {.content_type = "text/html; charset=utf-8", .body = std::move(page)};
}

Response Response::error(Status status, std::string_view reason) {
    return {.status = status, .body = std::string(reason) + '\n'};
}

}  // namespace apsis::server
