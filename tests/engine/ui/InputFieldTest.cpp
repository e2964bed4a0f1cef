/*
 * Drives input fields through focus, typing, submit, cancel and content filtering, and checks the
 * text, the label shown and the events raised. Clicks act at once, while typed text and keys wait
 * in the input queue until Frame runs a step, so checks on typing come after Frame. Listeners
 * record changes and finished edits with the field's name in front. The last fixture copies a
 * field from a template and checks that the copy refers to its own children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"

namespace tw::ui {
namespace {

using Strings = std::vector<std::string>;

class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = MakeField("Field", {100, 100});
    }

    // Builds a field with the Image that clicks land on, a text label and a placeholder, each
    // wired by hand. The listeners capture the name by value because they outlive this call.
    InputField* MakeField(const std::string& name, Vector2 at) {
        RectTransform* rt = Widget(name, root, at, {200, 40});
        rt->GetGameObject()->AddComponent<Image>();
        auto* f = rt->GetGameObject()->AddComponent<InputField>();
        f->SetTextComponent(
            Widget("Text", rt, {0, 0}, {200, 40})->GetGameObject()->AddComponent<Text>());
        auto* hint = Widget("Placeholder", rt, {0, 0}, {200, 40})->GetGameObject();
        hint->AddComponent<Text>()->SetText("Enter a value");
        f->SetPlaceholder(hint->GetComponent<Text>());
        f->OnValueChanged().AddListener(
            [this, name](const std::string& v) { changes.push_back(name + ":" + v); });
        f->OnEndEdit().AddListener(
            [this, name](const std::string& v) { ends.push_back(name + ":" + v); });
        return f;
    }

    // One frame, then the next frame's input starts, as the window host does.
    void Frame() {
        Step();
        Input::BeginFrame();
    }
    void Click(Vector2 at) { EventSystem::Tap(at, 0); }
    // (150, 120) is inside the default field, which covers (100, 100) to (300, 140).
    void Focus() { Click({150, 120}); }
    void Type(const std::string& text) { Input::AddTextEdit({TextEditKind::Insert, text}); }
    void Key(TextEditKind kind) { Input::AddTextEdit({kind, {}}); }
    // The label's text, not the field's value: while the field has the focus it includes the
    // caret.
    std::string Shown() const { return field->GetTextComponent()->GetText(); }
    bool PlaceholderShown() const { return field->GetPlaceholder()->GetGameObject()->ActiveSelf(); }

    InputField* field = nullptr;
    Strings changes;
    Strings ends;
};

TEST_F(InputFieldTest, AClickFocusesAndTypingIsTakenOnlyWhileFocused) {
    // Typed with no field focused. The frame uses it up, so it does not turn up in the field once
    // that is focused below.
    Type("lost");
    Frame();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->IsFocused());

    Focus();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(Shown(), InputField::kCaret);
    Type("ab");
    Type("中");
    Frame();
    EXPECT_EQ(field->GetText(), "ab中");
    EXPECT_EQ(Shown(), std::string("ab中") + InputField::kCaret);
    // The caret counts bytes, not characters: "ab中" is 2 + 3 = 5 bytes long.
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
    // One change for each queued edit, even when two are handled in the same frame or one holds
    // several characters.
    EXPECT_EQ(changes, (Strings{"Field:ab", "Field:ab中"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, BackspaceErasesOneWholeCharacterAndNothingWhenEmpty) {
    Focus();
    Type("a中");
    Frame();
    changes.clear();
    // 中 takes three bytes in UTF-8; erasing just the last one would leave a broken sequence.
    Key(TextEditKind::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "a");
    Key(TextEditKind::Backspace);
    // Finds the text already empty and must raise no change, which is why the list below has two
    // entries for three backspaces.
    Key(TextEditKind::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(changes, (Strings{"Field:a", "Field:"}));
}

TEST_F(InputFieldTest, EnterEndsTheEditOnceAndLaterTypingIsIgnored) {
    Focus();
    Type("42");
    Key(TextEditKind::Submit);
    // Queued in the same frame, behind the submit. Edits are applied in order, so the focus is
    // already gone when this one is reached.
    Type("7");
    Frame();
    EXPECT_EQ(field->GetText(), "42");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Shown(), "42");
    EXPECT_EQ(ends, (Strings{"Field:42"}));
    // With nothing focused, a second submit must not report the finished edit again.
    Key(TextEditKind::Submit);
    Frame();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, EscapePutsBackTheTextFromTheFocusAndEndsTheEdit) {
    // Set before the focus, because the text at the moment of focusing is what Escape goes back
    // to.
    field->SetText("old");
    changes.clear();
    Focus();
    Type("er");
    Key(TextEditKind::Cancel);
    Frame();
    EXPECT_EQ(field->GetText(), "old");
    EXPECT_FALSE(field->IsFocused());
    // The undo is a change like any other, and the end event then carries the restored text, not
    // "older".
    EXPECT_EQ(changes, (Strings{"Field:older", "Field:old"}));
    EXPECT_EQ(ends, (Strings{"Field:old"}));

    // Nothing typed: the text does not change, so no change is raised.
    changes.clear();
    Focus();
    Key(TextEditKind::Cancel);
    Frame();
    EXPECT_TRUE(changes.empty());
    // The end of the edit is reported even though the text stayed the same.
    EXPECT_EQ(ends, (Strings{"Field:old", "Field:old"}));
}

TEST_F(InputFieldTest, APressOutsideOrOnAnotherFieldEndsTheEdit) {
    InputField* other = MakeField("Other", {100, 300});
    Focus();
    // Lands on Other, which covers y 300 to 340. One click both ends the first edit and starts the
    // second.
    Click({150, 320});
    EXPECT_TRUE(other->IsFocused());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (Strings{"Field:"}));

    // Sent through the mouse state, so it takes effect only in the next frame. The point is over
    // neither field.
    Input::SetMouseButton(MouseButton::Left, true, {700, 600});
    Frame();
    EXPECT_FALSE(other->IsFocused());
    EXPECT_EQ(ends, (Strings{"Field:", "Other:"}));
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoFocus) {
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileTheTextIsEmpty) {
    EXPECT_TRUE(PlaceholderShown());
    // The placeholder follows the text at once, with no frame in between and without focus.
    field->SetText("x");
    EXPECT_FALSE(PlaceholderShown());
    field->SetText("");
    EXPECT_TRUE(PlaceholderShown());
}

TEST_F(InputFieldTest, SettingTheTextRaisesAChangeOnlyWhenItChanges) {
    field->SetText("same");
    field->SetText("same");
    // Alters the text but adds no entry, so the list below holds a single change for three calls.
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(field->GetText(), "quiet");
    EXPECT_EQ(changes, (Strings{"Field:same"}));
    // Typed tags are shown as they are.
    field->SetText("<color=red>x");
    // With rich text on, the label would read a typed tag as markup instead of showing it.
    EXPECT_FALSE(field->GetTextComponent()->SupportsRichText());
}

// One row of the filter table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. A limit of 0 means no limit, and each string in typed is
// queued as an edit of its own.
struct FilterCase {
    const char* name;
    InputContentType type;
    int limit;
    Strings typed;
    const char* expected;
    // Typing steps that changed the text.
    size_t changes;
};

// Adds the parameter to the existing fixture, so the filter cases share its field, listeners and
// helpers.
class InputFieldFilterTest : public InputFieldTest,
                             public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFieldFilterTest, TypingIsFilteredByTheContentTypeAndLimit) {
    const FilterCase& c = GetParam();
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    Focus();
    for (const std::string& t : c.typed)
        Type(t);
    Frame();
    EXPECT_EQ(field->GetText(), c.expected);
    // An edit that is filtered away entirely raises no change: "5" then "-" counts as one.
    EXPECT_EQ(changes.size(), c.changes);
}

// Filtering looks at the text so far, not just at the new edit. "-1a2" leaves "-12"; then "-3.4"
// loses its minus, no longer at the start, and its point, giving "-1234". With a limit of 3, "字符"
// after "中文" still adds its first character. A sequence cut off at the end of one edit is dropped,
// not kept for the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldFilterTest,
    ::testing::Values(
        FilterCase{"StandardDropsLineBreaksAndTabs",
                   InputContentType::Standard,
                   0,
                   {"a\nb\tc\r"},
                   "abc",
                   1},
        FilterCase{
            "StandardKeepsWideCharacters", InputContentType::Standard, 0, {"岛 1"}, "岛 1", 1},
        FilterCase{"IntegerTakesDigitsAndALeadingMinus",
                   InputContentType::IntegerNumber,
                   0,
                   {"-1a2", "-3.4"},
                   "-1234",
                   2},
        FilterCase{"IntegerRefusesAMinusAfterDigits",
                   InputContentType::IntegerNumber,
                   0,
                   {"5", "-"},
                   "5",
                   1},
        FilterCase{
            "DecimalTakesOnePoint", InputContentType::DecimalNumber, 0, {"-1.5", ".2"}, "-1.52", 2},
        FilterCase{"DecimalRefusesWideDigits", InputContentType::DecimalNumber, 0, {"１2"}, "2", 1},
        FilterCase{"TheLimitCountsCharactersNotBytes",
                   InputContentType::Standard,
                   3,
                   {"中文", "字符"},
                   "中文字",
                   2},
        FilterCase{"BrokenSequencesAreDropped",
                   InputContentType::Standard,
                   0,
                   {"a\xe4\xb8", "b\x80"},
                   "ab",
                   2}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST_F(InputFieldTest, AChangedContentTypeFiltersTheTextAgain) {
    field->SetText("a1b2");
    changes.clear();
    field->SetContentType(InputContentType::IntegerNumber);
    // The stricter type is applied to text already there: "a1b2" loses its letters, and this
    // counts as one change.
    EXPECT_EQ(field->GetText(), "12");
    EXPECT_EQ(changes, (Strings{"Field:12"}));
    field->SetCharacterLimit(-1);
    // A negative limit is stored as 0, which is no limit.
    EXPECT_EQ(field->GetCharacterLimit(), 0);
}

TEST_F(InputFieldTest, DisablingDropsTheFocusWithoutEvents) {
    Focus();
    field->SetEnabled(false);
    EXPECT_FALSE(field->IsFocused());
    // The focused field is tracked for all fields together, so disabling one has to clear that too
    // and not just its own state.
    EXPECT_EQ(InputField::Focused(), nullptr);
    // Unlike submit, cancel or a press elsewhere, disabling does not count as finishing the edit.
    EXPECT_TRUE(ends.empty());
}

class InputFieldTemplateTest : public UiFixture {
  protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterUiTypes();
        // Read before the test's own hooks go in; afterwards the earlier ones could no longer be
        // put back.
        previous = InstalledComponentCopyHooks();
        InstallFieldCopyHooks();
        UiFixture::SetUp();
    }
    void TearDown() override {
        // Tears down the scene first, while the copy hooks are still installed, and restores the
        // earlier hooks last.
        UiFixture::TearDown();
        InstallComponentCopyHooks(previous);
    }
    ComponentCopyHooks previous;
};

TEST_F(InputFieldTemplateTest, ACopiedFieldKeepsItsSettingsAndPointsAtItsOwnChildren) {
    GameObject* tmpl = GameObject::CreateTemplate("Field");
    tmpl->AddComponent<RectTransform>();
    auto* f = tmpl->AddComponent<InputField>();
    // The label and placeholder are children of the template, so they are copied along with it and
    // the field's references can be pointed at the copies.
    GameObject* label = GameObject::Create("Text", tmpl->GetTransform());
    label->AddComponent<RectTransform>();
    f->SetTextComponent(label->AddComponent<Text>());
    GameObject* hint = GameObject::Create("Placeholder", tmpl->GetTransform());
    hint->AddComponent<RectTransform>();
    f->SetPlaceholder(hint->AddComponent<Text>());
    f->SetContentType(InputContentType::DecimalNumber);
    f->SetCharacterLimit(5);
    f->SetTextWithoutNotify("1.5");

    GameObject* copy = Instantiate(tmpl, root->GetTransform());
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<InputField>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(), "1.5");
    EXPECT_EQ(c->GetContentType(), InputContentType::DecimalNumber);
    EXPECT_EQ(c->GetCharacterLimit(), 5);
    ASSERT_NE(c->GetTextComponent(), nullptr);
    // The label must sit under the copy. A plain copy of the pointer would leave it at the
    // template's child, and both fields would write to one label.
    EXPECT_EQ(c->GetTextComponent()->GetGameObject()->ParentObject(), copy);
    EXPECT_EQ(c->GetTextComponent()->GetText(), "1.5");
    ASSERT_NE(c->GetPlaceholder(), nullptr);
    EXPECT_EQ(c->GetPlaceholder()->GetGameObject()->ParentObject(), copy);
    // The text is not empty, so the copied placeholder has to be hidden.
    EXPECT_FALSE(c->GetPlaceholder()->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tw::ui
