#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tw {

class Object;

enum class LoadSceneMode { Single, Additive };

// Scenes by name. A scene's content comes from a builder registered under its name (the
// resources layer registers builders that read scene data). A load, plain or
// asynchronous, completes at the start of the next frame: a single load first destroys
// the objects of every loaded scene (objects kept through loads stay), then builds the
// new scene; its objects run their hooks once the whole scene exists, in tree order.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;

    static void RegisterScene(std::string name, Builder builder);
    static void UnregisterScene(std::string_view name);
    static bool IsSceneRegistered(std::string_view name);

    // An unregistered name logs an error and loads nothing (the async form gives null).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the start of the next frame; the last one is refused.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Where new root objects go. There is always one (an empty "Untitled" at first).
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded named scenes, in load order.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* KeptThroughLoadsScene();
    static Scene* TemplateScene();

    static int AddSceneLoadedCallback(LoadedCallback callback);
    static void RemoveSceneLoadedCallback(int token);

    // Every object of the loaded scenes (and those kept through loads), active ones
    // unless `includeInactive`, in tree order.
    static void ForEachObject(const std::function<bool(GameObject&)>& visit,
                              bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject& go) {
                found = go.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject& go) {
                go.GetComponents(out);
                return true;
            },
            includeInactive);
        return out;
    }

    // The engine's side.
    static void ProcessPendingLoads();
    // The scene new objects go to: the one being built, else the active one.
    static Scene* CreationScene();
    static void KeepThroughLoads(Object* obj);
    // Destroys every object of every scene (hooks run for live ones) and starts over
    // with one empty scene. Registered builders stay.
    static void Reset();

  private:
    static void Load(const std::string& name, LoadSceneMode mode);
    static void Unload(Scene* scene);
};

}  // namespace tw
