/*
 * Turns C++ classes and enumerations into entries of the type registry through chained calls. Make
 * looks the C++ type up by its typeid and either wraps the entry found there or adds a fresh one;
 * the later calls change an entry only when their builder made it, so a second registration adds
 * nothing. Member calls wrap a pointer or a pair of functions in lambdas that take untyped object
 * addresses, and Codec<M> supplies the conversions inside them. Order matters for MemberAttr,
 * which works on the member added just before it.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/BinaryType.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace tw {

namespace detail {
// Names the class a member's value is about, with its container or handle removed:
// std::vector<std::shared_ptr<Foo>> gives Foo, and a type with no wrapper gives itself.
template <class M>
struct ElementOf {
    using type = M;
};
// Lists unwrap again through ElementOf, so nested lists are followed to the end. The three forms
// below stop after one step: std::optional<std::vector<int>> gives std::vector<int>.
template <class E>
struct ElementOf<std::vector<E>> {
    using type = typename ElementOf<E>::type;
};
template <class E>
struct ElementOf<std::shared_ptr<E>> {
    using type = E;
};
template <class E>
struct ElementOf<std::optional<E>> {
    using type = E;
};
template <class E>
struct ElementOf<Ref<E>> {
    using type = E;
};

// Argument conversion for reflected constructors: a parameter accepts a value of its
// class, a subclass or an implementing class.
template <class P>
struct ArgOf {
    using Bare = std::remove_cvref_t<P>;
    // The class recorded for a parameter in ConstructorInfo::Params: const Foo* and
    // std::shared_ptr<Foo> both give the entry of Foo.
    static const TypeInfo* Type() {
        if constexpr (std::is_pointer_v<Bare>) {
            return TypeOf<std::remove_cv_t<std::remove_pointer_t<Bare>>>();
        } else {
            return TypeOf<typename ElementOf<Bare>::type>();
        }
    }
    // Turns one argument into the parameter's type without reporting a mismatch. A raw pointer
    // comes back null when the object is of another class, and it owns nothing, so the object must
    // be kept alive by its holder.
    static Bare Convert(const Value& v) {
        if constexpr (std::is_pointer_v<Bare>) {
            using E = std::remove_cv_t<std::remove_pointer_t<Bare>>;
            // A pointer parameter may be given a reflected instance or an engine object. The
            // instance is tried first, and once there is one its cast decides the result, even if
            // that is null.
            if (auto inst = v.AsInstance())
                return dynamic_cast<E*>(inst.get());
            return dynamic_cast<E*>(v.AsObject().Get());
        } else {
            // When FromValue refuses a number, text or list, the parameter keeps this
            // value-initialised start and the constructor runs with it.
            Bare out{};
            Codec<Bare>::FromValue(v, out);
            return out;
        }
    }
};
}  // namespace detail

// Describes one class to the registry: its name, base, interfaces, attributes, public
// constructors and members. Registering the same class twice returns the first entry.
template <class T>
class ClassBuilder {
  public:
    // The typeid is the key, not the name: a second call with another fullName gets the first
    // entry and its name stays as it was.
    static ClassBuilder Make(std::string fullName) {
        TypeRegistry& reg = TypeRegistry::Get();
        if (TypeInfo* existing = reg.FindMutable(typeid(T)))
            return ClassBuilder(existing, false);
        // The category also decides which hooks are filled in below: reflected classes are made
        // and cast through Reflected, plain records through untyped pointers.
        TypeCategory cat = detail::kIsReflected<T> ? TypeCategory::Class : TypeCategory::Record;
        auto info = std::make_unique<TypeInfo>(std::move(fullName), typeid(T), cat);
        TypeInfo* raw = reg.Add(std::move(info));
        TypeSlot<T>::info = raw;
        if constexpr (detail::kIsReflected<T>) {
            // Going down from Reflected needs the dynamic_cast, which yields the address of the T
            // part, or null when the object is not a T.
            raw->mFromReflected = [](Reflected* r) -> void* { return dynamic_cast<T*>(r); };
            // The untyped pointer must be the address of a T. Casting through T* lets the compiler
            // shift it to the Reflected part, which need not start at the same address.
            raw->mToReflected = [](void* p) -> Reflected* { return static_cast<T*>(p); };
            // A class that is abstract or has no default constructor gets neither factory, so code
            // that creates objects by class has to test for them.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                // The caller owns this raw object, while the shared factory below hands out an
                // object that is already counted.
                raw->mNew = []() -> Reflected* { return new T(); };
                raw->mNewShared = []() -> std::shared_ptr<Reflected> {
                    return std::make_shared<T>();
                };
            }
        } else {
            if constexpr (std::is_default_constructible_v<T>) {
                // The shared_ptr<void> remembers how to destroy a T, so the holder needs no
                // knowledge of the class.
                raw->mNewRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
            }
            if constexpr (std::is_copy_assignable_v<T>) {
                // Plain C++ assignment: shared pointers inside the record are shared afterwards,
                // not cloned. Both addresses must be those of live T objects.
                raw->mAssignRecord = [](const void* s, void* d) {
                    *static_cast<T*>(d) = *static_cast<const T*>(s);
                };
            }
        }
        // Catches classes that C++ itself calls abstract; Abstract() adds the mark to classes that
        // could be instantiated.
        if constexpr (std::is_abstract_v<T>)
            raw->mAbstract = true;
        return ClassBuilder(raw, true);
    }

    // Whether this call registered the class (false: it was there already).
    bool IsNew() const { return mNew; }
    TypeInfo* Info() const { return mInfo; }

    template <class B>
    ClassBuilder& Base() {
        if (!mNew)
            return *this;
        static_assert(std::is_base_of_v<B, T>);
        mInfo->mBase = TypeOf<B>();
        // The way through T* is what makes this correct: with several bases, B may lie at an
        // offset inside T, and a direct cast from void* to B* would skip that shift.
        mInfo->mUpcast = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }
    template <class I>
    ClassBuilder& Implements() {
        if (!mNew)
            return *this;
        static_assert(std::is_base_of_v<I, T>);
        // An interface for which TypeOf has no entry is left out of the list instead of being
        // stored as null.
        if (const TypeInfo* i = TypeOf<I>())
            mInfo->mInterfaces.push_back(i);
        return *this;
    }
    // Sets the mark alone; factories that Make installed stay in place.
    ClassBuilder& Abstract() {
        if (mNew)
            mInfo->mAbstract = true;
        return *this;
    }
    // Overrides the category Make chose and drops both factories, so an interface with a default
    // constructor is still not created by class.
    ClassBuilder& Interface() {
        if (mNew) {
            mInfo->mCategory = TypeCategory::Interface;
            mInfo->mNew = nullptr;
            mInfo->mNewShared = nullptr;
        }
        return *this;
    }
    ClassBuilder& GenericForm() {
        if (mNew)
            mInfo->mGenericForm = true;
        return *this;
    }
    ClassBuilder& Attr(std::shared_ptr<Attribute> a) {
        if (mNew)
            mInfo->mAttributes.push_back(std::move(a));
        return *this;
    }
    // The attribute object is built before the other overload tests mNew, so its constructor runs
    // even on a repeated registration and the result is then dropped.
    template <class A, class... Args>
    ClassBuilder& Attr(Args&&... args) {
        return Attr(std::make_shared<A>(std::forward<Args>(args)...));
    }

    // A public constructor taking these parameter types.
    template <class... P>
    ClassBuilder& Ctor() {
        if (!mNew)
            return *this;
        // Invoke returns the new object as a std::shared_ptr<Reflected>, which a plain record
        // cannot become.
        static_assert(detail::kIsReflected<T>, "constructors are registered for reflected classes");
        ConstructorInfo c;
        // The pack expands in declaration order, so Params[i] describes args[i]; an empty pack
        // gives an empty list.
        c.Params = {detail::ArgOf<P>::Type()...};
        // The index sequence pairs each parameter type with its position: Ctor<int, Foo*> converts
        // args[0] to int and args[1] to Foo*.
        c.Invoke = [](const std::vector<Value>& args) -> std::shared_ptr<Reflected> {
            return Invoke<P...>(args, std::index_sequence_for<P...>{});
        };
        mInfo->mConstructors.push_back(std::move(c));
        return *this;
    }

    // An instance field. Public fields are saved unless kNonSerialized; non-public ones
    // only with kSerializeField.
    template <class M>
    ClassBuilder& Field(std::string name, M T::*ptr, uint32_t flags = kPublic,
                        std::vector<std::shared_ptr<Attribute>> attrs = {}) {
        if (!mNew)
            return *this;
        MemberInfo m = NewMember<M>(std::move(name), MemberKind::Field, false, flags);
        m.IsPolymorphic = (flags & kPolymorphic) != 0;
        m.Attributes = std::move(attrs);
        // Decided apart from the opaque test below, so an opaque type that the binary layer
        // supports can still be reached by address.
        if constexpr (kBinarySupported<M>) {
            m.Address = [ptr](void* o) -> void* { return &(static_cast<T*>(o)->*ptr); };
        }
        // Opaque types have no codec, so the field is listed by name but reads as an empty Value
        // and gets no Set and no JSON functions.
        if constexpr (detail::kIsOpaque<M>) {
            m.Get = [](const void*) { return Value(); };
        } else {
            // With kPublic alone the field is saved, and with kPublic | kNonSerialized it is not.
            // With no flags it is not saved, and with kSerializeField alone it is. Each flag
            // counts for one visibility only.
            bool saved =
                m.IsPublic ? (flags & kNonSerialized) == 0 : (flags & kSerializeField) != 0;
            m.IsSerialized = saved;
            // The object address must be that of the T part itself; for an object known by a
            // derived class, mUpcast gives that address.
            m.Get = [ptr](const void* o) {
                return Codec<M>::ToValue(static_cast<const T*>(o)->*ptr);
            };
            // kReadOnly removes Set alone; a read-only field that is saved still gets Read and is
            // filled when JSON is loaded.
            if ((flags & kReadOnly) == 0) {
                m.Set = [ptr](void* o, const Value& v) {
                    return Codec<M>::FromValue(v, static_cast<T*>(o)->*ptr);
                };
            }
            // Unsaved fields get none of these five functions, Copy included, so code that walks
            // the members must test IsSerialized or the function first.
            if (saved) {
                m.Write = [ptr](const void* o, JsonWriter& w, const JsonWriteContext& c) {
                    Codec<M>::Write(static_cast<const T*>(o)->*ptr, w, c);
                };
                m.Check = [](const JsonValue& j, JsonReadContext& c) {
                    return Codec<M>::Check(j, c);
                };
                // Check judges the text against a new value, this one against the value the object
                // holds now, which matters for records and held objects that are read in place.
                m.CheckInto = [ptr](const void* o, const JsonValue& j, JsonReadContext& c) {
                    return detail::CheckInto(static_cast<const T*>(o)->*ptr, j, c);
                };
                m.Read = [ptr](void* o, const JsonValue& j, JsonReadContext& c) {
                    Codec<M>::Read(static_cast<T*>(o)->*ptr, j, c);
                };
                m.Copy = [ptr](const void* s, void* d, const CopyContext& c) {
                    Codec<M>::Copy(static_cast<const T*>(s)->*ptr, static_cast<T*>(d)->*ptr, c);
                };
            }
        }
        mInfo->mMembers.push_back(std::move(m));
        return *this;
    }

    // Same shape as Field, but the lambdas ignore the object argument and use the captured
    // address, so the variable must outlive the entry. No JSON functions are set.
    template <class M>
    ClassBuilder& StaticField(std::string name, M* ptr, uint32_t flags = kPublic) {
        if (!mNew)
            return *this;
        MemberInfo m = NewMember<M>(std::move(name), MemberKind::Field, true, flags);
        if constexpr (detail::kIsOpaque<M>) {
            m.Get = [](const void*) { return Value(); };
        } else {
            m.Get = [ptr](const void*) { return Codec<M>::ToValue(*ptr); };
            if ((flags & kReadOnly) == 0) {
                m.Set = [ptr](void*, const Value& v) { return Codec<M>::FromValue(v, *ptr); };
            }
        }
        if constexpr (kBinarySupported<M>) {
            m.Address = [ptr](void*) -> void* { return ptr; };
        }
        mInfo->mMembers.push_back(std::move(m));
        return *this;
    }

    // A property read (and optionally written) through functions; never saved.
    template <class M>
    ClassBuilder& Property(std::string name, std::function<M(const T&)> get,
                           std::function<void(T&, const M&)> set = nullptr,
                           uint32_t flags = kPublic) {
        if (!mNew)
            return *this;
        MemberInfo m = NewMember<M>(std::move(name), MemberKind::Property, false, flags);
        if constexpr (detail::kIsOpaque<M>) {
            m.Get = [](const void*) { return Value(); };
        } else {
            m.Get = [get](const void* o) {
                return Codec<M>::ToValue(get(*static_cast<const T*>(o)));
            };
            // Without a setter Set stays empty, which is what marks the property as read-only to
            // callers.
            if (set) {
                m.Set = [set](void* o, const Value& v) {
                    // Converting into a temporary first means the setter runs only after a
                    // successful conversion; this needs M to be default-constructible.
                    M tmp{};
                    if (!Codec<M>::FromValue(v, tmp))
                        return false;
                    set(*static_cast<T*>(o), tmp);
                    return true;
                };
            }
        }
        if constexpr (kBinarySupported<M>) {
            // Assigns into out instead of constructing there, so out must already hold a live M.
            m.BinGet = [get](const void* o, void* out) {
                *static_cast<M*>(out) = get(*static_cast<const T*>(o));
            };
            if (set) {
                m.BinSet = [set](void* o, void* in) {
                    set(*static_cast<T*>(o), *static_cast<const M*>(in));
                };
            }
        }
        mInfo->mMembers.push_back(std::move(m));
        return *this;
    }

    // Property without an object: both functions are called with no instance, and the object
    // argument of the stored lambdas is ignored.
    template <class M>
    ClassBuilder& StaticProperty(std::string name, std::function<M()> get,
                                 std::function<void(const M&)> set = nullptr,
                                 uint32_t flags = kPublic) {
        if (!mNew)
            return *this;
        MemberInfo m = NewMember<M>(std::move(name), MemberKind::Property, true, flags);
        if constexpr (detail::kIsOpaque<M>) {
            m.Get = [](const void*) { return Value(); };
        } else {
            m.Get = [get](const void*) { return Codec<M>::ToValue(get()); };
            if (set) {
                // As in Property, a value that does not convert returns false before the setter is
                // called.
                m.Set = [set](void*, const Value& v) {
                    M tmp{};
                    if (!Codec<M>::FromValue(v, tmp))
                        return false;
                    set(tmp);
                    return true;
                };
            }
        }
        if constexpr (kBinarySupported<M>) {
            m.BinGet = [get](const void*, void* out) { *static_cast<M*>(out) = get(); };
            if (set) {
                m.BinSet = [set](void*, void* in) { set(*static_cast<const M*>(in)); };
            }
        }
        mInfo->mMembers.push_back(std::move(m));
        return *this;
    }

    // Adds an attribute to the member registered last.
    ClassBuilder& MemberAttr(std::shared_ptr<Attribute> a) {
        // Without a member yet, or on a repeated registration, the attribute is dropped.
        if (mNew && !mInfo->mMembers.empty())
            mInfo->mMembers.back().Attributes.push_back(std::move(a));
        return *this;
    }
    template <class A, class... Args>
    ClassBuilder& MemberAttr(Args&&... args) {
        return MemberAttr(std::make_shared<A>(std::forward<Args>(args)...));
    }

  private:
    ClassBuilder(TypeInfo* info, bool isNew) : mInfo(info), mNew(isNew) {}

    // What every member of this class starts with: name, kind, visibility and the kind
    // and class of its value.
    template <class M>
    MemberInfo NewMember(std::string name, MemberKind kind, bool isStatic, uint32_t flags) const {
        MemberInfo m;
        m.Name = std::move(name);
        m.Kind = kind;
        m.IsStatic = isStatic;
        m.IsPublic = (flags & kPublic) != 0;
        m.IsConstant = (flags & kConstant) != 0;
        m.DeclaringType = mInfo;
        // Filled before the opaque split, so binary support does not depend on there being a
        // codec.
        if constexpr (kBinarySupported<M>)
            m.Binary = BinaryTypeOf<M>();
        // DataType is left as MemberInfo starts it, since there is no codec to name the value's
        // kind.
        if constexpr (detail::kIsOpaque<M>) {
            m.DataKind = ValueKind::Other;
        } else {
            m.DataKind = Codec<M>::kKind;
            // For std::vector<std::shared_ptr<Foo>> the kind is List and the class is that of Foo,
            // so the kind describes the outer shape and the class the innermost element.
            m.DataType = TypeOf<typename detail::ElementOf<M>::type>();
        }
        return m;
    }

    // args must hold at least one value per parameter type, as the positions are used without a
    // count test.
    template <class... P, size_t... I>
    static std::shared_ptr<Reflected> Invoke(const std::vector<Value>& args,
                                             std::index_sequence<I...>) {
        // Tested at compile time so that Ctor can describe a constructor of an abstract class;
        // calling such an entry gives null.
        if constexpr (std::is_constructible_v<T, P...> && !std::is_abstract_v<T>) {
            return std::make_shared<T>(detail::ArgOf<P>::Convert(args[I])...);
        } else {
            return nullptr;
        }
    }

    // Borrowed: the registry owns the entry, so copying or dropping a builder does not affect it.
    TypeInfo* mInfo;
    // False turns the chained calls into no-ops, which keeps repeated registration from adding
    // members twice.
    bool mNew;
};

// Start of a registration chain, as in Class<Foo>("Foo").Field("size", &Foo::size).
template <class T>
ClassBuilder<T> Class(std::string fullName) {
    return ClassBuilder<T>::Make(std::move(fullName));
}

// Registers an enumeration with its named values.
template <class E>
class EnumBuilder {
  public:
    static EnumBuilder Make(std::string fullName) {
        TypeRegistry& reg = TypeRegistry::Get();
        if (TypeInfo* existing = reg.FindMutable(typeid(E)))
            return EnumBuilder(existing, false);
        auto info = std::make_unique<TypeInfo>(std::move(fullName), typeid(E), TypeCategory::Enum);
        TypeInfo* raw = reg.Add(std::move(info));
        TypeSlot<E>::info = raw;
        // Width in bytes together with the sign describes how the number is stored: an enum over
        // uint8_t gives 1 and false.
        raw->mEnumWidth = sizeof(std::underlying_type_t<E>);
        raw->mEnumSigned = std::is_signed_v<std::underlying_type_t<E>>;
        return EnumBuilder(raw, true);
    }
    // Names keep the order of the calls, and two names for one number are both kept. Values pass
    // through the underlying type into 64 signed bits, so 200 in a uint8_t stays 200 while the
    // largest uint64_t is stored as -1.
    EnumBuilder& Value(std::string name, E v) {
        if (mNew) {
            mInfo->mEnumValues.emplace_back(
                std::move(name), static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(v)));
        }
        return *this;
    }

  private:
    EnumBuilder(TypeInfo* info, bool isNew) : mInfo(info), mNew(isNew) {}
    TypeInfo* mInfo;
    bool mNew;
};

template <class E>
EnumBuilder<E> Enum(std::string fullName) {
    return EnumBuilder<E>::Make(std::move(fullName));
}

}  // namespace tw
