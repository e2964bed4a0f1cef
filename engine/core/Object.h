#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace tw {

// Root of every class the type registry can create or inspect polymorphically.
class Reflected {
  public:
    virtual ~Reflected() = default;
};

class Object;

namespace detail {
// Shared by an object and all handles to it; outlives the object.
struct Life {
    Object* object = nullptr;
    bool alive = true;
};
}  // namespace detail

// Visibility and persistence flags of an engine object.
enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1u << 0,        // not listed with the scene's objects
    DontSave = 1u << 1,               // never written with a scene
    DontUnloadUnusedAsset = 1u << 2,  // pinned: the release of unused resources skips it
    HideAndDontSave = (1u << 0) | (1u << 1) | (1u << 2),
};
inline HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline bool HasFlag(HideFlags set, HideFlags flag) {
    return (set & flag) == flag && flag != HideFlags::None;
}

// An engine object: instance id, name and liveness. Game code never deletes one;
// it asks the engine to destroy it, after which every handle reads as absent.
class Object : public Reflected {
  public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return mInstanceId; }
    // Components answer with their game object's name.
    virtual const std::string& GetName() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }

    bool IsAlive() const { return mLife->alive; }

    const std::shared_ptr<detail::Life>& LifeBlock() const { return mLife; }

    HideFlags GetHideFlags() const { return mHideFlags; }
    void SetHideFlags(HideFlags flags) { mHideFlags = flags; }

    // Destroys at the end of the current frame: hooks run then, and from then on every
    // handle reads as absent. Absent objects and repeated requests are ignored.
    static void Destroy(Object* obj);
    // Destroys within the call: hooks run, a scene object leaves its parent's child
    // list, and every handle reads as absent when it returns.
    static void DestroyImmediate(Object* obj);
    // Keeps a scene object (with its children) through loads of other scenes. For a
    // component, its game object; for a child, the root of its hierarchy.
    static void DontDestroyOnLoad(Object* obj);

    bool IsDestroyQueued() const { return mDestroyQueued; }

  protected:
    // Called once when the object stops being alive; handles already read as absent.
    void MarkDestroyed();
    // The work of an immediate destroy. A plain object only stops being alive; its
    // memory stays with whoever owns it.
    virtual void DestroyNow();

  private:
    int mInstanceId;
    std::string mName;
    std::shared_ptr<detail::Life> mLife;
    HideFlags mHideFlags = HideFlags::None;
    bool mDestroyQueued = false;
};

// True for a live object; false for null and for a destroyed object.
inline bool IsAlive(const Object* o) {
    return o != nullptr && o->IsAlive();
}

// Weak handle to an engine object (or to an interface an engine object implements).
// Cheap to copy, compares by identity, reads as absent once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : mPtr(p) {
        if (Object* o = AsObject(p))
            mLife = o->LifeBlock();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : mLife(other.LifeBlockRaw()), mPtr(other.RawPtr()) {}

    T* Get() const { return (mLife && mLife->alive) ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity: two handles are equal when they were taken of the same object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return mLife == other.LifeBlockRaw();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<detail::Life>& LifeBlockRaw() const { return mLife; }
    T* RawPtr() const { return mPtr; }

  private:
    static Object* AsObject(T* p) {
        if (p == nullptr)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return p;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<Object*>(p);
        } else {
            return nullptr;
        }
    }

    std::shared_ptr<detail::Life> mLife;
    T* mPtr = nullptr;
};

}  // namespace tw
