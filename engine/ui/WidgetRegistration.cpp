/*
 * Describes the widget classes, their base classes, their enums and their saved fields to the type
 * registry, in one function that runs from top to bottom. Each entry pairs a string, which is the
 * name used in data, with the C++ type, enumerator or data member it stands for. The strings and
 * the C++ names are independent as far as the compiler is concerned, so renaming a member does not
 * rename it in templates and scenes.
 */
#include "engine/ui/WidgetRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tw::ui {

// Every base named here except Object is registered above the classes that derive from it. A new
// widget type fits in below its base, and a new enum above the class that uses it.
void RegisterWidgetTypes() {
    // Shared by the fields of all the component classes below, so a change to these flags reaches
    // every one of them at once.
    constexpr uint32_t kSaved = kPrivate | kSerializeField;
    // Component is the only type here marked Abstract; Behaviour, Graphic and Selectable are bases
    // too but are registered without the mark.
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    Class<Behaviour>("Engine.Behaviour").Base<Component>();

    // Each enumerator is listed by hand. One added to the C++ enum also needs a Value line here
    // before data can refer to it by name.
    Enum<RenderMode>("Engine.UI.RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("WorldSpace", RenderMode::WorldSpace);
    Enum<ImageType>("Engine.UI.ImageType")
        .Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
    Enum<FitMode>("Engine.UI.FitMode")
        .Value("Unconstrained", FitMode::Unconstrained)
        .Value("PreferredSize", FitMode::PreferredSize);
    // Alignment and TextAnchor further down list the same nine names but are separate types with
    // separate registry names, so a change to one does not carry over to the other.
    Enum<Alignment>("Engine.UI.Alignment")
        .Value("UpperLeft", Alignment::UpperLeft)
        .Value("UpperCenter", Alignment::UpperCenter)
        .Value("UpperRight", Alignment::UpperRight)
        .Value("MiddleLeft", Alignment::MiddleLeft)
        .Value("MiddleCenter", Alignment::MiddleCenter)
        .Value("MiddleRight", Alignment::MiddleRight)
        .Value("LowerLeft", Alignment::LowerLeft)
        .Value("LowerCenter", Alignment::LowerCenter)
        .Value("LowerRight", Alignment::LowerRight);
    Enum<GridAxis>("Engine.UI.GridAxis")
        .Value("Horizontal", GridAxis::Horizontal)
        .Value("Vertical", GridAxis::Vertical);
    Enum<GridConstraint>("Engine.UI.GridConstraint")
        .Value("Flexible", GridConstraint::Flexible)
        .Value("FixedColumnCount", GridConstraint::FixedColumnCount)
        .Value("FixedRowCount", GridConstraint::FixedRowCount);
    Enum<SliderDirection>("Engine.UI.SliderDirection")
        .Value("LeftToRight", SliderDirection::LeftToRight)
        .Value("RightToLeft", SliderDirection::RightToLeft)
        .Value("BottomToTop", SliderDirection::BottomToTop)
        .Value("TopToBottom", SliderDirection::TopToBottom);
    // A plain value type: it has no Base, and its fields are registered without kSaved, unlike
    // every Field call after it.
    Class<RectOffset>("Engine.UI.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    // Derives from Component directly, not from Behaviour as the canvas and graphic types do. What
    // is registered is the anchors, position, size delta and pivot; the rectangle that GetRect
    // returns is not among the saved fields.
    Class<RectTransform>("Engine.UI.RectTransform")
        .Base<Component>()
        .Field("mAnchorMin", &RectTransform::mAnchorMin, kSaved)
        .Field("mAnchorMax", &RectTransform::mAnchorMax, kSaved)
        .Field("mAnchoredPosition", &RectTransform::mAnchoredPosition, kSaved)
        .Field("mSizeDelta", &RectTransform::mSizeDelta, kSaved)
        .Field("mPivot", &RectTransform::mPivot, kSaved);
    Class<Canvas>("Engine.UI.Canvas")
        .Base<Behaviour>()
        .Field("mRenderMode", &Canvas::mRenderMode, kSaved)
        .Field("mSortingOrder", &Canvas::mSortingOrder, kSaved)
        .Field("mReference", &Canvas::mReference, kSaved)
        .Field("mMatch", &Canvas::mMatch, kSaved);
    // Selectable also has a field called mInteractable. Field names are given per class, so the
    // two are separate entries and saved data for one says nothing about the other.
    Class<CanvasGroup>("Engine.UI.CanvasGroup")
        .Base<Behaviour>()
        .Field("mAlpha", &CanvasGroup::mAlpha, kSaved)
        .Field("mInteractable", &CanvasGroup::mInteractable, kSaved)
        .Field("mBlocksRaycasts", &CanvasGroup::mBlocksRaycasts, kSaved)
        .Field("mIgnoreParents", &CanvasGroup::mIgnoreParents, kSaved);
    // The colour and raycast fields are registered once here. Image and Text name Graphic as their
    // base and therefore list only what they add. The state dump prints DrawColor, not this mColor
    // field.
    Class<Graphic>("Engine.UI.Graphic")
        .Base<Behaviour>()
        .Field("mColor", &Graphic::mColor, kSaved)
        .Field("mRaycastTarget", &Graphic::mRaycastTarget, kSaved);
    Class<Image>("Engine.UI.Image")
        .Base<Graphic>()
        .Field("mSprite", &Image::mSprite, kSaved)
        .Field("mType", &Image::mType, kSaved)
        .Field("mFillAmount", &Image::mFillAmount, kSaved);
    Enum<TextAnchor>("Engine.UI.TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    Enum<HorizontalWrapMode>("Engine.UI.HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
    // Text, ScrollRect and ContentSizeFitter each register an mHorizontal of their own. The string
    // is tied to the member pointer beside it, so when copying a block, change the class in the
    // pointer as well as in the Class call.
    Class<Text>("Engine.UI.Text")
        .Base<Graphic>()
        .Field("mText", &Text::mText, kSaved)
        .Field("mFontSize", &Text::mFontSize, kSaved)
        .Field("mRichText", &Text::mRichText, kSaved)
        .Field("mAlignment", &Text::mAlignment, kSaved)
        .Field("mHorizontal", &Text::mHorizontal, kSaved);
    Class<Mask>("Engine.UI.Mask")
        .Base<Behaviour>()
        .Field("mShowGraphic", &Mask::mShowGraphic, kSaved);
    // Base of Button, Slider, InputField and OnScreenJoystick, which is why none of those four
    // lists mInteractable again.
    Class<Selectable>("Engine.UI.Selectable")
        .Base<Behaviour>()
        .Field("mInteractable", &Selectable::mInteractable, kSaved);
    Class<Button>("Engine.UI.Button")
        .Base<Selectable>()
        .Field("mPersistent", &Button::mPersistent, kSaved);
    // The registry receives pointers to data members, not setters. A value stored through them
    // reaches mValue without passing any setter of the slider, so a range check against mMin and
    // mMax cannot be assumed at that point.
    Class<Slider>("Engine.UI.Slider")
        .Base<Selectable>()
        .Field("mMin", &Slider::mMin, kSaved)
        .Field("mMax", &Slider::mMax, kSaved)
        .Field("mValue", &Slider::mValue, kSaved)
        .Field("mWholeNumbers", &Slider::mWholeNumbers, kSaved)
        .Field("mDirection", &Slider::mDirection, kSaved)
        .Field("mFill", &Slider::mFill, kSaved)
        .Field("mHandle", &Slider::mHandle, kSaved);
    Enum<InputContentType>("Engine.UI.InputContentType")
        .Value("Standard", InputContentType::Standard)
        .Value("IntegerNumber", InputContentType::IntegerNumber)
        .Value("DecimalNumber", InputContentType::DecimalNumber);
    // This mText belongs to the field itself and is distinct from the mText of the Text class,
    // although both use the same string.
    Class<InputField>("Engine.UI.InputField")
        .Base<Selectable>()
        .Field("mText", &InputField::mText, kSaved)
        .Field("mContentType", &InputField::mContentType, kSaved)
        .Field("mCharacterLimit", &InputField::mCharacterLimit, kSaved)
        .Field("mTextComponent", &InputField::mTextComponent, kSaved)
        .Field("mPlaceholder", &InputField::mPlaceholder, kSaved);
    Class<ScrollRect>("Engine.UI.ScrollRect")
        .Base<Behaviour>()
        .Field("mContent", &ScrollRect::mContent, kSaved)
        .Field("mViewport", &ScrollRect::mViewport, kSaved)
        .Field("mHorizontal", &ScrollRect::mHorizontal, kSaved)
        .Field("mVertical", &ScrollRect::mVertical, kSaved);
    // Layout settings only: neither the children nor the positions worked out for them appear
    // among the registered fields.
    Class<GridLayoutGroup>("Engine.UI.GridLayoutGroup")
        .Base<Behaviour>()
        .Field("mPadding", &GridLayoutGroup::mPadding, kSaved)
        .Field("mCellSize", &GridLayoutGroup::mCellSize, kSaved)
        .Field("mSpacing", &GridLayoutGroup::mSpacing, kSaved)
        .Field("mStartAxis", &GridLayoutGroup::mStartAxis, kSaved)
        .Field("mAlignment", &GridLayoutGroup::mAlignment, kSaved)
        .Field("mConstraint", &GridLayoutGroup::mConstraint, kSaved)
        .Field("mConstraintCount", &GridLayoutGroup::mConstraintCount, kSaved);
    Class<ContentSizeFitter>("Engine.UI.ContentSizeFitter")
        .Base<Behaviour>()
        .Field("mHorizontal", &ContentSizeFitter::mHorizontal, kSaved)
        .Field("mVertical", &ContentSizeFitter::mVertical, kSaved);
    // Derives from Selectable, so it shares that registered state with the buttons and sliders and
    // adds just its radius and knob.
    Class<OnScreenJoystick>("Engine.UI.OnScreenJoystick")
        .Base<Selectable>()
        .Field("mRadius", &OnScreenJoystick::mRadius, kSaved)
        .Field("mKnob", &OnScreenJoystick::mKnob, kSaved);
}

}  // namespace tw::ui
