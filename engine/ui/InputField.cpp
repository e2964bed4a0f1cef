/*
 * Edits a single line of text for whichever field holds the shared focus reference. Update hands
 * the frame's typing to ProcessEdit, typed and assigned text is filtered by Accept, and Change
 * stores the result, refreshes the visuals and notifies. Listeners may call back into the field,
 * so state is settled and the value copied before each event is raised.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

namespace {

// The one place that holds the focus; sharing it between all fields is what limits focus to one at
// a time.
Ref<InputField>& FocusedRef() {
    static Ref<InputField> focused;
    return focused;
}

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence starting at `i`, 0 when it is not a whole valid sequence.
size_t SequenceLength(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xE2 >> 4 is 14, so 3 bytes. A stray continuation byte such
    // as 0x80 matches no case and gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        if (!Continuation(s[i + k]))
            return 0;
    }
    return len;
}

// Counts the bytes that start a character, so a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        n += Continuation(c) ? 0 : 1;
    return n;
}

}  // namespace

InputField* InputField::Focused() {
    return FocusedRef().Get();
}

bool InputField::IsFocused() const {
    return FocusedRef().Get() == this;
}

// `base` is not filtered again; it only supplies the count, the point already used and whether a
// minus may still come. For a decimal field, "2.-3" after "1.5" yields "23".
std::string InputField::Accept(const std::string& base, const std::string& text) const {
    std::string out;
    size_t count = CodePoints(base);
    bool hasPoint = base.find('.') != std::string::npos;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = SequenceLength(text, i);
        if (len == 0) {
            // Skips one byte only, so reading picks up again at the next valid sequence.
            ++i;
            continue;
        }
        char c = text[i];
        std::string_view ch(text.data() + i, len);
        i += len;
        // One line: no control characters.
        if (len == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f))
            continue;
        // The count never falls, so nothing later could fit either. A long paste keeps the part
        // that fits.
        if (mCharacterLimit > 0 && count >= static_cast<size_t>(mCharacterLimit))
            break;
        if (mContentType != InputContentType::Standard) {
            // Looks at what was kept, not at the position in `text`: "a-5" gives "-5" in a number
            // field.
            bool atStart = base.empty() && out.empty();
            bool digit = c >= '0' && c <= '9';
            bool minus = c == '-' && atStart;
            bool point = c == '.' && mContentType == InputContentType::DecimalNumber && !hasPoint;
            if (len != 1 || !(digit || minus || point))
                continue;
            hasPoint = hasPoint || point;
        }
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::Change(std::string text, bool notify) {
    // Equal text raises nothing, so a listener that sets the same text again does not loop.
    if (text == mText)
        return;
    mText = std::move(text);
    UpdateVisuals();
    if (notify) {
        // A copy: a listener may set the text again.
        std::string value = mText;
        mOnValueChanged.Invoke(value);
    }
}

void InputField::SetText(const std::string& text) {
    Change(Accept({}, text), true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Change(Accept({}, text), false);
}

void InputField::SetContentType(InputContentType type) {
    mContentType = type;
    // The whole text is filtered from an empty base, as if typed afresh under the new rule.
    Change(Accept({}, mText), true);
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0)
        return Log::Error("InputField: a character limit cannot be negative", this);
    mCharacterLimit = limit;
    Change(Accept({}, mText), true);
}

void InputField::SetTextComponent(Text* text) {
    mTextComponent = text;
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    mPlaceholder = placeholder;
    UpdateVisuals();
}

void InputField::ActivateInputField() {
    // A second click while focused must stop here, or it would overwrite mTextAtFocus and Cancel
    // would restore half-edited text.
    if (IsFocused() || !IsInteractableNow())
        return;
    // The other field's OnEndEdit listeners run here, before this field takes the focus.
    if (InputField* other = Focused())
        other->DeactivateInputField();
    FocusedRef() = this;
    mTextAtFocus = mText;
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool cancel) {
    if (!IsFocused())
        return;
    // Cleared before any event, so a listener that ends the edit again returns at once and
    // OnEndEdit is raised only once per edit.
    FocusedRef() = nullptr;
    if (cancel)
        Change(mTextAtFocus, true);
    // Change refreshes only when the text differs; this call removes the caret in the other cases.
    UpdateVisuals();
    std::string value = mText;
    mOnEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnDisable() {
    // Without events: the field may be on its way out.
    if (IsFocused())
        FocusedRef() = nullptr;
    UpdateVisuals();
}

// True when any pointer went down outside the rect this frame. Without a RectTransform there is no
// outside, so presses never end the edit.
bool InputField::PressedOutside() const {
    auto* rt = GetGameObject()->GetComponent<RectTransform>();
    if (!rt)
        return false;
    Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.phase == PointerPhase::Down &&
            !RectTransformUtility::RectangleContainsScreenPoint(*rt, e.position, camera))
            return true;
    }
    return false;
}

void InputField::Update() {
    if (!IsFocused())
        return;
    // Comes before the typing, so edits from the frame of an outside press are dropped.
    if (!IsInteractableNow() || PressedOutside())
        return EndEdit(false);
    // A copy: a listener may feed more typing.
    std::vector<TextEdit> edits = Input::TextEdits();
    for (const TextEdit& edit : edits) {
        // Submit, Cancel or a listener may have ended the edit; the rest of the frame's typing is
        // then ignored.
        if (!IsFocused())
            break;
        ProcessEdit(edit);
    }
}

void InputField::ProcessEdit(const TextEdit& edit) {
    switch (edit.kind) {
        case TextEditKind::Insert: {
            std::string add = Accept(mText, edit.text);
            if (!add.empty())
                Change(mText + add, true);
            break;
        }
        case TextEditKind::Backspace: {
            size_t n = mText.size();
            // Steps back to the lead byte so a whole character goes: with one letter and a
            // two-byte one, n falls from 3 to 2 and substr(0, 1) keeps the first. Empty text stays
            // as it is.
            while (n > 0 && Continuation(mText[n - 1]))
                --n;
            if (n > 0)
                Change(mText.substr(0, n - 1), true);
            break;
        }
        case TextEditKind::Submit:
            EndEdit(false);
            break;
        case TextEditKind::Cancel:
            EndEdit(true);
            break;
    }
}

void InputField::UpdateVisuals() {
    if (Text* text = mTextComponent.Get()) {
        // Typed text shows as typed, tags included.
        if (text->SupportsRichText())
            text->SetSupportRichText(false);
        text->SetText(IsFocused() ? mText + kCaret : mText);
    }
    if (Graphic* placeholder = mPlaceholder.Get()) {
        GameObject* go = placeholder->GetGameObject();
        // A placeholder on the field's own object is left alone, since hiding it would deactivate
        // the field too.
        if (go != GetGameObject())
            go->SetActive(mText.empty());
    }
}

}  // namespace tw::ui
