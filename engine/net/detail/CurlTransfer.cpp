/*
 * Runs an HTTP request as a chain of hops on one curl handle, while the caller performs the actual
 * transfers. The constructor checks the request and sets up the first hop; the caller then runs
 * the handle and passes the result code to NextHop, repeating for as long as that returns true.
 * During a hop curl feeds OnHeader and OnBody, which fill the shared response, and PrepareHop
 * wipes that response before the next one. The time limit counts from construction and spans all
 * hops.
 */
#include "engine/net/detail/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Format.h"

namespace tw::detail {

// call_once makes other threads wait until the first has finished, so no handle is created here
// before curl is ready.
void CurlTransfer::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// The scheme of an absolute address in lower case; empty when it does not parse.
std::string SchemeOf(const std::string& url) {
    std::string scheme;
    CURLU* u = curl_url();
    if (!u)
        return scheme;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            scheme = part;
            // The part is allocated by curl and must go back through curl_free.
            curl_free(part);
        }
    }
    curl_url_cleanup(u);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Strips blanks at both ends and the line ending at the back, since curl passes header lines with
// their CR LF: " text/html\r\n" becomes "text/html".
std::string Trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

// Every early return leaves SetupError() set and Easy() null. Only a failed PrepareHop leaves an
// error beside a live handle, so callers must test SetupError() and not just the handle.
CurlTransfer::CurlTransfer(HttpRequest request)
    : mRequest(std::move(request)), mStart(std::chrono::steady_clock::now()) {
    GlobalInit();
    if (mRequest.method != "GET" && mRequest.method != "POST") {
        mSetupError = Format("HTTP method {0} is not supported", mRequest.method);
        return;
    }
    mScheme = SchemeOf(mRequest.url);
    if (mScheme != "http" && mScheme != "https") {
        mSetupError = Format("only http and https addresses are fetched: \"{0}\"", mRequest.url);
        return;
    }
    mEasy = curl_easy_init();
    if (!mEasy) {
        mSetupError = "the HTTP client could not start a transfer";
        return;
    }
    // The list is built once and reused by each hop; curl copies the strings appended, so the
    // temporaries may go.
    for (const auto& [name, value] : mRequest.headers)
        mHeaders = curl_slist_append(mHeaders, (name + ": " + value).c_str());
    if (!PrepareHop())
        mSetupError = mResponse.error;
}

// The handle goes first because it refers to the header list, which curl does not copy.
CurlTransfer::~CurlTransfer() {
    if (mEasy)
        curl_easy_cleanup(mEasy);
    if (mHeaders)
        curl_slist_free_all(mHeaders);
}

// Sets only the text; the status, headers and body stay as they are unless the caller clears them.
void CurlTransfer::Fail(std::string text) {
    mResponse.error = std::move(text);
}

// Sets the handle up from scratch for the address now in mRequest, and clears what the previous
// hop left in the response. False means curl refused the address or the protocol limit, with the
// reason in the response's error.
bool CurlTransfer::PrepareHop() {
    using namespace std::chrono;
    long elapsed =
        static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - mStart).count());
    // Redirects share one time budget: with a total of 5000 ms and 1200 ms gone, this hop gets
    // 3800. The floor of 1 matters because curl reads a timeout of 0 as no limit.
    long remaining = std::max(1L, mRequest.totalTimeoutMs - elapsed);

    // The reset drops all options but keeps live connections, so everything below has to be set
    // again for each hop.
    curl_easy_reset(mEasy);
    mErrorBuffer[0] = '\0';
    mResponse.body.clear();
    mResponse.headers.clear();
    mResponse.status = 0;
    mOverCap = false;

    CURL* e = mEasy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, mRequest.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // With curl's own following off, a redirect ends the transfer and reaches NextHop.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, mErrorBuffer);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(mRequest.connectTimeoutMs, remaining));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, remaining);
    // Loopback never goes through a proxy a user's environment may name.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Verification stays on whatever the request says; a CA file only adds trust.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate matches the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!mRequest.caFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, mRequest.caFile.c_str());
    // Stops early when the server announces a larger size; OnBody enforces the cap on the bytes
    // that really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mRequest.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    // curl keeps this raw pointer, so the object must stay at the same address while the handle is
    // in use.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (mHeaders)
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, mHeaders);
    if (mRequest.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body containing zero bytes go out whole.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(mRequest.body.size()));
        // curl keeps the pointer without copying, so mRequest.body must stay untouched until the
        // hop has ended.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, mRequest.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (!ok)
        Fail(Format("the HTTP client refused the address \"{0}\"", mRequest.url));
    return ok;
}

// Appends one chunk, or refuses it whole if it would pass the cap: with 900 bytes held and a cap
// of 1000, a chunk of 200 is dropped. Returning fewer bytes than were given makes curl abort.
size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t n = size * count;
    if (t->mResponse.body.size() + n > t->mRequest.maxBodyBytes) {
        t->mOverCap = true;
        return 0;  // ends the transfer with a write error
    }
    t->mResponse.body.append(data, n);
    return n;
}

// Called once per header line. A status line starts the list afresh, so only the last reply's
// headers remain; the blank line that ends them has no colon and is skipped.
size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        t->mResponse.headers.clear();  // a new reply (after 100-continue, say)
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon only, so a value such as an address keeps its own colons.
        t->mResponse.headers.emplace_back(Trim(line.substr(0, colon)),
                                          Trim(line.substr(colon + 1)));
    }
    return n;
}

bool CurlTransfer::NextHop(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
    // curl reports 0 when no reply arrived.
    mResponse.status = status;
    mResponse.url = mRequest.url;
    // Tested before the general failure below, because a refused chunk reaches here as a plain
    // write error that would hide the real cause.
    if (mOverCap || code == CURLE_FILESIZE_EXCEEDED) {
        Fail(Format("the reply from \"{0}\" is larger than {1} bytes", mRequest.url,
                    mRequest.maxBodyBytes));
        mResponse.body.clear();
        return false;
    }
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed message when there is one; otherwise the generic text
        // for the code serves.
        std::string detail = mErrorBuffer[0] ? mErrorBuffer : curl_easy_strerror(code);
        Fail(Format("HTTP request to \"{0}\" failed: {1}", mRequest.url, detail));
        return false;
    }
    bool redirect =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    char* location = nullptr;
    // With following off, curl gives the target here already resolved to an absolute address, or
    // null if the reply named none.
    if (redirect)
        curl_easy_getinfo(mEasy, CURLINFO_REDIRECT_URL, &location);
    if (redirect && location) {
        // Copied at once, since the string belongs to the handle that PrepareHop resets.
        std::string next = location;
        std::string scheme = SchemeOf(next);
        if (scheme != "http" && scheme != "https") {
            Fail(Format("redirect from \"{0}\" to \"{1}\" refused: only http and https",
                        mRequest.url, next));
            return false;
        }
        if (mScheme == "https" && scheme == "http") {
            Fail(Format("redirect from \"{0}\" to \"{1}\" refused: https never falls back to http",
                        mRequest.url, next));
            return false;
        }
        // With a limit of 3, the third redirect is still followed and the fourth fails.
        if (++mHops > mRequest.maxRedirects) {
            Fail(Format("too many redirects from \"{0}\"", mRequest.url));
            return false;
        }
        // 303, and 301/302 after a POST, go on as a GET without the body, as browsers do.
        if (status == 303 || ((status == 301 || status == 302) && mRequest.method == "POST")) {
            mRequest.method = "GET";
            mRequest.body.clear();
        }
        mRequest.url = std::move(next);
        mScheme = scheme;
        return PrepareHop();
    }
    // A redirect status without a target also ends up here and, being below 400, counts as an
    // ordinary final reply.
    if (status >= 400)
        Fail(Format("HTTP status {0} from \"{1}\"", status, mRequest.url));
    return false;
}

}  // namespace tw::detail
