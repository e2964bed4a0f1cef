/*
 * Keeps draw callbacks in a process-wide map and runs them after the widget trees have been
 * painted.
 */
#include "engine/ui/UIDrawSources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"

namespace tw {

namespace {
struct Registry {
    int next = 1;
    std::map<int, UIDrawSources::Source> sources;
};
Registry& R() {
    static auto* r = new Registry();
    return *r;
}
}  // namespace

int UIDrawSources::Add(Source source) {
    if (!source) {
        Log::Warning("UIDrawSources: an empty source was not added");
        return 0;
    }
    Registry& r = R();
    // Tokens only grow, so the map's key order is the order of registration.
    int token = r.next++;
    r.sources.emplace(token, std::move(source));
    return token;
}

void UIDrawSources::Remove(int token) {
    R().sources.erase(token);
}

void UIDrawSources::Build(UIDrawList& list) {
    // Must come first: Paint clears the list before filling it.
    ui::UIPainter::Paint(list);
    // A source may add or remove sources while it runs.
    auto copy = R().sources;
    for (auto& [token, source] : copy)
        source(list);
}

int UIDrawSources::Count() {
    return static_cast<int>(R().sources.size());
}

}  // namespace tw
