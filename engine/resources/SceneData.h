#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace tw {

class GameObject;
class JsonValue;
class Transform;

// Scene-object trees written as data in the resource folder:
//   {"name": "Crate", "tag": "", "layer": 0, "active": true,
//    "position": {...}, "rotation": {...}, "scale": {...},
//    "components": [{"$type": "Game.Tidewend.Chest", field: value, ...}],
//    "children": [ ...objects of the same form... ]}
// A field that refers to an object of the same tree is written {"$ref": "Lid/Hinge"} (the
// path of names below the root; "" is the root itself) with an optional "component"
// naming the class of a component on that object. {"$asset": "path"} refers to a data
// asset of the resource folder; with "type": "Engine.Sprite" (any registered asset class)
// to an asset of that class. Unknown component classes are skipped with an error.
class SceneData {
  public:
    // The template at "<path>.json" (a tree that lives outside every scene; copies are
    // made with Instantiate), loaded once; null with an error when it cannot be read.
    static GameObject* LoadTemplate(std::string_view path);

    // Registers the scene `name` as built from "Scenes/<name>.json" ({"objects": [...]}).
    static void RegisterSceneFile(const std::string& name);

    // Builds objects from a parsed tree under `parent` (null: scene roots), or as a
    // template root; returns the root, null when the tree is not an object.
    static GameObject* Build(const JsonValue& tree, Transform* parent, bool asTemplate,
                             std::string_view where);
    // The same, with `other` reading the references that are neither "$ref" nor "$asset"
    // (asset bundles write theirs as {"$bundle": "full/path"}).
    using OtherReference = Ref<Object> (*)(const JsonValue& rRef);
    static GameObject* Build(const JsonValue& tree, Transform* parent, bool asTemplate,
                             std::string_view where, OtherReference other);

    // Forgets the loaded templates (tests).
    static void Clear();
};

}  // namespace tw
