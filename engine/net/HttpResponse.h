#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

// What came back. `error` is empty only for a reply with a status below 400; a reply of
// 400 or more keeps its status, headers and body besides the error text.
struct HttpResponse {
    long status = 0;                                           // 0 when no reply arrived
    std::vector<std::pair<std::string, std::string>> headers;  // of the last reply, in order
    std::string body;
    std::string error;
    std::string url;  // where the last reply came from, after redirects

    bool Ok() const { return error.empty(); }
    // The first header of that name, compared without case; empty when absent.
    std::string_view Header(std::string_view name) const;
};

}  // namespace tw
