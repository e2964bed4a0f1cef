/*
 * Turns parsed JSON trees into game objects in two passes. The first makes the objects and their
 * components without hooks and notes each component beside its JSON; the second reads the fields,
 * once every object a "$ref" can name exists. A live root is held inactive between the passes and
 * takes its own active flag at the end. Templates are kept by path in one shared map, while a
 * scene file builds each entry of its list as a separate root with its own references.
 */
#include "engine/resources/SceneData.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codec.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"

namespace tw {

namespace {

// Holds handles, not plain pointers, so a template destroyed elsewhere tests false and
// LoadTemplate can tell that it must load again.
std::unordered_map<std::string, Ref<GameObject>>& Templates() {
    static std::unordered_map<std::string, Ref<GameObject>> templates;
    return templates;
}

// A component made in the first pass that waits for its fields. `fields` points into the caller's
// parsed tree, which must stay alive and unchanged until Build returns.
struct Pending {
    Component* component;
    const TypeInfo* type;
    const JsonValue* fields;
};

// Leaves `out` as it was when the member is absent or of the wrong kind, so the value the caller
// sets beforehand is the default. A wrong kind is not reported.
template <class T>
void ReadIf(const JsonValue& tree, const char* name, T& out) {
    if (const JsonValue* v = tree.Find(name)) {
        JsonReadContext c;
        if (Codec<T>::Check(*v, c))
            Codec<T>::Read(out, *v, c);
    }
}

// Makes one object and, by recursion, its children, adding components to `pending` parents first.
// `parent` is not used for a template, since CreateTemplate takes the name alone.
GameObject* MakeTree(const JsonValue& tree, Transform* parent, bool asTemplate, bool isRoot,
                     std::vector<Pending>& pending, std::string_view where) {
    std::string name = "GameObject";
    ReadIf(tree, "name", name);
    GameObject* go =
        asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name, parent);
    // A live tree stays inactive until it exists whole, so no hook sees half of it.
    if (isRoot && !asTemplate)
        go->SetActive(false);
    std::string tag;
    ReadIf(tree, "tag", tag);
    go->SetTag(tag);
    int layer = 0;
    ReadIf(tree, "layer", layer);
    go->SetLayer(layer);
    Transform* t = go->GetTransform();
    // Starts from the values the new object already has, so a member absent from the JSON keeps
    // them.
    Vector3 position = t->GetLocalPosition(), scale = t->GetLocalScale();
    Quaternion rotation = t->GetLocalRotation();
    ReadIf(tree, "position", position);
    ReadIf(tree, "rotation", rotation);
    ReadIf(tree, "scale", scale);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
    if (const JsonValue* list = tree.Find("components"); list && list->IsArray()) {
        for (const JsonValue& c : list->Items()) {
            const JsonValue* typeName = c.Find("$type");
            if (!typeName || !typeName->IsString()) {
                Log::Error(Format("{0}: a component of {1} names no class", where, name));
                continue;
            }
            // A null result drops this one component; the object, its other components and its
            // children are still built.
            const TypeInfo* type = TypeRegistry::Get().ResolveSubclass(typeName->GetString(),
                                                                       TypeOf<Component>(), where);
            if (!type)
                continue;
            // `made` owns the new object until the cast shows it is a component, so a rejected one
            // is freed. After that the game object takes it over.
            std::unique_ptr<Reflected> made(type->New());
            auto* component = dynamic_cast<Component*>(made.get());
            if (!component)
                continue;
            made.release();
            // Hooks wait until the whole tree and its fields exist.
            go->AddComponentWithoutHooks(std::unique_ptr<Component>(component));
            pending.push_back({component, type, &c});
        }
    }
    // Children are made with `asTemplate` false even inside a template: only the root goes through
    // CreateTemplate, and the rest hang below its transform.
    if (const JsonValue* children = tree.Find("children"); children && children->IsArray()) {
        for (const JsonValue& child : children->Items()) {
            if (child.IsObject())
                MakeTree(child, t, false, false, pending, where);
        }
    }
    // The root's flag is applied once the whole tree exists.
    if (!isRoot) {
        bool active = true;
        ReadIf(tree, "active", active);
        if (!active)
            go->SetActive(false);
    }
    return go;
}

}  // namespace

// With no `other` reader, a reference that is neither "$asset" nor "$ref" reads as none.
GameObject* SceneData::Build(const JsonValue& tree, Transform* parent, bool asTemplate,
                             std::string_view where) {
    return Build(tree, parent, asTemplate, where, nullptr);
}

GameObject* SceneData::Build(const JsonValue& tree, Transform* parent, bool asTemplate,
                             std::string_view where, OtherReference other) {
    if (!tree.IsObject()) {
        Log::Error(Format("{0}: an object tree must be a JSON object", where));
        return nullptr;
    }
    std::vector<Pending> pending;
    GameObject* root = MakeTree(tree, parent, asTemplate, true, pending, where);
    Transform* rootTransform = root->GetTransform();
    JsonReadContext ctx;
    // Tries "$asset", then "$ref", then `other`. {"$ref": "Lid/Hinge"} gives the game object found
    // by that path from the root; with "component" it gives the first component there of that
    // class or a subclass. A path or component that is not found reads as none, without a message.
    ctx.readRef = [rootTransform, other](const JsonValue& ref) -> Ref<Object> {
        if (const JsonValue* asset = ref.Find("$asset"); asset && asset->IsString()) {
            // A "type" names another kind of asset (a sprite drawn by code, say).
            const TypeInfo* kind = TypeOf<DataAsset>();
            if (const JsonValue* type = ref.Find("type"); type && type->IsString()) {
                kind = TypeRegistry::Get().FindByFullName(type->GetString());
                if (kind == nullptr || !kind->IsAssignableTo(TypeOf<Object>())) {
                    Log::Error(Format("An asset reference names an unknown class \"{0}\"",
                                      type->GetString()));
                    return {};
                }
            }
            return Ref<Object>(Resources::Load(asset->GetString(), kind));
        }
        const JsonValue* path = ref.Find("$ref");
        if (!path || !path->IsString())
            return other != nullptr ? other(ref) : Ref<Object>();
        Transform* target =
            path->GetString().empty() ? rootTransform : rootTransform->Find(path->GetString());
        if (!target)
            return {};
        const JsonValue* component = ref.Find("component");
        if (!component || !component->IsString())
            return Ref<Object>(target->GetGameObject());
        const TypeInfo* want = TypeRegistry::Get().FindByFullName(component->GetString());
        for (Component* c : target->GetGameObject()->GetComponents<Component>()) {
            const TypeInfo* have = TypeOfObject(*c);
            if (have && want && have->IsAssignableTo(want))
                return Ref<Object>(c);
        }
        return {};
    };
    // Objects and components all exist by now, so a field may refer to one that comes later in the
    // file. A component whose fields fail the check is logged and stays in the tree with the
    // values it had.
    for (const Pending& p : pending) {
        ReadResult r = FromJsonValue(p.type->FromReflected(p.component), *p.type, *p.fields, &ctx);
        if (!r)
            Log::Error(Format("{0}: component {1}: {2}", where, p.type->FullName(), r.error));
    }
    // Comes last, so that a live root becomes active only with its tree whole and its fields read.
    // An absent flag means active.
    bool active = true;
    ReadIf(tree, "active", active);
    root->SetActive(active);
    return root;
}

// A failed load stores nothing, so the next call tries the file again. A stored handle whose
// object is gone is replaced by the new root.
GameObject* SceneData::LoadTemplate(std::string_view path) {
    auto& templates = Templates();
    auto it = templates.find(std::string(path));
    if (it != templates.end() && it->second)
        return it->second.Get();
    TextAsset* text = Resources::LoadText(path);
    if (!text) {
        Log::Error(Format("Template \"{0}\" not found", path));
        return nullptr;
    }
    JsonValue tree;
    std::string error;
    if (!JsonValue::Parse(text->Text(), tree, &error)) {
        Log::Error(Format("Template \"{0}\" cannot be read: {1}", path, error));
        return nullptr;
    }
    GameObject* root = Build(tree, nullptr, true, path);
    if (root)
        templates[std::string(path)] = Ref<GameObject>(root);
    return root;
}

// Reads nothing yet: the file is loaded and parsed each time the callback runs. The callback keeps
// its own copy of the name because it outlives this call.
void SceneData::RegisterSceneFile(const std::string& name) {
    SceneManager::RegisterScene(name, [name](Scene&) {
        std::string path = "Scenes/" + name;
        TextAsset* text = Resources::LoadText(path);
        JsonValue scene;
        std::string error;
        if (!text || !JsonValue::Parse(text->Text(), scene, &error)) {
            // `error` is still empty when the file is missing, so a reason is added only after a
            // failed parse.
            Log::Error(
                Format("Scene \"{0}\" cannot be read{1}", name, error.empty() ? "" : ": " + error));
            return;
        }
        if (const JsonValue* objects = scene.Find("objects"); objects && objects->IsArray()) {
            for (const JsonValue& o : objects->Items())
                Build(o, nullptr, false, path);
        }
    });
}

// Destroys the templates that are still alive, then drops the handles; entries already gone are
// skipped.
void SceneData::Clear() {
    for (auto& [path, root] : Templates()) {
        if (root)
            Object::DestroyImmediate(root.Get());
    }
    Templates().clear();
}

}  // namespace tw
