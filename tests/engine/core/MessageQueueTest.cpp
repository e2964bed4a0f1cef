/*
 * Exercises text messages posted to an object by name: a post only queues the message, and the
 * handler runs when a later frame is stepped. A receiver on the object "Callback" writes what it
 * hears to the shared journal, so the tests post, step and compare. Checks made before Step() show
 * that nothing was delivered early; checks after it show what arrived and in which order.
 */
#include <thread>

#include "engine/core/MessageQueue.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace tw::testing {
namespace {

// Notes each text it receives; on "Echo" it posts again from inside the delivery.
class Receiver : public Behaviour {
  public:
    Receiver() {
        AnswerMessage("OnNative", [this](const std::string& text) { Note("OnNative:" + text); });
        AnswerMessage("Echo", [](const std::string& text) {
            Note("Echo:" + text);
            // This post is made while a message is being delivered, so it must stay out of the
            // current pass; a receiver that answers itself could otherwise keep one frame busy
            // forever.
            MessageQueue::Post("Callback", "OnNative", "echoed " + text);
        });
        AnswerMessage("Ping", [] { Note("Ping"); });
    }
};

class MessageQueueTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("Callback")->AddComponent<Receiver>();
    }
};

TEST_F(MessageQueueTest, DeliversOnALaterFrameNeverInsideThePost) {
    MessageQueue::Post("Callback", "OnNative", "{\"ContextId\":0}");
    EXPECT_TRUE(Journal().empty());
    Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"OnNative:{\"ContextId\":0}"});
    EXPECT_EQ(0u, MessageQueue::PendingCount());
}

TEST_F(MessageQueueTest, KeepsPostingOrderAndPassesNoTextToPlainHandlers) {
    MessageQueue::Post("Callback", "OnNative", "a");
    MessageQueue::Post("Callback", "Ping", "ignored");
    MessageQueue::Post("Callback", "OnNative", "b");
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnNative:a", "Ping", "OnNative:b"}));
}

TEST_F(MessageQueueTest, APostDuringDeliveryWaitsForTheNextFrame) {
    MessageQueue::Post("Callback", "Echo", "x");
    Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Echo:x"});
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Echo:x", "OnNative:echoed x"}));
}

TEST_F(MessageQueueTest, AnUnknownObjectIsLoggedAndTheMessageDropped) {
    MessageQueue::Post("NoSuchObject", "OnNative", "lost");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Message OnNative for \"NoSuchObject\" dropped: no such object"));
    // Creating the object afterwards shows that the message was dropped and not held until the
    // name exists.
    GameObject::Create("NoSuchObject")->AddComponent<Receiver>();
    Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MessageQueueTest, AnotherThreadMayPost) {
    std::thread poster([] { MessageQueue::Post("Callback", "OnNative", "from a worker"); });
    // Joining first makes sure the post is complete, so the empty journal proves that posting does
    // not deliver on the worker thread.
    poster.join();
    EXPECT_TRUE(Journal().empty());
    Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"OnNative:from a worker"});
}

TEST_F(MessageQueueTest, AReceiverKeptThroughLoadsHearsAfterALoad) {
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("Other"); });
    // The load is carried out before the message is delivered in the same Step(); without this
    // mark the receiver would go with its old scene.
    Object::DontDestroyOnLoad(GameObject::Find("Callback"));
    SceneManager::LoadScene("Next");
    MessageQueue::Post("Callback", "OnNative", "after the load");
    Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"OnNative:after the load"});
    SceneManager::UnregisterScene("Next");
}

TEST_F(MessageQueueTest, ANewApplicationStartsWithNothingPending) {
    MessageQueue::Post("Callback", "OnNative", "stale");
    // The new Application is built before the assignment destroys the old one, so the two overlap
    // briefly; the count is read after both steps.
    app = std::make_unique<Application>(AppOptions{}, clock);
    EXPECT_EQ(0u, MessageQueue::PendingCount());
}

}  // namespace
}  // namespace tw::testing
