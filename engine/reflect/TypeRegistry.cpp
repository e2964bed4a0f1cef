/*
 * Keeps the table of run-time class descriptions and answers lookups by full name or by C++ type.
 * The first Get() fills it in two steps: the constructor adds the value classes and the root
 * class, then builders add classes based on that root. Add() takes ownership of each description,
 * so the plain pointers handed out last as long as the registry. ResolveSubclass() adds the checks
 * that names coming from data need.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"

namespace tw {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    // Classes described through builders, which reach the registry through Get() again.
    static bool builtins = false;
    // The flag is set before the builders run: their inner call of Get() must find it true, or it
    // would start the same registrations again without end. The constructor cannot do this work,
    // since re-entering the initialisation of a function's static object is undefined.
    if (!builtins) {
        builtins = true;
        ClassBuilder<Object>::Make("Engine.Object").Base<Reflected>().Abstract();
        ClassBuilder<Attribute>::Make("System.Attribute").Base<Reflected>().Abstract();
    }
    return registry;
}

TypeRegistry::TypeRegistry() {
    // Value classes that constructor arguments and members can have.
    auto prim = [this](std::string name, std::type_index t) {
        auto info = std::make_unique<TypeInfo>(std::move(name), t, TypeCategory::Primitive);
        return Add(std::move(info));
    };
    TypeSlot<bool>::info = prim("System.Boolean", typeid(bool));
    TypeSlot<int32_t>::info = prim("System.Int32", typeid(int32_t));
    TypeSlot<uint32_t>::info = prim("System.UInt32", typeid(uint32_t));
    TypeSlot<int64_t>::info = prim("System.Int64", typeid(int64_t));
    TypeSlot<uint64_t>::info = prim("System.UInt64", typeid(uint64_t));
    TypeSlot<float>::info = prim("System.Single", typeid(float));
    TypeSlot<double>::info = prim("System.Double", typeid(double));
    TypeSlot<std::string>::info = prim("System.String", typeid(std::string));
    TypeSlot<Vector2>::info = prim("Engine.Vector2", typeid(Vector2));
    TypeSlot<Vector3>::info = prim("Engine.Vector3", typeid(Vector3));
    TypeSlot<Vector4>::info = prim("Engine.Vector4", typeid(Vector4));
    TypeSlot<Quaternion>::info = prim("Engine.Quaternion", typeid(Quaternion));
    TypeSlot<Color>::info = prim("Engine.Color", typeid(Color));
    TypeSlot<Rect>::info = prim("Engine.Rect", typeid(Rect));
    TypeSlot<Reflected>::info =
        Add(std::make_unique<TypeInfo>("System.Object", typeid(Reflected), TypeCategory::Class));
    TypeSlot<Reflected>::info->mAbstract = true;
    // The root needs no change of address in either direction. The pointer must be a Reflected*
    // when it turns into void*, because the cast back is only defined for that same type.
    TypeSlot<Reflected>::info->mFromReflected = [](Reflected* r) -> void* { return r; };
    TypeSlot<Reflected>::info->mToReflected = [](void* p) { return static_cast<Reflected*>(p); };
}

TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    TypeInfo* raw = info.get();
    if (auto it = mByName.find(raw->FullName()); it != mByName.end()) {
        // Two classes under one name would make saves name the wrong class.
        Log::Error(
            Format("Two classes are registered as {0}; the first keeps the name", raw->FullName()));
    } else {
        mByName[raw->FullName()] = raw;
    }
    // A class whose name was taken still gets here: it is owned, listed and found by C++ type,
    // only not by name. For a C++ type added twice, the later description wins.
    mByCpp[raw->CppType()] = raw;
    mOrder.push_back(raw);
    mOwned.push_back(std::move(info));
    return raw;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index cppType) {
    auto it = mByCpp.find(cppType);
    return it == mByCpp.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) const {
    auto it = mByName.find(std::string(fullName));
    return it == mByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    auto it = mByCpp.find(cppType);
    return it == mByCpp.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::ResolveSubclass(std::string_view fullName, const TypeInfo* base,
                                              std::string_view where) const {
    const TypeInfo* t = FindByFullName(fullName);
    std::string place = where.empty() ? std::string() : Format(" ({0})", where);
    if (!t) {
        Log::Error(Format("Unknown class \"{0}\"{1}", fullName, place));
        return nullptr;
    }
    // A null base skips this test and lets a class of any family through.
    if (base && !t->IsAssignableTo(base)) {
        Log::Error(Format("Class \"{0}\" is not a {1}{2}", fullName,
                          base ? base->FullName() : std::string("?"), place));
        return nullptr;
    }
    // Tested last, so a class of the wrong family is reported as such even when it is also
    // abstract.
    if (t->IsAbstract() || t->IsGenericForm() || !t->CanCreate()) {
        Log::Error(Format("Class \"{0}\" cannot be created{1}", fullName, place));
        return nullptr;
    }
    return t;
}

const TypeInfo* TypeOfObject(const Reflected& r) {
    // The lookup uses the class of the whole object, so an unregistered class gives null even when
    // its base is registered.
    return TypeRegistry::Get().Find(typeid(r));
}

}  // namespace tw
