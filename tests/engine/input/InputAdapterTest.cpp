/*
 * Feeds made-up key, stick, touch and mouse input frame by frame, and checks which move, look and
 * attack calls reach a registered receiver and which pointer events are left for the interface.
 * Frame begins the input frame, runs the feed and then updates the adapter, so what a feed
 * recorded can be checked until the next Frame. Keys, axes, buttons and touches stay as they were
 * set from one Frame to the next, and many steps build on that. Input, InputAdapter and
 * PlayerControls keep static state, so the fixture resets them before and after each test.
 */
#include "engine/input/InputAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenStick.h"
#include "engine/input/PlayerControls.h"

namespace tw {
namespace {

// Writes down what the controls deliver.
class Receiver : public Behaviour, public IPlayerControls {
  public:
    std::vector<Vector2> moves;
    std::vector<Vector2> looks;
    std::vector<std::string> attacks;

    void OnMove(const InputValue& v) override { moves.push_back(v.Get()); }
    void OnLook(Vector2 d) override { looks.push_back(d); }
    void OnBeginAttack() override { attacks.push_back("begin"); }
    void OnEndAttack() override { attacks.push_back("end"); }
    // Adds up all looks so far, so a test can check the total turn without depending on how many
    // calls delivered it.
    Vector2 LookSum() const {
        Vector2 s;
        for (auto l : looks)
            s = s + l;
        return s;
    }
};

class InputAdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(AppOptions{}, std::make_shared<ManualTimeSource>());
        Input::Reset();
        InputAdapter::Reset();
        PlayerControls::Clear();
        receiver = GameObject::Create("Player")->AddComponent<Receiver>();
        PlayerControls::Register(receiver);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the receivers and the input state go while the application
        // still exists, and the application goes last.
        PlayerControls::Clear();
        InputAdapter::Reset();
        Input::Reset();
        app.reset();
    }
    // One frame: what the window would feed, then the adapter.
    template <class F>
    void Frame(F&& feed, float dt = 1.0f / 60.0f) {
        // Has to come before the feed, so that what the feed records belongs to this frame and the
        // previous frame's events are gone.
        Input::BeginFrame();
        feed();
        InputAdapter::Update(dt, 1280);
    }
    void Frame() {
        Frame([] {});
    }

    std::unique_ptr<Application> app;
    Receiver* receiver = nullptr;
    LogCapture log;
};

TEST_F(InputAdapterTest, KeysMoveAtFullLengthAndEveryChangeIsSent) {
    struct Case {
        std::vector<Key> keys;
        Vector2 move;
    };
    const float d = 1.0f / std::sqrt(2.0f);
    // Two keys for the same direction count once, so Left with A stays at length 1, and opposite
    // keys cancel. The diagonal's d is about 0.707, which makes its length 1 as well.
    const Case cases[] = {
        {{Key::W}, {0, 1}},         {{Key::W, Key::D}, {d, d}},
        {{Key::Down}, {0, -1}},     {{Key::Left, Key::A}, {-1, 0}},
        {{Key::A, Key::D}, {0, 0}}, {{}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Keys stay down between frames, so all eight are let go before the case's own are
        // pressed.
        Frame([&] {
            for (Key k :
                 {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right}) {
                Input::SetKey(k, false);
            }
            for (Key k : c.keys)
                Input::SetKey(k, true);
        });
        EXPECT_NEAR(c.move.x, InputAdapter::MoveValue().x, 1e-6f);
        EXPECT_NEAR(c.move.y, InputAdapter::MoveValue().y, 1e-6f);
    }
    // Sent on change only: W, W+D, Down, Left, and the stop (the last frame repeats it).
    ASSERT_EQ(5u, receiver->moves.size());
    EXPECT_EQ(Vector2(0, 0), receiver->moves.back());
    Frame();
    EXPECT_EQ(5u, receiver->moves.size());
}

TEST_F(InputAdapterTest, TheFurthestPushedStickWins) {
    Frame([] {
        Input::SetGamepadConnected(true);
        Input::SetGamepadAxis(GamepadAxis::LeftX, 0.15f);  // inside the dead zone
    });
    EXPECT_EQ(Vector2(0, 0), InputAdapter::MoveValue());
    EXPECT_TRUE(receiver->moves.empty());
    Frame([] { Input::SetGamepadAxis(GamepadAxis::LeftX, 0.6f); });
    // The range beyond the dead zone is stretched rather than passed through: with an edge at 0.2,
    // a push of 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5.
    EXPECT_NEAR(0.5f, InputAdapter::MoveValue().x, 1e-6f);
    // The stick is still pushed to 0.5; the key's full length replaces it and is not added to it.
    Frame([] { Input::SetKey(Key::S, true); });
    EXPECT_EQ(Vector2(0, -1), InputAdapter::MoveValue());
    // The length counts, not each axis: (0.1, 0.1) is about 0.14 long and falls inside. (3, 4) has
    // length 5 and is cut to 1.
    EXPECT_EQ(Vector2(), InputAdapter::ApplyDeadZone({0.1f, 0.1f}));
    Vector2 full = InputAdapter::ApplyDeadZone({3.0f, 4.0f});
    EXPECT_NEAR(1.0f, full.Magnitude(), 1e-6f);
}

TEST_F(InputAdapterTest, TheOnScreenStickMovesWithATouchOnTheLeft) {
    // With a radius of 100, the 50 units dragged below give 50 / 100 = 0.5.
    InputAdapter::TouchStick().SetRadius(100.0f);
    Frame([] { Input::SetTouch(3, PointerPhase::Down, {200, 200}); });
    Frame([] { Input::SetTouch(3, PointerPhase::Move, {250, 200}); });
    EXPECT_EQ(Vector2(0.5f, 0.0f), InputAdapter::MoveValue());
    // 300 units up from the press would be 3 radii, so the value is cut to 1.
    Frame([] { Input::SetTouch(3, PointerPhase::Move, {200, 500}); });
    EXPECT_EQ(Vector2(0.0f, 1.0f), InputAdapter::MoveValue());  // held at the rim
    Frame([] { Input::SetTouch(3, PointerPhase::Up, {200, 500}); });
    EXPECT_EQ(Vector2(0.0f, 0.0f), InputAdapter::MoveValue());
    EXPECT_TRUE(receiver->looks.empty());

    // Only the finger that holds the stick moves it.
    OnScreenStick stick(50.0f);
    stick.Press(1, {0, 0});
    stick.Drag(2, {50, 0});
    EXPECT_EQ(Vector2(), stick.Value());
    // A press by a second finger while the first still holds the stick must not take it over.
    stick.Press(2, {10, 10});
    EXPECT_EQ(1, stick.PointerId());
}

TEST_F(InputAdapterTest, ATouchElsewhereTurnsTheViewAsTheTouchAreaDoes) {
    Frame([] { Input::SetTouch(0, PointerPhase::Down, {900, 300}); });
    Frame([] {
        // Both moves fall into one frame: (10, -5) + (20, -5) = (30, -10), delivered as a single
        // look.
        Input::SetTouch(0, PointerPhase::Move, {910, 295});
        Input::SetTouch(0, PointerPhase::Move, {930, 290});
    });
    EXPECT_EQ(Vector2(30, -10), receiver->LookSum());
    EXPECT_EQ(1u, receiver->looks.size());  // one look per frame

    InputAdapter::SetTouchFallback(false);
    // The finger is still down and moves another 60 units, yet no look is sent once the fallback
    // is off.
    Frame([] { Input::SetTouch(0, PointerPhase::Move, {990, 290}); });
    EXPECT_EQ(1u, receiver->looks.size());
    // The touches still reach the interface.
    ASSERT_EQ(1u, Input::PointerEvents().size());
    EXPECT_EQ(0, Input::PointerEvents()[0].pointerId);
}

TEST_F(InputAdapterTest, TheCapturedMouseLooksAndAttacksAndTheReleasedOneFeedsTheInterface) {
    Input::SetPlayMode(true);
    Frame();
    Frame([] { Input::AddMouseMotion({700, 400}, {6, 4}); });
    // Moving the mouse up looks up: the delta a finger dragging down would give.
    EXPECT_EQ(Vector2(6, -4), receiver->LookSum());
    EXPECT_TRUE(Input::PointerEvents().empty());

    Frame([] { Input::SetMouseButton(MouseButton::Left, true, {700, 400}); });
    Frame([] { Input::SetMouseButton(MouseButton::Left, false, {700, 400}); });
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), receiver->attacks);

    // Escape hands the pointer to the interface; a held attack ends with it.
    Frame([] { Input::SetMouseButton(MouseButton::Left, true, {700, 400}); });
    // The button is still held here, so the second "end" comes from losing the capture and not
    // from a release.
    Frame([] { Input::SetKey(Key::Escape, true); });
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "end", "begin", "end"}), receiver->attacks);
    Frame([] {
        Input::SetMouseButton(MouseButton::Left, false, {700, 400});
        Input::AddMouseMotion({710, 410}, {10, 10});
    });
    // The motion of (10, 10) went to the interface, so the sum stays where the captured mouse left
    // it.
    EXPECT_EQ(Vector2(6, -4), receiver->LookSum());
    ASSERT_EQ(2u, Input::PointerEvents().size());
    EXPECT_EQ(PointerPhase::Up, Input::PointerEvents()[0].phase);
    EXPECT_EQ(PointerPhase::Move, Input::PointerEvents()[1].phase);
    EXPECT_EQ(Vector2(710, 410), Input::PointerEvents()[1].position);

    // The click that takes the pointer back does not attack.
    Frame([] { Input::SetMouseButton(MouseButton::Left, true, {700, 400}); });
    EXPECT_TRUE(Input::IsPointerCaptured());
    Frame([] { Input::SetMouseButton(MouseButton::Left, false, {700, 400}); });
    // Neither the press that took the pointer back nor its release added to the four calls from
    // before.
    EXPECT_EQ(4u, receiver->attacks.size());

    // The interface asking for the pointer releases it too.
    Input::SetPlayMode(false);
    EXPECT_FALSE(Input::IsPointerCaptured());
}

TEST_F(InputAdapterTest, AnInterfaceThatChoosesTheClicksTakesThePointerBackItself) {
    Input::SetPlayMode(true);
    Input::SetClickResumesCapture(false);
    Frame([] { Input::SetKey(Key::Escape, true); });
    EXPECT_FALSE(Input::IsPointerCaptured());
    // A click on a widget stays with the interface, its release too.
    Frame([] { Input::SetMouseButton(MouseButton::Left, true, {700, 400}); });
    Frame([] { Input::SetMouseButton(MouseButton::Left, false, {700, 400}); });
    EXPECT_FALSE(Input::IsPointerCaptured());
    // The list holds this frame's events only, so the press from the frame before is no longer in
    // it.
    ASSERT_EQ(1u, Input::PointerEvents().size());
    EXPECT_EQ(PointerPhase::Up, Input::PointerEvents()[0].phase);
    // A click on the blank screen, as the interface decides.
    Input::ResumeCapture();
    EXPECT_TRUE(Input::IsPointerCaptured());
    EXPECT_TRUE(receiver->attacks.empty());
}

TEST_F(InputAdapterTest, TheRightStickLooksAndTheTriggerAttacks) {
    Frame(
        [] {
            Input::SetGamepadConnected(true);
            Input::SetGamepadAxis(GamepadAxis::RightX, 1.0f);
            Input::SetGamepadAxis(GamepadAxis::RightY, 1.0f);
        },
        0.5f);
    // The push (1, 1) is cut to length 1, about (0.707, 0.707), and y is turned round for the
    // look. The stick gives a speed, so the frame's 0.5 s scales the turn.
    Vector2 expected = Vector2(1, -1) / std::sqrt(2.0f) * (InputAdapter::kStickLookSpeed * 0.5f);
    EXPECT_NEAR(expected.x, receiver->LookSum().x, 1e-3f);
    EXPECT_NEAR(expected.y, receiver->LookSum().y, 1e-3f);

    // Press at 0.5, release at 0.35 or less: no chatter in between.
    for (float t : {0.3f, 0.6f, 0.45f, 0.7f, 0.3f, 0.2f}) {
        // 0.3 does nothing, 0.6 begins, 0.45 and 0.7 keep the attack going, 0.3 ends it and 0.2
        // changes nothing, so one pair is sent.
        Frame([&] { Input::SetGamepadAxis(GamepadAxis::RightTrigger, t); });
    }
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), receiver->attacks);
}

TEST_F(InputAdapterTest, ReceiversComeAndGo) {
    Receiver* second = GameObject::Create("Watcher")->AddComponent<Receiver>();
    PlayerControls::Register(second);
    // Registering twice must not deliver twice: the count of 2 is this receiver and the fixture's
    // own, and the look below arrives once.
    PlayerControls::Register(second);
    EXPECT_EQ(2, PlayerControls::ReceiverCount());
    PlayerControls::SendLook({1, 2});
    EXPECT_EQ(1u, second->looks.size());
    // Destroyed without unregistering, so the next send has to pass over it and the count drops to
    // 1. The pointer second must not be used from here on.
    Object::DestroyImmediate(second->GetGameObject());
    PlayerControls::SendLook({1, 2});
    EXPECT_EQ(1, PlayerControls::ReceiverCount());
    EXPECT_EQ(2u, receiver->looks.size());
    PlayerControls::Unregister(receiver);
    EXPECT_EQ(0, PlayerControls::ReceiverCount());
    PlayerControls::Register(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "PlayerControls: only a live engine object can receive the controls"));
}

TEST_F(InputAdapterTest, LosingTheFocusLetsGoOfKeysAndPointer) {
    Input::SetPlayMode(true);
    Frame([] { Input::SetKey(Key::W, true); });
    EXPECT_EQ(Vector2(0, 1), InputAdapter::MoveValue());
    // No feed lets go of W; losing the focus does, and it counts as a release in this frame, which
    // is why GetKeyUp holds below.
    Frame([] { Input::SetFocus(false); });
    EXPECT_EQ(Vector2(0, 0), InputAdapter::MoveValue());
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

}  // namespace
}  // namespace tw
