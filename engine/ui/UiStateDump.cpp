/*
 * Builds the `ui` section of the state dump. Register hands Collect to the dump under that name.
 * Collect finishes the layout, walks down from each root canvas to fill one flat widget array, and
 * then lets the extender add to the finished section. The extender is the only state kept between
 * calls.
 */
#include "engine/ui/UiStateDump.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetLocator.h"

namespace tw::ui {

namespace {

constexpr const char* kSection = "ui";

// A function-local static is built on first use, so SetExtender works even when static
// initialisation of another source file calls it.
UiStateDump::Extender& TheExtender() {
    static UiStateDump::Extender extender;
    return extender;
}

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5, then 128, written
// as 80. A NaN channel comes out as 00, because fmax returns its other argument.
std::string ColourText(Color c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return buffer;
}

JsonValue Number(float v) {
    // Whole hundredths: the dump is for people and scripts, not for bits.
    return JsonValue::MakeFloat(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

// Adds the parent before its children. An object without a RectTransform gets no entry, but its
// children are still visited. `scale` is screen pixels per reference unit: at 2, a box 200 pixels
// wide is written as 100.
void Walk(GameObject* go, float scale, JsonValue& out) {
    // An inactive object ends the walk for its whole subtree, so each descendant needs only its
    // own flag checked.
    if (!go->ActiveSelf())
        return;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        JsonValue node = JsonValue::MakeObject();
        node.Add("path", JsonValue::MakeString(WidgetLocator::PathOf(go)));
        Rect box = WidgetLocator::ScreenBox(*rt);
        JsonValue rect = JsonValue::MakeArray();
        rect.Push(Number(box.x / scale));
        rect.Push(Number(box.y / scale));
        rect.Push(Number(box.width / scale));
        rect.Push(Number(box.height / scale));
        node.Add("rect", std::move(rect));
        // A disabled graphic still leaves the entry with its path and rect.
        if (Graphic* g = go->GetComponent<Graphic>(); g && g->IsEnabled()) {
            if (std::string text = g->DumpText(); !text.empty())
                node.Add("text", JsonValue::MakeString(std::move(text)));
            if (std::string sprite = g->DumpSprite(); !sprite.empty())
                node.Add("sprite", JsonValue::MakeString(std::move(sprite)));
            node.Add("colour", JsonValue::MakeString(ColourText(g->DrawColor())));
        }
        out.Push(std::move(node));
    }
    Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        Walk(t->GetChild(i)->GetGameObject(), scale, out);
}

}  // namespace

void UiStateDump::Register() {
    StateDump::Register(kSection, &UiStateDump::Collect);
}

void UiStateDump::Unregister() {
    StateDump::Unregister(kSection);
}

void UiStateDump::SetExtender(Extender extender) {
    TheExtender() = std::move(extender);
}

JsonValue UiStateDump::Collect() {
    // Must come before the walk, which reads boxes that depend on the layout.
    RectTransform::LayoutAll();
    float scale = Canvas::ReferenceScale();
    JsonValue widgets = JsonValue::MakeArray();
    std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots)
        Walk(canvas->GetGameObject(), scale, widgets);
    JsonValue section = JsonValue::MakeObject();
    section.Add("widgets", std::move(widgets));
    // Calling an empty std::function throws, hence the test.
    if (TheExtender())
        TheExtender()(section);
    return section;
}

}  // namespace tw::ui
