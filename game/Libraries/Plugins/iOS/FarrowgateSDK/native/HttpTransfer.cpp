/*
 * Performs one HTTP GET synchronously and turns its result into a URLResponse. perform sets up a
 * libcurl handle whose callbacks share one Transfer on its stack: Receive collects the body and
 * enforces the size bound, while Progress watches the cancel flag. Once curl returns, the specific
 * causes of failure are checked before the general ones, and ok is set only for a status from 200
 * to 299.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace gloamwick::farrowgate::native {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Curl may deliver the body in many pieces. A piece that would pass the bound is refused whole:
// with maxBytes 1000 and 900 bytes held, 200 more would make 1100, so nothing is appended.
// tooLarge records the reason, since curl itself reports only a write error.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel->load() ? 1 : 0;
}

// Curl reads 0 as its default, which for the whole transfer means no time limit, so zero and
// negative values become 1 ms.
long Milliseconds(std::chrono::milliseconds value) {
    return static_cast<long>(std::max<long long>(1, value.count()));
}

URLResponse Failure(std::string reason, long status = 0) {
    URLResponse response;
    response.statusCode = status;
    response.error = std::move(reason);
    return response;
}

} // namespace

const char* HttpTransfer::RedirectProtocols(std::string_view url) {
    constexpr std::string_view secure = "https:";
    const bool https = url.size() >= secure.size() &&
                       std::equal(secure.begin(), secure.end(), url.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                       });
    return https ? "https" : "http,https";
}

URLResponse HttpTransfer::perform(const URLRequest& request, const std::atomic<bool>& cancel) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) return Failure("cannot start a transfer");
    CURL* curl = handle.get();

    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.cancel = &cancel;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(request.url));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
    // Ends the transfer early when the server announces a larger size; a reply without an
    // announced size is stopped by Receive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl calls Progress only when this is 0; otherwise cancel would go unnoticed during a
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "gloamwick");

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    // Checked first, because a refusal by Receive would otherwise be reported below as a plain
    // write error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return Failure("reply larger than " + std::to_string(request.maxBytes) + " bytes", status);
    }
    if (result == CURLE_HTTP_RETURNED_ERROR) return Failure("HTTP status " + std::to_string(status), status);
    if (result != CURLE_OK) {
        if (cancel.load()) return Failure("cancelled");
        std::string reason = curl_easy_strerror(result);
        if (errorText[0] != '\0') reason += std::string(" (") + errorText + ")";
        return Failure(reason, status);
    }
    // FAILONERROR turns statuses of 400 and above into an error; this catches others outside the
    // 2xx range, such as 304.
    if (status < 200 || status > 299) return Failure("HTTP status " + std::to_string(status), status);

    URLResponse response;
    response.ok = true;
    response.statusCode = status;
    response.body = std::move(transfer.body);
    return response;
}

} // namespace gloamwick::farrowgate::native
