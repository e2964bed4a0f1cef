/*
 * Saves, checks, loads and copies objects through their registered fields: each walk goes over
 * SerializedFields, finds the part of the object that declares the member and calls that member's
 * own function on it. The polymorphic functions first settle the concrete class, saved under a
 * "$type" key; checking, reading and cloning then use the plain walks. JsonReadContext carries the
 * current path and the first error through the nested calls.
 */
#include <string>

#include "engine/core/Format.h"
#include "engine/reflect/Codec.h"

namespace tw::detail {

namespace {
constexpr const char* kTypeMember = "$type";

// The pointer to `declaring` inside an object whose registered class is `type`.
const void* Part(const void* obj, const TypeInfo& type, const TypeInfo* declaring) {
    return type.CastTo(obj, declaring);
}
}  // namespace

const TypeInfo* RequireType(const TypeInfo* t, const char* cppName) {
    if (!t) {
        // A class used as a saved field must be registered; this is a programming error.
        Log::Error(Format("Field of unregistered class {0}", cppName));
    }
    // An unregistered class is only logged, so the caller still receives the null.
    return t;
}

void WriteFields(const void* obj, const TypeInfo& type, JsonWriter& w, const JsonWriteContext& c) {
    w.BeginObject();
    for (const MemberInfo* m : type.SerializedFields()) {
        w.Key(m->Name);
        m->Write(Part(obj, type, m->DeclaringType), w, c);
    }
    w.EndObject();
}

bool CheckFields(const void* obj, const TypeInfo& type, const JsonValue& j, JsonReadContext& c) {
    if (!j.IsObject())
        return c.Fail("expected an object");
    // The walk follows the registered members, not the text, so names in the text that match no
    // member, "$type" among them, are ignored.
    for (const MemberInfo* m : type.SerializedFields()) {
        const JsonValue* v = j.Find(m->Name);
        // A member the text leaves out passes, and ReadFields leaves it as it was.
        if (!v)
            continue;
        c.path.push_back(m->Name);
        // With an object at hand the check goes into its member, since objects held there are read
        // in place; without one it asks whether a new value could be read.
        bool ok = obj ? m->CheckInto(Part(obj, type, m->DeclaringType), *v, c) : m->Check(*v, c);
        // Popped before the result is tested, so the path is balanced on failure too. The error
        // text already holds the path as it stood inside the member.
        c.path.pop_back();
        if (!ok)
            return false;
    }
    return true;
}

// Returns no result: a value that is not an object leaves obj unchanged and sets no error, whereas
// CheckFields reports it.
void ReadFields(void* obj, const TypeInfo& type, const JsonValue& j, JsonReadContext& c) {
    if (!j.IsObject())
        return;
    for (const MemberInfo* m : type.SerializedFields()) {
        const JsonValue* v = j.Find(m->Name);
        if (!v)
            continue;
        c.path.push_back(m->Name);
        m->Read(const_cast<void*>(Part(obj, type, m->DeclaringType)), *v, c);
        c.path.pop_back();
    }
}

// Both pointers must be to the same class `type`, as each member's declaring part is looked up in
// src and dst alike. Members that are not serialised keep what dst had.
void CopyFields(const void* src, void* dst, const TypeInfo& type, const CopyContext& c) {
    for (const MemberInfo* m : type.SerializedFields()) {
        m->Copy(Part(src, type, m->DeclaringType),
                const_cast<void*>(Part(dst, type, m->DeclaringType)), c);
    }
}

void WritePolymorphic(const Reflected* obj, JsonWriter& w, const JsonWriteContext& c) {
    const TypeInfo* t = TypeOfObject(*obj);
    if (!t) {
        Log::Error(Format("Cannot save an object of unregistered class {0}", typeid(*obj).name()));
        // A null still goes out, because the writer may hold a key that is waiting for its value.
        w.Null();
        return;
    }
    // The field accessors need a pointer to the class itself, which can differ in address from its
    // Reflected part; Part then steps on to the declaring base.
    const void* p = t->FromReflected(const_cast<Reflected*>(obj));
    w.BeginObject();
    w.Key(kTypeMember);
    w.String(t->FullName());
    for (const MemberInfo* m : t->SerializedFields()) {
        w.Key(m->Name);
        m->Write(Part(p, *t, m->DeclaringType), w, c);
    }
    w.EndObject();
}

namespace {
// The class an object member names, or null (with an error) when it names none that fits.
const TypeInfo* NamedClass(const JsonValue& j, const TypeInfo* base, JsonReadContext& c) {
    const JsonValue* name = j.Find(kTypeMember);
    if (!name) {
        if (base && !base->IsAbstract() && base->CanCreate())
            return base;
        Log::Error(Format("Missing class name for a {0} value at {1}",
                          base ? base->FullName() : "?", c.PathText()));
        return nullptr;
    }
    if (!name->IsString())
        return nullptr;
    std::string where = c.PathText();
    return TypeRegistry::Get().ResolveSubclass(name->GetString(), base, where);
}
}  // namespace

bool CheckPolymorphic(const Reflected* current, const JsonValue& j, const TypeInfo* base,
                      JsonReadContext& c) {
    if (!j.IsObject())
        return c.Fail("expected an object");
    const JsonValue* name = j.Find(kTypeMember);
    if (name && !name->IsString())
        return c.Fail("expected a class name");
    const TypeInfo* held = current ? TypeOfObject(*current) : nullptr;
    // An unknown class is not a failure of the whole text: that value reads as absent.
    const TypeInfo* t = nullptr;
    // The class comes from the name in the text, else from the object held now, else from the
    // declared base if it can be created. A named class that does not fit the base is treated like
    // an unknown one.
    if (name) {
        t = TypeRegistry::Get().FindByFullName(name->GetString());
        if (t && !t->IsAssignableTo(base))
            t = nullptr;
    } else if (held) {
        t = held;
    } else if (base && base->CanCreate()) {
        t = base;
    }
    if (!t)
        return true;
    // ReadPolymorphic keeps an object whose class matches, so its present contents decide what is
    // checked.
    if (t == held)
        return CheckFields(t->FromReflected(const_cast<Reflected*>(current)), *t, j, c);
    // A new object starts from its class defaults, and the objects they hold are read in
    // place: the check looks at such an object.
    std::unique_ptr<Reflected> fresh(t->SavedFieldsHoldObjects() ? t->New() : nullptr);
    return CheckFields(fresh ? t->FromReflected(fresh.get()) : nullptr, *t, j, c);
}

std::shared_ptr<Reflected> ReadPolymorphic(std::shared_ptr<Reflected> current, const JsonValue& j,
                                           const TypeInfo* base, JsonReadContext& c) {
    const TypeInfo* held = current ? TypeOfObject(*current) : nullptr;
    // Text without a class name keeps the class already held, even when that is more derived than
    // base. NamedClass is asked only when there is a name or no registered object.
    const TypeInfo* t = held && !j.Find(kTypeMember) ? held : NamedClass(j, base, c);
    if (!t)
        return nullptr;
    if (t == held) {
        ReadFields(t->FromReflected(current.get()), *t, j, c);
        return current;
    }
    // A change of class starts from a new default object, so fields missing from the text get the
    // class defaults and nothing carries over from current.
    std::shared_ptr<Reflected> obj(t->New());
    if (!obj)
        return nullptr;
    ReadFields(t->FromReflected(obj.get()), *t, j, c);
    return obj;
}

// src must not be null. The copy is a default object of the same concrete class with the
// serialised fields copied over it; other fields keep their defaults.
std::shared_ptr<Reflected> ClonePolymorphic(const Reflected* src, const CopyContext& c) {
    const TypeInfo* t = TypeOfObject(*src);
    if (!t) {
        Log::Error(Format("Cannot copy an object of unregistered class {0}", typeid(*src).name()));
        return nullptr;
    }
    std::shared_ptr<Reflected> obj(t->New());
    if (!obj)
        return nullptr;
    CopyFields(t->FromReflected(const_cast<Reflected*>(src)), t->FromReflected(obj.get()), *t, c);
    return obj;
}

}  // namespace tw::detail
