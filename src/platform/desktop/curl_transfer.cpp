/*
 * Sets up one libcurl easy handle, gathers headers and body through callbacks while the multi
 * handle drives it, and turns the outcome into an HttpResponse. `conclude` is meant for the end of
 * the transfer and moves the body out, so it can be called once. When it was given a stale cached
 * answer, the request is conditional, and a 304 brings that answer back to use.
 */
#include "platform/desktop/curl_transfer.h"

#include <utility>

#include "base/text.h"
#include "platform/url.h"

namespace apsis {
namespace {

constexpr long kMaxRedirects = 8;
constexpr long kStatusOk = 200;
constexpr long kStatusNotModified = 304;
constexpr const char* kWebSchemes = "http,https";

// A redirect to a scheme other than `kWebSchemes` also ends as an unsupported protocol, and so
// counts as a matter of security.
HttpError errorKind(CURLcode code) {
    const bool is_security = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
                             code == CURLE_UNSUPPORTED_PROTOCOL;
    return is_security ? HttpError::kSecurity : HttpError::kIo;
}

bool isLoopback(const std::string& url) {
    const std::string host = parseUrl(url)->host;
    return host == "localhost" || host == "127.0.0.1" || host == "::1";
}

}  // namespace

CurlTransfer::CurlTransfer(CURLM* multi, HttpRequest request, HttpCache* cache,
                           std::optional<CachedAnswer> stale)
    : multi_(multi), request_(std::move(request)), cache_(cache), stale_(std::move(stale)) {
    configure();
    curl_multi_add_handle(multi_, easy_);
}

// The header list is freed last because libcurl does not copy it and the handle refers to it until
// its clean-up.
CurlTransfer::~CurlTransfer() {
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(request_headers_);
}

std::optional<HttpProgress> CurlTransfer::takeDownload() {
    return takeProgress(CURLINFO_SIZE_DOWNLOAD_T, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, downloaded_);
}

std::optional<HttpProgress> CurlTransfer::takeUpload() {
    return takeProgress(CURLINFO_SIZE_UPLOAD_T, CURLINFO_CONTENT_LENGTH_UPLOAD_T, uploaded_);
}

// Measures silence, not total time: new headers and changed byte counts start the wait again. A
// timeout of 0 or less means no limit.
bool CurlTransfer::hasIdledOut() const {
    return request_.idle_timeout_ms > 0 &&
           RealClock::now() - last_activity_ > std::chrono::milliseconds(request_.idle_timeout_ms);
}

HttpResponse CurlTransfer::conclude(CURLcode result) {
    // `onBody` causes this error itself by refusing data beyond the limit.
    if (result == CURLE_WRITE_ERROR) return HttpResponse::failure(HttpError::kIo, "the answer is too large");
    if (result != CURLE_OK) return HttpResponse::failure(errorKind(result), curl_easy_strerror(result));

    long status = 0;
    long redirects = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
    if (status == kStatusNotModified && stale_) {
        // Storing the old answer again under the new headers renews it. This comes before its body
        // is moved out below.
        cache_->store(request_.url, headers_, *stale_);
        return {.body = std::move(stale_->body)};
    }
    // After a redirect the headers speak of another address than the one that was asked for.
    if (status == kStatusOk && cache_ && redirects == 0)
        cache_->store(request_.url, headers_, {.body = body_});
    // Any other status, such as 404, is an answer too and not a failure.
    return HttpResponse::answer(static_cast<int>(status), std::move(body_));
}

void CurlTransfer::configure() {
    // libcurl copies string options, so the temporary may go after this call. `CURLOPT_POSTFIELDS`
    // further down is the exception: it keeps a pointer into `request_.body`, which must stay
    // unchanged while the transfer runs.
    curl_easy_setopt(easy_, CURLOPT_URL, escapeUrl(request_.url).c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kWebSchemes);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Apsis");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Otherwise dropping a transfer waits for its name look-up, and the frame with it.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // The asterisk turns the proxy off for every host, so a server on this machine is reached
    // directly even where the environment names a proxy.
    if (isLoopback(request_.url)) curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");

    if (request_.method == HttpMethod::kPost) {
        // The explicit size lets the body contain zero bytes, at which libcurl would otherwise
        // stop counting.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        // An empty value removes the header, and with it a round trip before a large body.
        request_headers_ = curl_slist_append(request_headers_, "Expect:");
        addHeader("Content-Type", request_.content_type);
    }
    if (stale_) {
        addHeader("If-None-Match", stale_->etag);
        addHeader("If-Modified-Since", stale_->last_modified);
    }
    // Set after the last header is added, since the first append is what gives the list its
    // address.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, request_headers_);
}

void CurlTransfer::addHeader(const std::string& name, const std::string& value) {
    if (value.empty()) return;
    request_headers_ = curl_slist_append(request_headers_, (name + ": " + value).c_str());
}

std::optional<HttpProgress> CurlTransfer::takeProgress(CURLINFO done_info, CURLINFO total_info,
                                                       curl_off_t& known) {
    curl_off_t done = 0;
    curl_off_t total = 0;
    curl_easy_getinfo(easy_, done_info, &done);
    curl_easy_getinfo(easy_, total_info, &total);
    // Stores the new count and compares the old one with it in one go. With 100 known and 250
    // done, 250 is remembered and reported; a second call at 250 gives nothing.
    if (std::exchange(known, done) == done) return std::nullopt;
    last_activity_ = RealClock::now();
    // libcurl gives -1 for a length it does not know, which is passed on as 0.
    return HttpProgress{static_cast<std::size_t>(done), total < 0 ? 0 : static_cast<std::size_t>(total)};
}

std::size_t CurlTransfer::onBody(char* data, std::size_t, std::size_t size, void* context) {
    std::string& body = static_cast<CurlTransfer*>(context)->body_;
    // Taking fewer bytes than were offered makes libcurl end the transfer with
    // `CURLE_WRITE_ERROR`. A body of exactly the limit still passes.
    if (body.size() + size > Http::kMaxBodyBytes) return 0;
    body.append(data, size);
    return size;
}

std::size_t CurlTransfer::onHeader(char* data, std::size_t, std::size_t size, void* context) {
    auto& transfer = *static_cast<CurlTransfer*>(context);
    transfer.last_activity_ = RealClock::now();
    const std::string_view line(data, size);
    // Every answer in a chain of redirects begins with a status line, so clearing here leaves the
    // headers of the last one.
    if (line.starts_with("HTTP/")) {
        transfer.headers_.clear();
    } else if (const auto colon = line.find(':'); colon != line.npos) {
        std::string& value = transfer.headers_[toLower(line.substr(0, colon))];
        // Repeated headers are joined under one lower-case name: "Cache-Control: private" and then
        // "cache-control: no-cache" give "private, no-cache".
        value.append(value.empty() ? "" : ", ").append(trimmed(line.substr(colon + 1)));
    }
    return size;
}

}  // namespace apsis
