#pragma once

#include <string>

namespace tw {

// Opens an address in the user's browser through the desktop's opener ("xdg-open", found
// on PATH), given as one argument with no shell between, so nothing in the address is
// interpreted. Only https addresses without spaces or control characters are opened. The
// opener is not waited on. False, with one log line, when the address is refused or the
// opener cannot be started.
class Browser {
  public:
    static bool OpenUrl(const std::string& url);
};

}  // namespace tw
