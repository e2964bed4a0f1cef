/*
 * Feeds pointer phases into the event system and compares the exact order of handler calls with an
 * expected log. Touch sends one phase at once, the hit object's Recorders append to the shared
 * gLog, and Take empties that log so the next check sees just what came after. SetUp lays out two
 * boxes, A and B, with empty space between them, so a test picks its receiver by coordinates
 * alone. The last test goes through the input queue and a frame step instead of calling the event
 * system itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace tw::ui {
namespace {

// Shared by all handlers, so that calls on different objects land in one sequence and their order
// can be compared. SetUp clears it, since it outlives each test's fixture.
std::vector<std::string> gLog;

// Writes down every pointer event it gets as "<label>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    std::string label;
    bool declineDrag = false;

    void Note(const char* what) { gLog.push_back(label + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData& e) override {
        Note("begin");
        // Declining comes after the note, so a refused drag still shows up in the log as "begin",
        // with no "drag" or "end" behind it.
        if (declineDrag)
            e.DeclineDrag();
    }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData& e) override {
        Note("drop");
        // Logs the drag's origin as a line of its own. It relies on pointerDrag still being set
        // during the drop, which is why the drop has to come before the end of the drag.
        gLog.push_back("  from " + (e.pointerDrag ? e.pointerDrag->GetName() : std::string("-")));
    }
};

// Only takes presses.
class PressOnly : public Behaviour, public IPointerDownHandler {
  public:
    std::string label;
    void OnPointerDown(PointerEventData&) override { gLog.push_back(label + ":down"); }
};

class DispatchTest : public UiFixture {
  protected:
    void SetUp() override {
        // Runs first because the boxes below are parented to the fixture's root.
        UiFixture::SetUp();
        gLog.clear();
        // A covers x 100 to 200 and B x 400 to 500, both y 100 to 200. The coordinates in the
        // tests depend on these numbers.
        a = Box("A", root, {100, 100});
        b = Box("B", root, {400, 100});
    }
    // The Image gives the box something for a pointer to hit; the Recorder alone has no graphic.
    // The label equals the object name, so log entries read as object names.
    Recorder* Box(const std::string& name, RectTransform* parent, Vector2 at) {
        RectTransform* rt = Widget(name, parent, at, {100, 100});
        rt->GetGameObject()->AddComponent<Image>();
        Recorder* r = rt->GetGameObject()->AddComponent<Recorder>();
        r->label = name;
        return r;
    }
    void Touch(int id, PointerPhase phase, Vector2 at) { EventSystem::Process({id, phase, at}); }
    // Swapping leaves gLog empty, so each check covers only the events since the last Take. A test
    // that wants to ignore its setup events calls it and drops the result.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(gLog);
        return out;
    }
    using Log = std::vector<std::string>;

    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(DispatchTest, AClickIsAnUpOverThePressedObjectWithNoDrag) {
    Touch(0, PointerPhase::Down, {150, 150});
    Touch(0, PointerPhase::Move, {155, 150});  // under the threshold
    Touch(0, PointerPhase::Up, {155, 150});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:up", "A:click"}));
    // Released elsewhere: the up still goes to A, no click.
    Touch(0, PointerPhase::Down, {195, 150});
    // x = 205 is past A's right edge at 200 and over no box. The press was at 195, so the pointer
    // is 10 units away, yet the log has no "begin": a release does not start a drag, a move does.
    Touch(0, PointerPhase::Up, {205, 150});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:up"}));
}

TEST_F(DispatchTest, ADropReachesTheTargetBeforeTheDragEndsOnItsOrigin) {
    Touch(0, PointerPhase::Down, {150, 150});
    Touch(0, PointerPhase::Move, {159, 150});
    // 9 units from the press is still short of the threshold, so neither begin nor drag has been
    // sent.
    EXPECT_EQ(Take(), (Log{"A:down", "A:init"}));
    Touch(0, PointerPhase::Move, {161, 150});  // 11 units from the press
    Touch(0, PointerPhase::Move, {450, 150});
    Touch(0, PointerPhase::Up, {450, 150});
    // The move that crosses the threshold sends both begin and the first drag; the move onto B
    // sends the second. After a drag the up comes without a click, although A was the pressed
    // object.
    EXPECT_EQ(Take(), (Log{"A:begin", "A:drag", "A:drag", "A:up", "B:drop", "  from A", "A:end"}));
}

TEST_F(DispatchTest, ADragStaysWithItsObjectOffItAndEndsWithoutADropOverNothing) {
    Touch(0, PointerPhase::Down, {150, 150});
    // A single move far out of A, over empty space, is enough to begin the drag. Both moves still
    // report to A, and the release finds no object to drop on.
    Touch(0, PointerPhase::Move, {700, 600});
    Touch(0, PointerPhase::Move, {710, 610});
    Touch(0, PointerPhase::Up, {710, 610});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(DispatchTest, TheDeepestObjectWithAHandlerGetsTheEventAtAllItsHandlersInOrder) {
    // A child with no handlers passes to A; A holds two recorders, a third added later.
    Recorder* second = a->GetGameObject()->AddComponent<Recorder>();
    second->label = "A2";
    // Plain covers the lower-left quarter of A, 100 to 150 on both axes. Points at 120 therefore
    // hit the child and points at 180 hit A itself.
    Widget("Plain", a->GetComponent<RectTransform>(), {0, 0}, {50, 50})
        ->GetGameObject()
        ->AddComponent<Image>();
    Touch(0, PointerPhase::Down, {120, 120});
    // Added between press and release, and still expected to get the up and the click: the
    // handlers of an object are looked up for each event, not remembered from the press.
    Recorder* third = a->GetGameObject()->AddComponent<Recorder>();
    third->label = "A3";
    Touch(0, PointerPhase::Up, {120, 120});
    EXPECT_EQ(Take(), (Log{"A:down", "A2:down", "A:init", "A2:init", "A:up", "A2:up", "A3:up",
                           "A:click", "A2:click", "A3:click"}));
    // A child with a press handler of its own takes the press; A, not pressed, gets
    // neither the up nor a click.
    RectTransform* child = a->GetComponent<RectTransform>()
                               ->GetTransform()
                               ->Find("Plain")
                               ->GetGameObject()
                               ->GetComponent<RectTransform>();
    child->GetGameObject()->AddComponent<PressOnly>()->label = "Plain";
    Touch(0, PointerPhase::Down, {120, 120});
    Touch(0, PointerPhase::Up, {120, 120});
    // The events find their receivers separately. Plain takes the press, but it has no handler for
    // the potential drag, so that one still climbs to A's three recorders.
    EXPECT_EQ(Take(), (Log{"Plain:down", "A:init", "A2:init", "A3:init"}));
    // A disabled handler is passed over.
    second->SetEnabled(false);
    third->SetEnabled(false);
    // Outside Plain, so the press goes to A directly and just its one enabled recorder answers.
    Touch(0, PointerPhase::Down, {180, 180});
    Touch(0, PointerPhase::Up, {180, 180});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:up", "A:click"}));
}

TEST_F(DispatchTest, TwoPointersKeepGesturesOfTheirOwn) {
    Touch(0, PointerPhase::Down, {150, 150});
    Touch(1, PointerPhase::Down, {450, 150});
    // Pointer 0 moves 20 units and begins its drag while pointer 1 is still down on B. B's click
    // below must not be lost to that drag, nor the drag be ended by pointer 1's release.
    Touch(0, PointerPhase::Move, {170, 150});
    Touch(1, PointerPhase::Up, {450, 150});
    Touch(0, PointerPhase::Move, {450, 160});
    Touch(0, PointerPhase::Up, {450, 160});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "B:down", "B:init", "A:begin", "A:drag", "B:up",
                           "B:click", "A:drag", "A:up", "B:drop", "  from A", "A:end"}));
    // The release has cleared pointer 0's pressed object, so nothing carries over into its next
    // gesture.
    EXPECT_EQ(EventSystem::Pressed(0), nullptr);
}

TEST_F(DispatchTest, AnObjectDisabledMidDragGetsNoMoreOfIt) {
    Touch(0, PointerPhase::Down, {150, 150});
    Touch(0, PointerPhase::Move, {200, 150});
    // Drops the press, begin and first drag from the log; only what follows the deactivation
    // matters.
    Take();
    a->GetGameObject()->SetActive(false);
    Touch(0, PointerPhase::Move, {450, 150});
    Touch(0, PointerPhase::Up, {450, 150});
    // The release is over B, yet not even B hears of it: with the dragged object inactive there is
    // no drop either.
    EXPECT_EQ(Take(), Log{});
    // Back again, it takes new gestures.
    a->GetGameObject()->SetActive(true);
    Touch(0, PointerPhase::Down, {150, 150});
    Touch(0, PointerPhase::Up, {150, 150});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:up", "A:click"}));
}

TEST_F(DispatchTest, ADestroyedPressedObjectGetsNoUp) {
    Touch(0, PointerPhase::Down, {150, 150});
    GameObject* go = a->GetGameObject();
    // Destroys the object at once, so it is already gone when the release arrives and the up has
    // no receiver left.
    Object::DestroyImmediate(go);
    Touch(0, PointerPhase::Up, {150, 150});
    EXPECT_EQ(Take(), (Log{"A:down", "A:init"}));
}

TEST_F(DispatchTest, ADeclinedDragPassesToTheNearestParentDragHandler) {
    // Slot lies on top of B from (410, 110), so the press at (420, 120) lands on Slot and B gets
    // no "down".
    Recorder* slot = Box("Slot", b->GetComponent<RectTransform>(), {10, 10});
    slot->declineDrag = true;
    Touch(0, PointerPhase::Down, {420, 120});
    Touch(0, PointerPhase::Move, {420, 160});
    Touch(0, PointerPhase::Up, {420, 160});
    // All of the handover happens in one move: Slot begins and declines, then B gets init, begin
    // and drag. Slot stays the pressed object and so gets the up. It is also what lies under the
    // pointer at release, so B's drag is dropped on its own child.
    EXPECT_EQ(Take(), (Log{"Slot:down", "Slot:init", "Slot:begin", "B:init", "B:begin", "B:drag",
                           "Slot:up", "Slot:drop", "  from B", "B:end"}));
}

struct ThresholdCase {
    const char* name;
    int width, height;
    float move;  // pixels
    bool drags;
};

TEST_F(DispatchTest, TheDragThresholdIsTenReferenceUnits) {
    const ThresholdCase cases[] = {
        {"reference, 9 px", 1280, 720, 9, false},
        {"reference, 10 px", 1280, 720, 10, true},
        {"1.5 scale, 14 px", 1920, 1080, 14, false},
        {"1.5 scale, 15 px", 1920, 1080, 15, true},
    };
    // The threshold scales with the canvas: at 1920x1080 the factor is 1.5, so 10 units are 15
    // pixels and 14 are too few. The 10 and 15 pixel rows also fix that a distance of exactly ten
    // units does drag.
    for (const ThresholdCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        float s = canvas->ScaleFactor();
        // The press point is scaled too, so that it stays in the middle of A at either screen
        // size.
        Vector2 at{150 * s, 150 * s};
        Touch(0, PointerPhase::Down, at);
        Touch(0, PointerPhase::Move, at + Vector2(c.move, 0));
        Log log = Take();
        bool dragged = std::find(log.begin(), log.end(), "A:begin") != log.end();
        EXPECT_EQ(dragged, c.drags) << c.name;
        // Ends the gesture and discards its events, so the next case starts with no pointer held
        // and an empty log.
        Touch(0, PointerPhase::Up, at);
        Take();
    }
}

TEST_F(DispatchTest, TheFramesPointerEventsAreDispatchedInTheFrame) {
    Input::SetTouch(0, PointerPhase::Down, {150, 150});
    // Both phases are queued before the one Step. The log requires that the second does not
    // replace the first and that they are sent in order.
    Input::SetTouch(0, PointerPhase::Up, {150, 150});
    Step();
    EXPECT_EQ(Take(), (Log{"A:down", "A:init", "A:up", "A:click"}));
}

}  // namespace
}  // namespace tw::ui
