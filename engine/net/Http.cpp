/*
 * Runs HTTP requests over libcurl, either blocking on a handle of their own or together in one
 * shared multi handle. Send files each asynchronous request as running or refused; ProcessPending
 * drives the running ones, follows redirects hop by hop and gathers what has ended, while EndAll
 * empties both lists. Both finish the operations only after the lists are settled, because
 * callbacks may come back into this code.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/detail/CurlTransfer.h"

namespace tw {

namespace {

// Keeps the transfer alive while its easy handle, the key in the running map, is in the multi
// handle. The operation is shared with the caller.
struct Pending {
    std::unique_ptr<detail::CurlTransfer> transfer;
    std::shared_ptr<HttpOperation> op;
};

// The asynchronous side lives on the main thread only: no lock.
struct Client {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, Pending> running;
    // Refused at Send; completed at the next pump, never inside the call.
    std::vector<std::pair<std::shared_ptr<HttpOperation>, std::string>> refused;

    Client() {
        detail::CurlTransfer::GlobalInit();
        multi = curl_multi_init();
    }
    ~Client() {
        // libcurl wants this order: easy handles detached first, then released, the multi handle
        // cleaned up last.
        for (auto& [easy, p] : running)
            curl_multi_remove_handle(multi, easy);
        running.clear();
        if (multi)
            curl_multi_cleanup(multi);
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

}  // namespace

// Kept apart so that HttpOperation's private response is written in one place.
struct HttpAccess {
    // The response is stored before Complete, so whoever is woken by it can already read it.
    static void Finish(HttpOperation& op, HttpResponse response) {
        op.mResponse = std::move(response);
        op.Complete();
    }
};

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request) {
    Client& c = TheClient();
    auto op = std::make_shared<HttpOperation>();
    auto transfer = std::make_unique<detail::CurlTransfer>(std::move(request));
    std::string error = transfer->SetupError();
    if (error.empty() && (!c.multi || curl_multi_add_handle(c.multi, transfer->Easy()) != CURLM_OK))
        error = "the HTTP client could not queue the request";
    if (!error.empty()) {
        Log::Warning(error);
        c.refused.emplace_back(op, std::move(error));
        return op;
    }
    // Read before the move below: function arguments have no fixed order, and the moved-from
    // pointer would be null.
    CURL* easy = transfer->Easy();
    c.running.emplace(easy, Pending{std::move(transfer), op});
    return op;
}

std::shared_ptr<HttpOperation> Http::Get(std::string url) {
    return Send(HttpRequest::Get(std::move(url)));
}

std::shared_ptr<HttpOperation> Http::Post(std::string url, std::string body,
                                          std::string_view contentType) {
    std::vector<HttpRequest::Header> headers;
    if (!contentType.empty())
        headers.emplace_back("Content-Type", std::string(contentType));
    return Send(HttpRequest::Post(std::move(url), std::move(body), std::move(headers)));
}

// Uses its own transfer and never touches the shared client, which has no lock; that is what lets
// other threads call it.
HttpResponse Http::Fetch(const HttpRequest& request) {
    detail::CurlTransfer transfer(request);
    if (!transfer.SetupError().empty()) {
        Log::Warning(transfer.SetupError());
        HttpResponse r;
        r.error = transfer.SetupError();
        r.url = request.url;
        return r;
    }
    // Each pass performs one hop. NextHop returns true when another hop is to be performed, so the
    // loop needs no body.
    while (transfer.NextHop(curl_easy_perform(transfer.Easy()))) {
    }
    return std::move(transfer.Response());
}

HttpResponse Http::GetBlocking(std::string url) {
    return Fetch(HttpRequest::Get(std::move(url)));
}

void Http::AttachTo(Application& app) {
    app.AddStepCallback(FrameStep::Update, [] { ProcessPending(); });
    app.AddQuitCallback([] { EndAll("the application quit"); });
}

void Http::ProcessPending() {
    Client& c = TheClient();
    std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpResponse>> done;
    for (auto& [op, error] : c.refused) {
        HttpResponse r;
        r.error = std::move(error);
        done.emplace_back(std::move(op), std::move(r));
    }
    c.refused.clear();
    // Refused requests alone skip this block, so a missing multi handle, with which nothing can be
    // running, is never used.
    if (!c.running.empty()) {
        int active = 0;
        curl_multi_perform(c.multi, &active);
        int left = 0;
        bool again = false;
        while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Handle and result are copied out first, since removing the handle from the multi
            // handle invalidates msg.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it = c.running.find(easy);
            curl_multi_remove_handle(c.multi, easy);
            if (it == c.running.end())
                continue;
            // The next hop reuses the same easy handle, so the map entry and its operation stay as
            // they are. It had to be removed above, because libcurl restarts a finished handle
            // only when it is added again.
            if (it->second.transfer->NextHop(code) &&
                curl_multi_add_handle(c.multi, easy) == CURLM_OK) {
                again = true;
                continue;
            }
            done.emplace_back(std::move(it->second.op), std::move(it->second.transfer->Response()));
            c.running.erase(it);
        }
        // A redirect hop starts now rather than a frame later.
        if (again)
            curl_multi_perform(c.multi, &active);
    }
    // Completions last: a callback may send a new request.
    for (auto& [op, response] : done)
        HttpAccess::Finish(*op, std::move(response));
}

void Http::WaitAndProcess(int timeoutMs) {
    Client& c = TheClient();
    // With a refused request waiting there is something to complete at once, so the poll is
    // skipped; with nothing running there is no activity to wait for.
    if (!c.running.empty() && c.refused.empty())
        curl_multi_poll(c.multi, nullptr, 0, timeoutMs, nullptr);
    ProcessPending();
}

void Http::EndAll(std::string_view reason) {
    Client& c = TheClient();
    std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpResponse>> done;
    // Operations are only collected here: a callback that sent a request from inside the loop
    // could rehash the map and break the iteration.
    for (auto& [easy, p] : c.running) {
        curl_multi_remove_handle(c.multi, easy);
        HttpResponse r = std::move(p.transfer->Response());
        // A half-received reply is wiped so that it cannot pass for an answer; status 0 and the
        // error text mark the end.
        r.status = 0;
        r.body.clear();
        r.headers.clear();
        r.error = Format("HTTP request ended unanswered: {0}", reason);
        done.emplace_back(std::move(p.op), std::move(r));
    }
    c.running.clear();
    // Refused requests keep their own error instead of the given reason, though the log line
    // counts them too.
    for (auto& [op, error] : c.refused) {
        HttpResponse r;
        r.error = std::move(error);
        done.emplace_back(std::move(op), std::move(r));
    }
    c.refused.clear();
    if (!done.empty())
        Log::Info(Format("{0} HTTP request(s) ended unanswered: {1}", done.size(), reason));
    for (auto& [op, response] : done)
        HttpAccess::Finish(*op, std::move(response));
}

// Requests being finished have already left both lists, so a callback does not find its own
// request counted.
size_t Http::PendingCount() {
    Client& c = TheClient();
    return c.running.size() + c.refused.size();
}

}  // namespace tw
