/*
 * Fills requests with form fields or a file, shapes outcomes into responses and judges addresses;
 * the sending itself is left to an `Http` backend. The method must be set before `attachForm`,
 * which reads it, while `attachFile` sets it to POST.
 */
#include "platform/http.h"

#include <fmt/format.h>

#include "platform/url.h"

namespace apsis {
namespace {

// Tries successive numbers from the content's hash until the text made from one does not occur in
// the content.
std::string boundaryAbsentFrom(std::string_view content) {
    for (std::size_t seed = std::hash<std::string_view>{}(content);; ++seed) {
        std::string boundary = fmt::format("apsis-{:016x}", seed);
        if (content.find(boundary) == content.npos) return boundary;
    }
}

}  // namespace

void HttpRequest::attachForm(const Form& form) {
    if (method == HttpMethod::kPost) {
        content_type = "application/x-www-form-urlencoded";
        body = form.encode();
    } else if (!form.fields().empty()) {
        url = withQuery(url, form.encode());
    }
}

void HttpRequest::attachFile(std::string_view field, std::string_view file_name, std::string_view content,
                             const Form& fields) {
    std::string texts;
    // The boundary must be absent from each part, so names, values and file are searched as one
    // text. A chance match across a seam only costs another try.
    for (const auto& [name, value] : fields.fields()) texts += name + value;
    const std::string boundary = boundaryAbsentFrom(texts.append(content));
    method = HttpMethod::kPost;
    content_type = "multipart/form-data; boundary=" + boundary;
    // Replaces whatever body was attached before.
    body.clear();
    for (const auto& [name, value] : fields.fields()) {
        body += fmt::format("--{0}\r\nContent-Disposition: form-data; name=\"{1}\"\r\n\r\n{2}\r\n", boundary,
                            percentEncode(name), value);
    }
    // The file goes in byte for byte, and the closing boundary, with two more dashes, ends the
    // body.
    body += fmt::format(
        "--{0}\r\nContent-Disposition: form-data; name=\"{1}\"; filename=\"{2}\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n{3}\r\n--{0}--\r\n",
        boundary, percentEncode(field), percentEncode(file_name), content);
}

HttpResponse HttpResponse::failure(HttpError error, std::string text) {
    return {.status = 0, .error = error, .error_text = std::move(text)};
}

HttpResponse HttpResponse::answer(int status, std::string body) {
    HttpResponse response{.status = status, .body = std::move(body)};
    // Integer division keeps the hundreds: 204 gives 2 and passes, 304 gives 3 and becomes an
    // error. The body is kept either way.
    if (status / 100 != 2) {
        response.error = HttpError::kIo;
        response.error_text = fmt::format("HTTP status {}", status);
    }
    return response;
}

std::string_view HttpResponse::eventType() const {
    if (ok()) return "complete";
    return error == HttpError::kSecurity ? "securityError" : "ioError";
}

std::string HttpResponse::describe() const {
    return fmt::format("[{}: {}]", eventType(), ok() ? fmt::format("{} bytes", body.size()) : error_text);
}

Expected<void> checkSendable(const HttpRequest& request) {
    // The `file` scheme is accepted here for reading only, so a POST does not qualify by it.
    const bool reads_file = urlScheme(request.url) == "file" && request.method == HttpMethod::kGet;
    if (reads_file || isWebAddress(request.url)) return {};
    return Failure{fmt::format("invalid address \"{}\"", request.url)};
}

}  // namespace apsis
