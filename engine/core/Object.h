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

// An engine object: instance id, name and liveness. Game code never deletes one;
// it asks the engine to destroy it, after which every handle reads as absent.
class Object : public Reflected {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return mInstanceId; }
    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    bool IsAlive() const { return mLife->alive; }

    const std::shared_ptr<detail::Life>& LifeBlock() const { return mLife; }

protected:
    // Called once when the object stops being alive; handles already read as absent.
    void MarkDestroyed();

private:
    int mInstanceId;
    std::string mName;
    std::shared_ptr<detail::Life> mLife;
};

// True for a live object; false for null and for a destroyed object.
inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

// Weak handle to an engine object (or to an interface an engine object implements).
// Cheap to copy, compares by identity, reads as absent once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : mPtr(p) {
        if (Object* o = AsObject(p)) mLife = o->LifeBlock();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : mLife(other.LifeBlockRaw()), mPtr(other.RawPtr()) {}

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
        if (p == nullptr) return nullptr;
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
