/*
 * Supplies a small set of classes and registers them under "Test." names for reflection tests to
 * look up. A chain of behaviours covers inheritance, two attributes cover what passes to
 * subclasses, and one struct gathers many kinds of field with differing save flags.
 * RegisterFixtures must run before a test looks a class up by name.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/ClassBuilder.h"

namespace tw::testing {

// The gap in the values keeps a value from being mistaken for a position: Angry is second but
// equals 7.
enum class Mood { Calm = 0, Angry = 7 };

struct Inner {
    int A = 1;
    std::string B = "b";
};

struct Behaviour : Reflected {
    int Power = 0;
};
struct Strong : Behaviour {
    float Factor = 1.5f;
};
struct Weak : Behaviour {
    std::string Why;
};
// Adds nothing of its own, so whatever is found on it must come from a base class.
struct Stronger : Strong {};
// Never registered: a class renamed or removed since a save was written.
struct Unregistered : Behaviour {};

struct Every {
    bool Flag = false;
    int Count = 0;
    uint32_t Bits = 0;
    int64_t Big = 0;
    float Ratio = 0;
    double Precise = 0;
    std::string Text;
    Mood State = Mood::Calm;
    Vector3 Pos;
    Quaternion Rot;
    Color Tint;
    Inner Nested;
    std::vector<int> Numbers;
    std::vector<Inner> Records;
    // May point to any class derived from Behaviour, so it is registered with kPolymorphic, unlike
    // Maybe below.
    std::shared_ptr<Behaviour> Held;
    std::vector<std::shared_ptr<Behaviour>> Many;
    std::shared_ptr<Inner> Maybe;
    int Hidden = 5;   // public but not saved
    int mSecret = 3;  // non-public but saved
};

struct TagAttribute : Attribute {
    explicit TagAttribute(std::string n = {}) : Name(std::move(n)) {}
    std::string Name;
};
// Derives from TagAttribute, so a search for tags finds it too, but Inherited keeps it from
// showing on subclasses of the class it is attached to.
struct LocalOnlyAttribute : TagAttribute {
    using TagAttribute::TagAttribute;
    bool Inherited() const override { return false; }
};

struct Manager : Reflected {};
struct SpecialManager : Manager {};
struct Widget : Reflected {
    Widget() = default;
    Widget(std::string n, Manager* m) : Name(std::move(n)), Owner(m) {}
    std::string Name;
    // A plain pointer that does not own the manager: whoever builds the Widget must keep the
    // manager alive. It is set by the constructor and not registered as a field.
    Manager* Owner = nullptr;
};

// Inline because the header may be included by several test sources. Unregistered is left out on
// purpose, so that looking it up fails.
inline void RegisterFixtures() {
    Enum<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    Class<Inner>("Test.Inner").Field("A", &Inner::A).Field("B", &Inner::B);
    Class<Behaviour>("Test.Behaviour").Base<Reflected>().Field("Power", &Behaviour::Power);
    Class<Strong>("Test.Strong")
        .Base<Behaviour>()
        .Field("Factor", &Strong::Factor)
        .Attr<TagAttribute>("strong")
        .Attr<LocalOnlyAttribute>("local");
    Class<Weak>("Test.Weak").Base<Behaviour>().Field("Why", &Weak::Why);
    Class<Stronger>("Test.Stronger").Base<Strong>();
    // Fields are added in declaration order, and a test relies on Flag coming first. The flags on
    // the last two reverse what their visibility would suggest: Hidden is public yet skipped,
    // mSecret private yet saved.
    Class<Every>("Test.Every")
        .Field("Flag", &Every::Flag)
        .Field("Count", &Every::Count)
        .Field("Bits", &Every::Bits)
        .Field("Big", &Every::Big)
        .Field("Ratio", &Every::Ratio)
        .Field("Precise", &Every::Precise)
        .Field("Text", &Every::Text)
        .Field("State", &Every::State)
        .Field("Pos", &Every::Pos)
        .Field("Rot", &Every::Rot)
        .Field("Tint", &Every::Tint)
        .Field("Nested", &Every::Nested)
        .Field("Numbers", &Every::Numbers)
        .Field("Records", &Every::Records)
        .Field("Held", &Every::Held, kPublic | kPolymorphic)
        .Field("Many", &Every::Many, kPublic | kPolymorphic)
        .Field("Maybe", &Every::Maybe)
        .Field("Hidden", &Every::Hidden, kPublic | kNonSerialized)
        .Field("mSecret", &Every::mSecret, kPrivate | kSerializeField);
    Class<TagAttribute>("Test.TagAttribute").Base<Attribute>();
    Class<LocalOnlyAttribute>("Test.LocalOnlyAttribute").Base<TagAttribute>();
    Class<Manager>("Test.Manager").Base<Reflected>();
    Class<SpecialManager>("Test.SpecialManager").Base<Manager>();
    // Constructors keep this order, so the two-parameter one is at index 1. Widget does not derive
    // from Behaviour, which makes it the registered but unsuitable class in the lookup test.
    Class<Widget>("Test.Widget")
        .Base<Reflected>()
        .Ctor<>()
        .Ctor<std::string, Manager*>()
        .Field("Name", &Widget::Name);
}

}  // namespace tw::testing
