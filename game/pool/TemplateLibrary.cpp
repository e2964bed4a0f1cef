/*
 * Keeps one list of named builders and the template each has made. Register only stores the
 * builder; the first Get runs it and later calls return the same object, until ClearBuilt destroys
 * it and the next Get builds anew.
 */
#include "game/pool/TemplateLibrary.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Game::Tidewend {

namespace {

struct Entry {
    std::string name;
    TemplateLibrary::Builder builder = nullptr;
    tw::Ref<tw::GameObject> built;
};

// A local static is made on the first call, so registration does not depend on the order in which
// globals are initialised.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The result points into the vector and holds only until the next Register, whose push_back may
// move the entries.
Entry* Find(const std::string& rName) {
    for (Entry& entry : Entries()) {
        if (entry.name == rName)
            return &entry;
    }
    return nullptr;
}

}  // namespace

void TemplateLibrary::Register(const std::string& rName, Builder rBuilder) {
    if (rName.empty() || rBuilder == nullptr) {
        tw::Log::Error("A code-built template needs a name and a builder");
        return;
    }
    if (Find(rName) != nullptr) {
        tw::Log::Error(tw::Format("Template \"{0}\" is registered twice; the first stays", rName));
        return;
    }
    Entries().push_back({rName, rBuilder, {}});
}

// Builds and logs nothing, so PrefabMap can ask for the optional chunk template without an error.
bool TemplateLibrary::Contains(const std::string& rName) {
    return Find(rName) != nullptr;
}

tw::GameObject* TemplateLibrary::Get(const std::string& rName) {
    Entry* entry = Find(rName);
    if (entry == nullptr) {
        tw::Log::Error(tw::Format("No code-built template \"{0}\"", rName));
        return nullptr;
    }
    if (tw::GameObject* built = entry->built.Get())
        return built;
    tw::GameObject* made = entry->builder();
    if (!tw::IsAlive(made)) {
        tw::Log::Error(tw::Format("The builder of template \"{0}\" made nothing", rName));
        return nullptr;
    }
    // The pool goes by the object's own name, which must therefore match the registered one.
    if (made->GetName() != rName)
        made->SetName(rName);
    // Stored only on success: after a builder that made nothing, the next Get runs it again.
    entry->built = tw::Ref<tw::GameObject>(made);
    return made;
}

std::vector<std::string> TemplateLibrary::Names() {
    std::vector<std::string> names;
    names.reserve(Entries().size());
    for (const Entry& entry : Entries())
        names.push_back(entry.name);
    return names;
}

void TemplateLibrary::ClearBuilt() {
    for (Entry& entry : Entries()) {
        if (tw::GameObject* built = entry.built.Get())
            tw::Object::DestroyImmediate(built);
        entry.built = {};
    }
}

}  // namespace Game::Tidewend
