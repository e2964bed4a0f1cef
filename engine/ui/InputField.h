#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace tw::ui {

// What a field accepts: any single-line text, a whole number with an optional leading
// minus, or a decimal number with an optional leading minus and one point.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

// A single-line text entry. A click focuses it (one field at a time); while focused it
// takes the typing of the frame: inserted text (filtered by the content type and the
// character limit), backspace, Enter (ends the edit) and Escape (puts back the text it had
// when focused and ends the edit). A press outside it ends the edit too. Its Text child
// shows the text, with the caret at the end while focused; the placeholder shows while
// the text is empty. Every actual change of the text raises OnValueChanged once, from code
// too; each end of an edit raises OnEndEdit once.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    InputField() { SetReceivesUpdates(true); }

    const std::string& GetText() const { return mText; }
    // Filtered like typing; raises OnValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    InputContentType GetContentType() const { return mContentType; }
    // The text is filtered again.
    void SetContentType(InputContentType type);
    // Characters (code points) at most; 0 is no limit, a negative limit is refused.
    int GetCharacterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);

    Text* GetTextComponent() const { return mTextComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* GetPlaceholder() const { return mPlaceholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    // The caret, in bytes from the start; edits happen at the end of the text.
    size_t CaretPosition() const { return mText.size(); }
    bool IsFocused() const;
    static InputField* Focused();
    // Focuses when interactable (ending the edit of another focused field).
    void ActivateInputField();
    // Ends the edit (as Enter does) when focused.
    void DeactivateInputField();

    UIEvent<const std::string&>& OnValueChanged() { return mOnValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return mOnEndEdit; }

    void OnPointerClick(PointerEventData& e) override;

    static constexpr const char* kCaret = "|";

  protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnDisable() override;
    void Update() override;

  private:
    friend void RegisterWidgetTypes();
    // `text` filtered for appending after `base`.
    std::string Accept(const std::string& base, const std::string& text) const;
    void ProcessEdit(const TextEdit& edit);
    void Change(std::string text, bool notify);
    void EndEdit(bool cancel);
    void UpdateVisuals();
    bool PressedOutside() const;

    std::string mText;
    InputContentType mContentType = InputContentType::Standard;
    int mCharacterLimit = 0;
    Ref<Text> mTextComponent;
    Ref<Graphic> mPlaceholder;
    std::string mTextAtFocus;
    UIEvent<const std::string&> mOnValueChanged;
    UIEvent<const std::string&> mOnEndEdit;
};

}  // namespace tw::ui
