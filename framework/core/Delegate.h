#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Skerrow {

template <class Sig>
class Delegate;

// A callback with an identity, so that the same handler can be found again to remove it.
//
// Three forms:
// - a method of a target object: equal to any delegate of the same method on the same
//   object (the object is taken at its most-derived address, so bases do not matter);
// - a free function: no target; equal to any delegate of the same function;
// - a callable (a lambda) with a target or token: equal to any delegate of the same
//   callable type with the same target; without one, every construction is a new
//   identity that its copies share, so keep the delegate to remove it later.
//
// When the target is an engine object the delegate knows whether it is still alive.
template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    using Function = R (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class U>
    requires std::is_base_of_v<U, T> Delegate(T* target, R (U::*method)(Args...)) {
        BindMethod<U, decltype(method)>(target, static_cast<U*>(target), method);
    }
    template <class T, class U>
    requires std::is_base_of_v<U, T> Delegate(const T* target, R (U::*method)(Args...) const) {
        BindMethod<const U, decltype(method)>(target, static_cast<const U*>(target), method);
    }

    Delegate(Function function) {
        if (function == nullptr)
            return;
        mKind = &typeid(Function);
        StoreMethod(function);
        mInvoke = &CallFunction;
    }

    // A callable tied to a target object or to any address used as a token.
    template <class T, class F>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Delegate(T* target, F&& callable) {
        if (target == nullptr) {
            tw::Log::Error("Delegate: a callable bound to a target needs a target; left empty");
            return;
        }
        BindTarget(target);
        StoreCallable(std::forward<F>(callable));
    }

    // A callable with an identity of its own.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) explicit Delegate(F&& callable) {
        StoreCallable(std::forward<F>(callable));
        mIdentity = mCallable.get();
    }

    explicit operator bool() const { return mInvoke != nullptr; }

    // An empty delegate does nothing (and gives a default value).
    R operator()(Args... args) const {
        if (mInvoke == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return mInvoke(*this, std::forward<Args>(args)...);
    }

    // Same target and same method (or function, or callable).
    bool operator==(const Delegate& other) const {
        if (mIdentity != other.mIdentity)
            return false;
        if (mKind == nullptr || other.mKind == nullptr)
            return mKind == other.mKind;
        return *mKind == *other.mKind && std::memcmp(mMethod, other.mMethod, kMethodBytes) == 0;
    }

    // The target's identity (most-derived address or token); null for free functions and
    // for callables of their own.
    const void* Target() const {
        return mCallable && mIdentity == mCallable.get() ? nullptr : mIdentity;
    }
    bool HasTargetObject() const { return mLife != nullptr; }
    // True once the engine object this delegate calls has been destroyed.
    bool IsTargetDestroyed() const { return mLife != nullptr && !mLife->alive; }
    // Instance id of the target engine object, taken when the delegate was made; 0 for none.
    int TargetInstanceId() const { return mTargetId; }

  private:
    using Thunk = R (*)(const Delegate&, Args...);
    // Large enough for a pointer to a member function (pointer plus this-adjustment).
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);

    template <class U, class M, class T>
    void BindMethod(T* target, U* object, M method) {
        static_assert(sizeof(M) <= kMethodBytes);
        if (target == nullptr || method == nullptr) {
            tw::Log::Error("Delegate: a method needs a target object; left empty");
            return;
        }
        BindTarget(target);
        mObject = const_cast<std::remove_const_t<U>*>(object);
        mKind = &typeid(M);
        StoreMethod(method);
        mInvoke = &CallMethod<U, M>;
    }

    template <class T>
    void BindTarget(T* target) {
        using Bare = std::remove_cv_t<T>;
        if constexpr (std::is_polymorphic_v<Bare>) {
            mIdentity = dynamic_cast<const void*>(target);
            if (const tw::Object* o = dynamic_cast<const tw::Object*>(target)) {
                mLife = o->LifeBlock();
                mTargetId = o->GetInstanceID();
            }
        } else {
            mIdentity = target;
        }
    }

    template <class M>
    void StoreMethod(M method) {
        std::memcpy(mMethod, &method, sizeof(M));
    }

    template <class F>
    void StoreCallable(F&& callable) {
        using Stored = std::decay_t<F>;
        mCallable = std::make_shared<Stored>(std::forward<F>(callable));
        mKind = &typeid(Stored);
        mInvoke = &CallCallable<Stored>;
    }

    template <class U, class M>
    static R CallMethod(const Delegate& d, Args... args) {
        M method;
        std::memcpy(&method, d.mMethod, sizeof(M));
        return (static_cast<U*>(d.mObject)->*method)(std::forward<Args>(args)...);
    }
    static R CallFunction(const Delegate& d, Args... args) {
        Function function;
        std::memcpy(&function, d.mMethod, sizeof(Function));
        return function(std::forward<Args>(args)...);
    }
    template <class F>
    static R CallCallable(const Delegate& d, Args... args) {
        return (*static_cast<F*>(d.mCallable.get()))(std::forward<Args>(args)...);
    }

    Thunk mInvoke = nullptr;
    void* mObject = nullptr;
    alignas(void*) unsigned char mMethod[kMethodBytes] = {};
    const void* mIdentity = nullptr;
    const std::type_info* mKind = nullptr;
    std::shared_ptr<void> mCallable;
    std::shared_ptr<tw::detail::Life> mLife;
    int mTargetId = 0;
};

}  // namespace Skerrow
