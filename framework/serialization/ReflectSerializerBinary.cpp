/*
 * Writes and reads reflected objects and values as bytes, driven by their type descriptions. The
 * public calls set up a Context with the writer or the reader and then recurse: value functions
 * dispatch on the kind, class functions walk the members from PlanOf, and list and dictionary
 * functions put a count before the elements. Member names are not stored, so both sides must see
 * the same members in the same order. The flag byte before a list, dictionary, record or object is
 * true when the value is missing. Errors are thrown, and a target being read may then be partly
 * filled.
 */
#include "framework/serialization/ReflectSerializerBinary.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/reflect/BinaryBox.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/serialization/SBDynamicAttribute.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/SerializerBinaryUtility.h"

namespace Skerrow {

namespace {

// QualifiedName appends this and ResolveName strips it, so the two must agree; changing it would
// leave names in existing data unmatched.
constexpr std::string_view kAssemblySuffix = ", Tidewend";

// One member in serialization order. A dynamic member has a type name in front of its value.
struct MemberPlan {
    const tw::MemberInfo* member;
    bool dynamic;
};

// The member list with each member's dynamic flag, made once per class.
const std::vector<MemberPlan>& PlanOf(const tw::TypeInfo* rType) {
    // Plans never move once made, so each thread keeps the last one it used.
    thread_local const tw::TypeInfo* lastType = nullptr;
    thread_local const std::vector<MemberPlan>* lastPlan = nullptr;
    // The repeat case, such as the elements of a list of one class, skips the lock below.
    if (rType == lastType)
        return *lastPlan;
    static std::mutex mutex;
    // Entries are neither erased nor rebuilt, which is what lets a thread use its lastPlan without
    // the lock.
    static std::unordered_map<const tw::TypeInfo*, std::unique_ptr<std::vector<MemberPlan>>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[rType];
    if (!slot) {
        slot = std::make_unique<std::vector<MemberPlan>>();
        // The order returned here is the byte layout of the class: adding, removing or reordering
        // a member changes how existing data is read.
        for (const tw::MemberInfo* m : SerializerBinaryUtility::SearchSerializeMember(rType, true))
            slot->push_back({m, m->GetAttribute<SBDynamicAttribute>() != nullptr});
    }
    lastType = rType;
    lastPlan = slot.get();
    return *slot;
}

// Fewest bytes one value of the kind takes; 0 for date-time.
size_t MinBytes(const tw::BinaryType& t) {
    // Used to bound a stored count before memory is set aside for it. The default of 1 covers the
    // missing flag of lists, dictionaries, records and objects, the flag of a string, and one-byte
    // values; a char takes one to three bytes.
    switch (t.Kind) {
        case tw::BinaryKind::Int16:
        case tw::BinaryKind::UInt16:
            return 2;
        case tw::BinaryKind::Int32:
        case tw::BinaryKind::UInt32:
        case tw::BinaryKind::Float:
            return 4;
        case tw::BinaryKind::Int64:
        case tw::BinaryKind::UInt64:
        case tw::BinaryKind::Double:
            return 8;
        case tw::BinaryKind::Decimal:
            return 16;
        case tw::BinaryKind::DateTime:
            return 0;
        case tw::BinaryKind::Enum:
            return t.Width;
        default:
            return 1;
    }
}

// Kinds whose elements are their little-endian bytes in memory, copied in bulk.
bool IsBulk(const tw::BinaryType& t) {
    // On a big-endian machine the memory order differs from the stream, so elements go one by one
    // through WritePrimitive and ReadPrimitive.
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        switch (t.Kind) {
            case tw::BinaryKind::Int8:
            case tw::BinaryKind::UInt8:
            case tw::BinaryKind::Int16:
            case tw::BinaryKind::UInt16:
            case tw::BinaryKind::Int32:
            case tw::BinaryKind::UInt32:
            case tw::BinaryKind::Int64:
            case tw::BinaryKind::UInt64:
            case tw::BinaryKind::Float:
            case tw::BinaryKind::Double:
            case tw::BinaryKind::Enum:
                return true;
            // Bool stays out because ReadBool turns a nonzero byte into true, and a char because
            // its length in the stream varies.
            default:
                return false;
        }
    }
}

void Reset(void* p, const tw::BinaryType& t) {
    // The value is rebuilt at the same address, so the caller's pointer to the slot stays usable
    // while the old contents are dropped.
    t.Destroy(p);
    t.Construct(p);
}

const tw::TypeInfo* ClassOf(const tw::BinaryType& t) {
    // A missing getter and a getter that returns null are treated alike, so callers may
    // dereference the result without a test.
    const tw::TypeInfo* c = t.Class ? t.Class() : nullptr;
    if (!c)
        throw SerializerBinaryException("binary: a class of kind '" + t.Name +
                                        "' is not registered");
    return c;
}

}  // namespace

// The state of one public call, handed down the recursion. One of writer and reader is set, depth
// counts the open class, list and dictionary bodies, and member is the one being handled, kept for
// the error texts.
struct ReflectSerializerBinary::Context {
    BinaryWriter* writer = nullptr;
    BinaryReader* reader = nullptr;
    int depth = 0;
    const tw::MemberInfo* member = nullptr;

    std::string Where() const {
        // Null until SerializeClass or DeserializeClass enters a first member.
        if (!member)
            return "the top-level value";
        std::string s = "member '";
        if (member->DeclaringType)
            s += member->DeclaringType->FullName() + ".";
        s += member->Name + "'";
        return s;
    }
    [[noreturn]] void WriteFail(const std::string& what) const {
        throw SerializerBinaryException("binary write, " + Where() + ": " + what);
    }
    [[noreturn]] void ReadFail(const std::string& what) const {
        BinaryReader::Fail(what + " (" + Where() + ")");
    }
    void Enter() {
        // Counts before testing, so kMaxDepth levels pass and the next one fails. On write this
        // ends a cycle of objects, which would otherwise recurse without end; on read it bounds
        // nesting that the bytes dictate. The messages spell the limit out, so they need changing
        // together with kMaxDepth.
        if (++depth > kMaxDepth) {
            if (reader)
                ReadFail("nesting deeper than 64");
            WriteFail("nesting deeper than 64");
        }
    }
};

namespace {
// Built right after Enter succeeds, it takes the increment back on return or throw, so depth
// measures nesting and siblings do not add up.
struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};
}  // namespace

std::string ReflectSerializerBinary::QualifiedName(const tw::TypeInfo* rType) {
    // A null class gives an empty name.
    return rType ? rType->FullName() + std::string(kAssemblySuffix) : std::string();
}

const tw::TypeInfo* ReflectSerializerBinary::ResolveName(std::string_view rName,
                                                         const tw::TypeInfo* rDeclared) {
    // A name without the suffix is accepted as it stands. The strict size test keeps a bare suffix
    // from being cut down to an empty name.
    if (rName.size() > kAssemblySuffix.size() && rName.ends_with(kAssemblySuffix))
        rName.remove_suffix(kAssemblySuffix.size());
    const tw::TypeInfo* t = tw::TypeRegistry::Get().FindByFullName(rName);
    if (!t || !rDeclared)
        return nullptr;
    // A record is read straight into the member's own storage, which has the size of the declared
    // class, so a derived or base class will not do.
    if (t->Category() == tw::TypeCategory::Record ||
        rDeclared->Category() == tw::TypeCategory::Record)
        return t == rDeclared ? t : nullptr;
    // For objects a subclass is accepted, provided it can be made. The name comes from the bytes,
    // so this test has to come before an object is created from it.
    if (t->IsAbstract() || t->IsGenericForm() || !t->CanCreate() || !t->IsAssignableTo(rDeclared))
        return nullptr;
    return t;
}

void ReflectSerializerBinary::Serialize(const tw::Reflected* rObject, BinaryWriter& rWriter) {
    if (!rObject)
        return;
    Context c;
    c.writer = &rWriter;
    const tw::TypeInfo* type = tw::TypeOfObject(*rObject);
    if (!type)
        c.WriteFail("the object's class is not registered");
    // The missing flag that Deserialize and DeserializeInto read first; false says that an object
    // follows.
    rWriter.WriteBool(false);
    SerializeClass(*type, type->FromReflected(const_cast<tw::Reflected*>(rObject)), c);
}

void ReflectSerializerBinary::Serialize(const void* rObject, const tw::BinaryType& rType,
                                        BinaryWriter& rWriter) {
    Context c;
    c.writer = &rWriter;
    SerializeValue(rObject, rType, c);
}

void ReflectSerializerBinary::Deserialize(void* rObject, const tw::BinaryType& rType,
                                          BinaryReader& rReader) {
    Context c;
    c.reader = &rReader;
    // In place: what rObject holds is reused. A list gets the new elements after its old ones, an
    // array that is long enough keeps its length, and a held object is filled rather than
    // replaced. Nested members and elements are read afresh.
    DeserializeValue(rObject, rType, true, c);
}

std::shared_ptr<tw::Reflected> ReflectSerializerBinary::Deserialize(
    std::shared_ptr<tw::Reflected> rObject, const tw::TypeInfo* rType, BinaryReader& rReader) {
    Context c;
    c.reader = &rReader;
    if (!rType)
        c.ReadFail("no class to read");
    // A true flag gives null even when the caller passed an object, which is left untouched.
    if (rReader.ReadBool())
        return nullptr;
    if (!rObject) {
        // An abstract class is not asked for an object, so without one from the caller it ends in
        // the failure below.
        if (!rType->IsAbstract())
            rObject = rType->NewShared();
        if (!rObject)
            c.ReadFail("cannot make an object of " + rType->FullName());
    }
    // A given object may be of an unrelated class; a null result means that rType's members cannot
    // be reached in it.
    void* p = rType->FromReflected(rObject.get());
    if (!p)
        c.ReadFail("the given object is not a " + rType->FullName());
    DeserializeClass(*rType, p, c);
    return rObject;
}

bool ReflectSerializerBinary::DeserializeInto(tw::Reflected& rObject, const tw::TypeInfo* rType,
                                              BinaryReader& rReader) {
    Context c;
    c.reader = &rReader;
    // Class and object are checked before the flag is read, so this failure consumes no bytes.
    void* p = rType ? rType->FromReflected(&rObject) : nullptr;
    if (!p)
        c.ReadFail("the given object is not of the class to read");
    // A missing object returns false and leaves rObject as it was, so the caller must look at the
    // result to tell the two cases apart.
    if (rReader.ReadBool())
        return false;
    DeserializeClass(*rType, p, c);
    return true;
}

void ReflectSerializerBinary::SerializeValue(const void* rObject, const tw::BinaryType& rType,
                                             Context& c) {
    BinaryWriter& w = *c.writer;
    // Primitives have no missing flag. The flag in front of a string has the opposite sense: true
    // means that text follows.
    if (rType.IsPrimitive()) {
        WritePrimitive(rType, rObject, w);
        return;
    }
    switch (rType.Kind) {
        case tw::BinaryKind::List:
        case tw::BinaryKind::Array:
            w.WriteBool(false);
            SerializeList(rObject, rType, c);
            return;
        case tw::BinaryKind::Dictionary:
            w.WriteBool(false);
            SerializeDictionary(rObject, rType, c);
            return;
        case tw::BinaryKind::Record:
            w.WriteBool(false);
            SerializeClass(*ClassOf(rType), rObject, c);
            return;
        case tw::BinaryKind::Object: {
            const tw::Reflected* held = rType.Held(rObject);
            if (!held) {
                w.WriteBool(true);
                return;
            }
            const tw::TypeInfo* declared = ClassOf(rType);
            const tw::TypeInfo* runtime = tw::TypeOfObject(*held);
            // This form stores no class name and the reader makes the declared class, so the
            // members of another class would be read as the wrong data. An unregistered class
            // gives a null runtime and fails here too.
            if (runtime != declared) {
                c.WriteFail("holds a " + (runtime ? runtime->FullName() : "unregistered class") +
                            " where " + declared->FullName() +
                            " is declared; only a dynamic member may hold another class");
            }
            w.WriteBool(false);
            SerializeClass(*runtime, runtime->FromReflected(const_cast<tw::Reflected*>(held)), c);
            return;
        }
        case tw::BinaryKind::Optional: {
            const tw::BinaryType& inner = *rType.Element;
            // A missing string writes the same single byte as an empty one, so both read back as a
            // present, empty string.
            if (inner.Kind == tw::BinaryKind::String) {
                if (rType.HasValue(rObject)) {
                    SerializeValue(rType.ValueOf(const_cast<void*>(rObject)), inner, c);
                } else {
                    w.WriteBool(false);
                }
                return;
            }
            // Tested before HasValue, so such an optional fails even when it holds a value: a
            // primitive has no flag byte that could mark it as missing.
            if (inner.IsPrimitive())
                c.WriteFail("a missing value of kind '" + inner.Name + "' has no binary form");
            if (!rType.HasValue(rObject)) {
                w.WriteBool(true);
                return;
            }
            // The inner value writes its own false flag, so a present optional costs no extra
            // byte: an optional list of three elements starts with the flag 0 and then the count
            // 3.
            SerializeValue(rType.ValueOf(const_cast<void*>(rObject)), inner, c);
            return;
        }
        default:
            c.WriteFail("kind '" + rType.Name + "' has no binary form");
    }
}

void ReflectSerializerBinary::DeserializeValue(void* rObject, const tw::BinaryType& rType,
                                               bool bInPlace, Context& c) {
    BinaryReader& r = *c.reader;
    if (rType.IsPrimitive()) {
        ReadPrimitive(rType, rObject, r);
        return;
    }
    if (rType.Kind == tw::BinaryKind::Optional) {
        const tw::BinaryType& inner = *rType.Element;
        if (inner.Kind == tw::BinaryKind::String) {
            ReadPrimitive(inner, rType.Emplace(rObject), r);
            return;
        }
        if (inner.IsPrimitive())
            c.ReadFail("a missing value of kind '" + inner.Name + "' has no binary form");
        // One flag serves both the optional and its inner value. That is why the cases below call
        // the body readers directly; going through DeserializeValue would read a second flag.
        if (r.ReadBool()) {
            rType.Reset(rObject);
            return;
        }
        // Emplace would replace a held value, so a read in place asks for the existing one
        // instead.
        bool keep = bInPlace && rType.HasValue(rObject);
        void* value = keep ? rType.ValueOf(rObject) : rType.Emplace(rObject);
        // The flag is read; read the rest as a present value.
        switch (inner.Kind) {
            case tw::BinaryKind::List:
            case tw::BinaryKind::Array:
                // DeserializeList adds to what a list already holds, so a fresh read has to start
                // from an empty one.
                if (!bInPlace)
                    Reset(value, inner);
                DeserializeList(value, inner, bInPlace, c);
                return;
            case tw::BinaryKind::Dictionary:
                if (!bInPlace)
                    Reset(value, inner);
                DeserializeDictionary(value, inner, c);
                return;
            case tw::BinaryKind::Record:
                if (!bInPlace)
                    Reset(value, inner);
                DeserializeClass(*ClassOf(inner), value, c);
                return;
            default:
                c.ReadFail("kind '" + rType.Name + "' has no binary form");
        }
    }
    // Read ahead of the switch because lists, dictionaries, records and objects share this first
    // byte.
    bool missing = r.ReadBool();
    switch (rType.Kind) {
        case tw::BinaryKind::List:
        case tw::BinaryKind::Array:
            // A missing value clears the target even in place. A present one read in place keeps
            // the old contents for DeserializeList to build on.
            if (missing || !bInPlace)
                Reset(rObject, rType);
            if (!missing)
                DeserializeList(rObject, rType, bInPlace, c);
            return;
        case tw::BinaryKind::Dictionary:
            if (missing || !bInPlace)
                Reset(rObject, rType);
            if (!missing)
                DeserializeDictionary(rObject, rType, c);
            return;
        case tw::BinaryKind::Record:
            if (missing || !bInPlace)
                Reset(rObject, rType);
            if (!missing)
                DeserializeClass(*ClassOf(rType), rObject, c);
            return;
        case tw::BinaryKind::Object: {
            if (missing) {
                rType.Assign(rObject, nullptr);
                return;
            }
            const tw::TypeInfo* declared = ClassOf(rType);
            const tw::Reflected* held = rType.Held(rObject);
            // The held object itself is filled, so whoever shares it sees the new values. Just the
            // members of the declared class are read, whatever the object's own class is.
            if (bInPlace && held) {
                void* p = declared->FromReflected(const_cast<tw::Reflected*>(held));
                if (!p)
                    c.ReadFail("the given object is not a " + declared->FullName());
                DeserializeClass(*declared, p, c);
                return;
            }
            std::shared_ptr<tw::Reflected> made;
            if (!declared->IsAbstract())
                made = declared->NewShared();
            if (!made)
                c.ReadFail("cannot make an object of " + declared->FullName());
            // The object is filled before it is assigned, so a failed read leaves the slot with
            // what it held.
            DeserializeClass(*declared, declared->FromReflected(made.get()), c);
            if (!rType.Assign(rObject, std::move(made)))
                c.ReadFail("the object read cannot be assigned");
            return;
        }
        default:
            c.ReadFail("kind '" + rType.Name + "' has no binary form");
    }
}

void ReflectSerializerBinary::SerializeClass(const tw::TypeInfo& rType, const void* rObject,
                                             Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    // Restored at the end, so that after a nested class the errors name the enclosing member
    // again.
    const tw::MemberInfo* outer = c.member;
    BinaryWriter& w = *c.writer;
    for (const MemberPlan& plan : PlanOf(&rType)) {
        const tw::MemberInfo& m = *plan.member;
        c.member = &m;
        if (!m.Binary)
            c.WriteFail("its kind has no binary form");
        const tw::BinaryType& bt = *m.Binary;
        // An inherited member is reached through the base part of the object, whose address may
        // differ from rObject.
        const void* owner =
            m.DeclaringType == &rType ? rObject : rType.CastTo(rObject, m.DeclaringType);
        // Declared outside the branch because p points into the box until the member has been
        // written.
        std::unique_ptr<tw::BinaryBox> box;
        const void* p;
        // A member with an address is written from where it lies; one without is first fetched by
        // its getter into the box.
        if (m.Address) {
            p = m.Address(const_cast<void*>(owner));
        } else {
            box = std::make_unique<tw::BinaryBox>(bt);
            m.BinGet(owner, box->Get());
            p = box->Get();
        }
        // The layout is class name, missing flag, then the members of the named class. Since the
        // name is stored, the object may be of another class than the declared one, which
        // SerializeValue refuses.
        if (plan.dynamic && bt.Kind == tw::BinaryKind::Object) {
            const tw::Reflected* held = bt.Held(p);
            const tw::TypeInfo* named = held ? tw::TypeOfObject(*held) : ClassOf(bt);
            if (!named)
                c.WriteFail("holds an object of an unregistered class");
            w.WriteRawText(QualifiedName(named));
            if (!held) {
                w.WriteBool(true);
            } else {
                w.WriteBool(false);
                SerializeClass(*named, named->FromReflected(const_cast<tw::Reflected*>(held)), c);
            }
        } else {
            if (plan.dynamic) {
                // For these kinds the name does not choose a type; it lets the reader check that
                // the bytes match the member. Records store the qualified class name, the others
                // the Name of their type description.
                w.WriteRawText(bt.Kind == tw::BinaryKind::Record ? QualifiedName(ClassOf(bt))
                                                                 : bt.Name);
            }
            SerializeValue(p, bt, c);
        }
    }
    c.member = outer;
}

void ReflectSerializerBinary::DeserializeClass(const tw::TypeInfo& rType, void* rObject,
                                               Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    const tw::MemberInfo* outer = c.member;
    BinaryReader& r = *c.reader;
    for (const MemberPlan& plan : PlanOf(&rType)) {
        const tw::MemberInfo& m = *plan.member;
        c.member = &m;
        if (!m.Binary)
            c.ReadFail("its kind has no binary form");
        const tw::BinaryType& bt = *m.Binary;
        void* owner = m.DeclaringType == &rType ? rObject : rType.CastTo(rObject, m.DeclaringType);
        std::unique_ptr<tw::BinaryBox> box;
        void* p;
        if (m.Address) {
            p = m.Address(owner);
        } else {
            // The member's present value is not fetched into the box, as the value read replaces
            // it.
            box = std::make_unique<tw::BinaryBox>(bt);
            p = box->Get();
        }
        if (plan.dynamic && bt.Kind == tw::BinaryKind::Object) {
            std::string name = r.ReadRawText();
            const tw::TypeInfo* type = ResolveName(name, ClassOf(bt));
            if (!type)
                c.ReadFail("'" + name + "' is no registered class of the member's type");
            if (r.ReadBool()) {
                bt.Assign(p, nullptr);
            } else {
                std::shared_ptr<tw::Reflected> made = type->NewShared();
                DeserializeClass(*type, type->FromReflected(made.get()), c);
                // The nested call has put c.member back, so this failure names the member that
                // refused the object.
                if (!bt.Assign(p, std::move(made)))
                    c.ReadFail("the object read cannot be assigned");
            }
        } else {
            if (plan.dynamic) {
                std::string name = r.ReadRawText();
                // Must mirror the choice of name in SerializeClass: a class name for a record, the
                // plain type name otherwise.
                bool same = bt.Kind == tw::BinaryKind::Record
                                ? ResolveName(name, ClassOf(bt)) != nullptr
                                : name == bt.Name;
                if (!same)
                    c.ReadFail("'" + name + "' does not name the member's type");
            }
            // Not in place, so a list member is emptied first, and reading the same bytes into an
            // object twice does not double it.
            DeserializeValue(p, bt, false, c);
        }
        // The setter runs once, with the finished value. If reading throws, it is not called for
        // this member, while members read earlier keep their new values.
        if (box)
            m.BinSet(owner, p);
    }
    c.member = outer;
}

void ReflectSerializerBinary::SerializeList(const void* rObject, const tw::BinaryType& rType,
                                            Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    BinaryWriter& w = *c.writer;
    size_t n = rType.Count(rObject);
    // The count is stored as a signed 32-bit integer, and the reader refuses a negative one.
    if (n > 0x7FFFFFFFu)
        c.WriteFail("more elements than a count can hold");
    w.WriteInt32(static_cast<int32_t>(n));
    const tw::BinaryType& e = *rType.Element;
    const auto* data = static_cast<const uint8_t*>(rType.Data(const_cast<void*>(rObject)));
    // Elements lie side by side in memory, so one copy replaces the loop: three Int32 elements
    // become 12 bytes after the count.
    if (IsBulk(e)) {
        w.WriteBytes(data, n * e.Size);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        SerializeValue(data + i * e.Size, e, c);
}

void ReflectSerializerBinary::DeserializeList(void* rObject, const tw::BinaryType& rType,
                                              bool bInPlace, Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    BinaryReader& r = *c.reader;
    int32_t count = r.ReadInt32();
    const tw::BinaryType& e = *rType.Element;
    if (count < 0)
        c.ReadFail("a negative element count");
    size_t n = static_cast<size_t>(count);
    size_t min = MinBytes(e);
    // Checked before the container grows. Dividing avoids the overflow that n * min could have:
    // with 10 bytes left, Int32 elements allow 10 / 4 = 2, so a count of 3 fails. Elements that
    // take no bytes need a fixed limit, since the bytes left say nothing about their number.
    if (min == 0 ? count > kMaxZeroSizeCount : n > r.Remaining() / min)
        c.ReadFail("an element count the remaining bytes cannot hold");
    size_t start = 0;
    if (rType.Kind == tw::BinaryKind::Array) {
        // An array read in place that is longer than n keeps its length, and its elements from n
        // on keep their values.
        if (!(bInPlace && rType.Count(rObject) >= n))
            rType.Resize(rObject, n);
    } else {
        // A list grows from its present end: with two Int32 elements held and a count of 3, it is
        // resized to 5 and the 12 bytes land at offset 8.
        start = rType.Count(rObject);
        if (IsBulk(e)) {
            rType.Resize(rObject, start + n);
        } else {
            // The loop below appends these elements one at a time, so room is reserved here
            // without creating them.
            rType.Reserve(rObject, start + n);
        }
    }
    if (IsBulk(e)) {
        r.ReadBytes(static_cast<uint8_t*>(rType.Data(rObject)) + start * e.Size, n * e.Size);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        void* slot = rType.Kind == tw::BinaryKind::Array
                         ? static_cast<uint8_t*>(rType.Data(rObject)) + i * e.Size
                         : rType.Append(rObject);
        DeserializeValue(slot, e, false, c);
    }
}

void ReflectSerializerBinary::SerializeDictionary(const void* rObject, const tw::BinaryType& rType,
                                                  Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    size_t n = rType.Count(rObject);
    if (n > 0x7FFFFFFFu)
        c.WriteFail("more entries than a count can hold");
    c.writer->WriteInt32(static_cast<int32_t>(n));
    // ForEach passes a context pointer to its callback, and the lambda captures nothing, so Walk
    // carries what it needs. It lives on this stack frame, which is enough for the duration of the
    // call.
    struct Walk {
        Context* c;
        const tw::BinaryType* k;
        const tw::BinaryType* v;
    } walk{&c, rType.Element, rType.Mapped};
    rType.ForEach(
        rObject,
        [](void* ctx, const void* key, const void* value) {
            auto* wk = static_cast<Walk*>(ctx);
            // Key first, then value, as DeserializeDictionary reads them. Entries are written in
            // the order ForEach visits them, with no sorting here.
            SerializeValue(key, *wk->k, *wk->c);
            SerializeValue(value, *wk->v, *wk->c);
        },
        &walk);
}

void ReflectSerializerBinary::DeserializeDictionary(void* rObject, const tw::BinaryType& rType,
                                                    Context& c) {
    c.Enter();
    DepthGuard guard{c.depth};
    BinaryReader& r = *c.reader;
    int32_t count = r.ReadInt32();
    if (count < 0)
        c.ReadFail("a negative entry count");
    const tw::BinaryType& k = *rType.Element;
    const tw::BinaryType& v = *rType.Mapped;
    // An entry takes at least the smallest key and the smallest value together: for an Int32 key
    // and a string value that is 4 + 1 = 5, so 12 bytes left allow two entries.
    size_t min = MinBytes(k) + MinBytes(v);
    if (min == 0 ? count > kMaxZeroSizeCount : static_cast<size_t>(count) > r.Remaining() / min)
        c.ReadFail("an entry count the remaining bytes cannot hold");
    // One pair of boxes serves the whole loop. Reading with bInPlace false replaces their
    // contents, so nothing of one entry carries over into the next.
    tw::BinaryBox key(k);
    tw::BinaryBox value(v);
    for (int32_t i = 0; i < count; ++i) {
        DeserializeValue(key.Get(), k, false, c);
        DeserializeValue(value.Get(), v, false, c);
        if (!rType.Insert(rObject, key.Get(), value.Get()))
            c.ReadFail("a repeated dictionary key");
    }
}

void ReflectSerializerBinary::WritePrimitive(const tw::BinaryType& rType, const void* rObject,
                                             BinaryWriter& rWriter) {
    switch (rType.Kind) {
        case tw::BinaryKind::Bool:
            rWriter.WriteBool(*static_cast<const bool*>(rObject));
            return;
        case tw::BinaryKind::Char:
            rWriter.WriteChar(*static_cast<const char16_t*>(rObject));
            return;
        case tw::BinaryKind::Int8:
        case tw::BinaryKind::UInt8:
        case tw::BinaryKind::Int16:
        case tw::BinaryKind::UInt16:
        case tw::BinaryKind::Int32:
        case tw::BinaryKind::UInt32:
        case tw::BinaryKind::Int64:
        case tw::BinaryKind::UInt64:
        case tw::BinaryKind::Float:
        case tw::BinaryKind::Double:
        case tw::BinaryKind::Enum: {
            // An enum goes out at its Width, the other kinds at their size in memory.
            size_t n = rType.Kind == tw::BinaryKind::Enum ? rType.Width : rType.Size;
            if constexpr (std::endian::native == std::endian::little) {
                rWriter.WriteBytes(rObject, n);
            } else {
                // Eight bytes hold the widest of these kinds. Sending the last byte first turns
                // big-endian memory into the little-endian stream: 00 00 01 2C goes out as 2C 01
                // 00 00.
                uint8_t bytes[8];
                std::memcpy(bytes, rObject, n);
                for (size_t i = n; i-- > 0;)
                    rWriter.WriteUInt8(bytes[i]);
            }
            return;
        }
        case tw::BinaryKind::Decimal:
            rWriter.WriteDecimal(*static_cast<const tw::Decimal*>(rObject));
            return;
        case tw::BinaryKind::String:
            rWriter.WriteText(*static_cast<const std::string*>(rObject));
            return;
        default:  // date-time: no bytes
            return;
    }
}

void ReflectSerializerBinary::ReadPrimitive(const tw::BinaryType& rType, void* rObject,
                                            BinaryReader& rReader) {
    switch (rType.Kind) {
        case tw::BinaryKind::Bool:
            *static_cast<bool*>(rObject) = rReader.ReadBool();
            return;
        case tw::BinaryKind::Char:
            *static_cast<char16_t*>(rObject) = rReader.ReadChar();
            return;
        case tw::BinaryKind::Int8:
        case tw::BinaryKind::UInt8:
        case tw::BinaryKind::Int16:
        case tw::BinaryKind::UInt16:
        case tw::BinaryKind::Int32:
        case tw::BinaryKind::UInt32:
        case tw::BinaryKind::Int64:
        case tw::BinaryKind::UInt64:
        case tw::BinaryKind::Float:
        case tw::BinaryKind::Double:
        case tw::BinaryKind::Enum: {
            size_t n = rType.Kind == tw::BinaryKind::Enum ? rType.Width : rType.Size;
            if constexpr (std::endian::native == std::endian::little) {
                rReader.ReadBytes(rObject, n);
            } else {
                uint8_t bytes[8];
                rReader.ReadBytes(bytes, n);
                // Swaps from both ends inward, for four bytes 0 with 3 and 1 with 2; a single byte
                // stays as it is.
                for (size_t i = 0; i < n / 2; ++i)
                    std::swap(bytes[i], bytes[n - 1 - i]);
                std::memcpy(rObject, bytes, n);
            }
            return;
        }
        case tw::BinaryKind::Decimal:
            *static_cast<tw::Decimal*>(rObject) = rReader.ReadDecimal();
            return;
        case tw::BinaryKind::String:
            *static_cast<std::string*>(rObject) = rReader.ReadText();
            return;
        // WritePrimitive stores nothing for a date-time, so the target gets the default value and
        // the read position does not move.
        case tw::BinaryKind::DateTime:
            *static_cast<tw::DateTime*>(rObject) = tw::DateTime();
            return;
        default:
            return;
    }
}

}  // namespace Skerrow
