/*
 * Checks objects that count their references and the manager that makes, finds and discards them
 * by name. The objects and a listening manager append to one shared call log, and most tests
 * compare that log to prove which hooks ran and in which order. A count that drops to zero leads
 * to removal either at once or at the next sweep, depending on how the manager was built. The
 * harder cases change the map or the owners while a hook is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Debugger.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/ReferenceObject.h"
#include "framework/core/TReferenceManager.h"

namespace Skerrow {
namespace {

// Shared by the objects and managers of a test. SetUp clears it, and tests clear it again after
// their preparation so that expectations cover just the step under test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The manager builds this type through reflection, which is why Register declares a constructor
// taking the name and the manager. OnDiscard lets a test act in the middle of a discard.
struct Counted : ReferenceObject {
    Counted(std::string rName, ReferenceManager* rManager)
        : ReferenceObject(std::move(rName), rManager) {
        ++sMade;
    }
    void Discard() override {
        // Logged before the callback, so whatever the callback triggers appears after the discard
        // that caused it.
        Calls().push_back("Discard " + Name());
        if (OnDiscard)
            OnDiscard(*this);
    }
    void OnReferenceValid() override { Calls().push_back("Valid " + Name()); }
    void OnReferenceEmpty() override { Calls().push_back("Empty " + Name()); }

    std::function<void(Counted&)> OnDiscard;
    static inline int sMade = 0;
};

// Reports the manager's hooks, to see them run before the object's.
struct Listening : TReferenceManager<Counted> {
    using TReferenceManager<Counted>::TReferenceManager;
    void HandleReferenceValid(ReferenceObject& rObject) override {
        Calls().push_back("Manager valid " + rObject.Name());
    }
    void HandleReferenceEmpty(ReferenceObject& rObject) override {
        Calls().push_back("Manager empty " + rObject.Name());
        // Forwarded so that the manager's own handling of an empty object still runs.
        TReferenceManager<Counted>::HandleReferenceEmpty(rObject);
    }
};

// No reflected constructor: the manager cannot make it.
struct Unmakeable : ReferenceObject {
    using ReferenceObject::ReferenceObject;
    void Discard() override {}
};

// SetUp calls this before each test, so registering the same types repeatedly has to be harmless.
// Unmakeable gets no constructor on purpose.
void Register() {
    RegisterFrameworkSceneTypes();
    tw::Class<Counted>("Test.Counted")
        .Base<ReferenceObject>()
        .Ctor<std::string, ReferenceManager*>();
    RegisterReferenceManager<Counted>("Test.Counted");
    tw::Class<Listening>("Test.Listening").Base<TReferenceManager<Counted>>();
    tw::Class<Unmakeable>("Test.Unmakeable").Base<ReferenceObject>();
    RegisterReferenceManager<Unmakeable>("Test.Unmakeable");
}

class ReferenceManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Register();
        Calls().clear();
        Counted::sMade = 0;
    }
};

TEST_F(ReferenceManagerTest, CountsWithHooksOnTheStepsToOneAndToZero) {
    TReferenceManager<Counted> manager;
    std::shared_ptr<Counted> a = manager.GetOrCreateObject("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->Manager(), &manager);
    EXPECT_EQ(a->ReferenceCount(), 0);  // made, not referenced

    EXPECT_EQ(a->Increment(), 1);
    EXPECT_EQ(a->Increment(), 2);
    EXPECT_EQ(a->Decrement(), 1);
    // Of the steps 0-1-2-1 just the first one calls a hook. Moving between 1 and 2 is silent.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Valid a"}));
    EXPECT_EQ(a->Decrement(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Valid a", "Empty a"}));

    Calls().clear();
    EXPECT_EQ(a->Decrement(), 0);  // never below 0, no hook
    EXPECT_EQ(a->ReferenceCount(), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ReferenceManagerTest, ManagerHooksRunBeforeTheObjects) {
    Listening manager;
    auto a = manager.GetOrCreateObject("a");
    a->Increment();
    a->Decrement();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Manager valid a", "Valid a", "Manager empty a",
                                                 "Empty a"}));
}

TEST_F(ReferenceManagerTest, GetOrCreateMakesOnceAndReportsWhetherItMade) {
    TReferenceManager<Counted> manager;
    std::shared_ptr<Counted> first;
    // The result tells whether an object was made, and the second argument receives the object in
    // both cases.
    EXPECT_TRUE(manager.GetOrCreateObject("x", first));
    std::shared_ptr<Counted> second;
    EXPECT_FALSE(manager.GetOrCreateObject("x", second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Counted::sMade, 1);
    EXPECT_TRUE(manager.Contains("x"));
    EXPECT_FALSE(manager.Contains("y"));
    EXPECT_EQ(manager.Get("x"), first);
    EXPECT_EQ(manager.Get("y"), nullptr);
}

TEST_F(ReferenceManagerTest, DeferredManagerKeepsEmptyObjectsUntilTheSweep) {
    TReferenceManager<Counted> manager;  // deferred by default
    EXPECT_FALSE(manager.IsImmediate());
    for (const char* name : {"a", "b", "c", "d"})
        manager.GetOrCreateObject(name)->Increment();
    // After this loop b and d stay at zero, c was never released, and a is about to be taken
    // again.
    for (const char* name : {"d", "b", "a"})
        manager.Get(name)->Decrement();
    // An empty object that is referenced again before the sweep stays.
    manager.Get("a")->Increment();
    Calls().clear();
    // Reaching zero removes nothing from a deferred manager.
    EXPECT_EQ(manager.Count(), 4u);

    manager.DiscardReferenceEmpty();
    // Insertion order, not the order the counts dropped.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Discard b", "Discard d"}));
    EXPECT_EQ(manager.Names(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ReferenceManagerTest, ImmediateManagerDiscardsOnTheStepToEmpty) {
    TReferenceManager<Counted> manager(true);
    std::shared_ptr<Counted> a = manager.GetOrCreateObject("a");
    std::weak_ptr<Counted> watch = a;
    a->Increment();
    a.reset();  // the manager holds the only reference now
    // A raw pointer adds no owner. A shared_ptr held here would keep the object alive and hide a
    // lifetime error inside Decrement.
    Counted* raw = manager.Get("a").get();
    Calls().clear();
    EXPECT_EQ(raw->Decrement(), 0);
    // The object outlives its own hooks although the manager let go of it inside them.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Discard a", "Empty a"}));
    EXPECT_FALSE(manager.Contains("a"));
    // Once Decrement has returned nothing owns the object any more, so it must really be gone.
    EXPECT_TRUE(watch.expired());
}

TEST_F(ReferenceManagerTest, ImmediateDiscardOnlyForTheMappedObjectItself) {
    TReferenceManager<Counted> manager(true);
    auto mapped = manager.GetOrCreateObject("a");
    // An object of the same name that the map does not hold.
    auto stranger = std::make_shared<Counted>("a", &manager);
    // The stranger's drop to zero must not remove "a" from the map. The manager has to compare the
    // object itself, since a lookup by name alone would discard the wrong one.
    stranger->Increment();
    Calls().clear();
    stranger->Decrement();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Empty a"}));
    EXPECT_EQ(manager.Get("a"), mapped);
}

TEST_F(ReferenceManagerTest, SweepWalksASnapshotWhileDiscardsChangeTheMap) {
    TReferenceManager<Counted> manager;
    for (const char* name : {"a", "b", "c", "d"})
        manager.GetOrCreateObject(name);
    std::shared_ptr<Counted> c = manager.Get("c");
    std::shared_ptr<Counted> d = manager.Get("d");
    d->Increment();
    // Discarding a releases d (as a bundle releases its dependency), references c again
    // before the sweep reaches it, and makes a new entry e.
    manager.Get("a")->OnDiscard = [&](Counted&) {
        // All three changes happen while the sweep is under way: d becomes empty, c stops being
        // empty, and e joins the map with a count of zero.
        d->Decrement();
        c->Increment();
        manager.GetOrCreateObject("e");
    };
    Calls().clear();

    // The snapshot holds a, b and c. Discarding a empties d and takes c, then b is discarded and c
    // is passed over. Neither d nor e was in the snapshot, so they wait for the next sweep.
    manager.DiscardReferenceEmpty();
    // Only what was empty when the sweep began and still is when reached.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Discard a", "Empty d", "Valid c", "Discard b"}));
    EXPECT_EQ(manager.Names(), (std::vector<std::string>{"c", "d", "e"}));

    Calls().clear();
    // Now d and e are at zero and c is still referenced, so one more sweep leaves c alone.
    manager.DiscardReferenceEmpty();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Discard d", "Discard e"}));
    EXPECT_EQ(manager.Names(), (std::vector<std::string>{"c"}));
}

TEST_F(ReferenceManagerTest, DiscardAllIgnoresCountsAndEmptiesTheMap) {
    TReferenceManager<Counted> manager;
    manager.GetOrCreateObject("a")->Increment();
    manager.GetOrCreateObject("b");
    manager.GetOrCreateObject("c")->Increment();
    Calls().clear();
    manager.DiscardAllAndClear();
    // Objects a and c still have a count of 1, yet they are discarded like b, in insertion order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Discard a", "Discard b", "Discard c"}));
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(ReferenceManagerTest, ObjectsThatOutliveTheirManagerStopReporting) {
    std::shared_ptr<Counted> kept;
    {
        Listening manager;
        kept = manager.GetOrCreateObject("a");
    }
    // The manager clears this back pointer when it dies. Otherwise the next count change would
    // call a hook on a destroyed manager.
    EXPECT_EQ(kept->Manager(), nullptr);
    Calls().clear();
    kept->Increment();
    kept->Decrement();
    // No "Manager" lines appear, but the object's own hooks still run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Valid a", "Empty a"}));
}

TEST_F(ReferenceManagerTest, AClassWithoutTheConstructorRaisesTheReflectionError) {
    TReferenceManager<Unmakeable> manager;
    try {
        manager.GetOrCreateObject("a");
        FAIL() << "expected the construction error";
    } catch (const DebuggerException& e) {
        EXPECT_STREQ(e.what(), "Invalid Constructor");
    }
    // A failed construction must leave no entry behind, or a later Get would find a null object
    // under this name.
    EXPECT_FALSE(manager.Contains("a"));
}

}  // namespace
}  // namespace Skerrow
