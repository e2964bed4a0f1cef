/*
 * Tests sound entries (fixed, random and sequence) from the call of Play or PlayAtPoint until a
 * clip reaches the hub's slots, and the clip library that turns names into synthesised clips.
 * SoundEntryTest listens on both slots, so `heard` records which clips arrived, in which order and
 * at which point. Delays run in a coroutine host and are driven by Step() on a manual clock. The
 * library and content tests work without that fixture: they look up good and bad names, and walk
 * the authored JSON files to check that the names in sound entries resolve.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"
#include "framework/core/CoroutineManager.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/ACSRandom.h"
#include "game/sound/ACSSequence.h"
#include "game/sound/AudioClipLibrary.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::Heard;

// An authored record that holds an entry, as the settings and the characters do.
struct SoundHolder {
    // Held through the interface, so saved data has to name the concrete class in "$type".
    std::shared_ptr<IAudio> Sound;
};

template <class T>
std::shared_ptr<T> Entry(float fDelay) {
    auto entry = std::make_shared<T>();
    entry->Delay = fDelay;
    return entry;
}

std::shared_ptr<ACSFixed> Fixed(std::string rClip, float fDelay = 0.0f) {
    auto entry = Entry<ACSFixed>(fDelay);
    entry->Data = std::move(rClip);
    return entry;
}

class SoundEntryTest : public Testing::SoundTest {
  protected:
    void SetUp() override {
        // The base sets `events`, which Listen() writes to, so it has to run first.
        SoundTest::SetUp();
        Listen();
    }
};

TEST_F(SoundEntryTest, WithoutADelayTheClipIsHandedOverWithinTheCall) {
    // A negative delay counts as no delay.
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        heard.clear();
        auto entry = Fixed("Click", delay);
        entry->Play();
        entry->PlayAtPoint(tw::Vector3(1, 2, 3));
        EXPECT_EQ(heard, (Heard{"Synth/Click", "Synth/Click@(1, 2, 3)"}));
    }
    // Nothing to wait for needs no routine host.
    EXPECT_FALSE(Skerrow::CoroutineManager::GCoroutineObject);
}

TEST_F(SoundEntryTest, TheDelayRunsOnRealTimeAlsoWhileTheGameIsPaused) {
    tw::Time::SetTimeScale(0.0f);
    Step();
    auto entry = Fixed("Splash", 0.5f);
    entry->Play();
    EXPECT_TRUE(heard.empty());
    Step(0.25);
    EXPECT_TRUE(heard.empty());
    Step(0.25);
    EXPECT_EQ(heard, (Heard{"Synth/Splash"}));
    // Game time stood still, so the half second was counted on the real clock.
    EXPECT_EQ(tw::Time::GameTime(), 0.0f);
    // A delayed sound fires once; a further second adds nothing.
    Step(1.0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SoundEntryTest, TheClipIsChosenWhenTheDelayEnds) {
    auto fixed = Fixed("Click", 0.5f);
    fixed->Play();
    // The waiting sound reads Data only when its delay ends, so this change still reaches it.
    fixed->Data = "Hit";
    Step(0.5);
    EXPECT_EQ(heard, (Heard{"Synth/Hit"}));

    // A random entry draws after the wait, not at the call.
    tw::ScriptedRandom random;
    auto pick = Entry<ACSRandom>(0.5f);
    pick->List = {"Click", "Hit", "Splash"};
    const uint64_t draws = tw::Random::DrawCount();
    pick->Play();
    EXPECT_EQ(tw::Random::DrawCount(), draws);
    // Queued only after Play() has returned. The draw at the end of the wait takes 2 as an index
    // into the list, which gives Splash.
    random.PushUInt(2);
    Step(0.5);
    EXPECT_EQ(heard, (Heard{"Synth/Hit", "Synth/Splash"}));
    EXPECT_EQ(random.PendingUInts(), 0u);
    EXPECT_EQ(random.Missing(), 0);
}

TEST_F(SoundEntryTest, ASequencePlayedTwiceYieldsItsClipsInTheOrderTheDelaysEnd) {
    auto entry = Entry<ACSSequence>(0.5f);
    entry->List = {"Click", "Hit", "Splash"};
    entry->Play();
    // The delay is read at the call, so the first sound keeps its 0.5 s. The second ends its wait
    // at 0.2 s and takes Click, the first clip in turn; the earlier call ends at 0.5 s and gets
    // Hit.
    entry->Delay = 0.2f;
    entry->PlayAtPoint(tw::Vector3(0, 1, 0));
    Step(0.2);
    EXPECT_EQ(heard, (Heard{"Synth/Click@(0, 1, 0)"}));
    Step(0.3);
    EXPECT_EQ(heard, (Heard{"Synth/Click@(0, 1, 0)", "Synth/Hit"}));
}

TEST_F(SoundEntryTest, PlayAtPointKeepsThePositionOfTheCall) {
    auto entry = Fixed("Hit", 0.5f);
    tw::Vector3 where(1, 2, 3);
    // The wait keeps its own copy of the position, since the caller's vector changes before it
    // ends.
    entry->PlayAtPoint(where);
    where = tw::Vector3(9, 9, 9);
    Step(0.5);
    EXPECT_EQ(heard, (Heard{"Synth/Hit@(1, 2, 3)"}));
}

TEST_F(SoundEntryTest, ASequenceGoesRoundAndStartsAtTheFirstClip) {
    ACSSequence entry;
    entry.List = {"Click", "Hit", "Splash"};
    // Four plays of three clips: the fourth wraps round to Click, which leaves the second clip
    // next in turn.
    for (int i = 0; i < 4; ++i)
        entry.Play();
    EXPECT_EQ(heard, (Heard{"Synth/Click", "Synth/Hit", "Synth/Splash", "Synth/Click"}));
    // A list that shrank under the turn starts over.
    entry.List = {"Eat"};
    // The turn stands at the second clip, which a list of one does not have, so the first one
    // plays.
    entry.Play();
    entry.List.clear();
    // An empty list still calls the slot, with a null clip, which is heard as "none".
    entry.Play();
    EXPECT_EQ(heard.back(), "none");
    EXPECT_EQ(heard[heard.size() - 2], "Synth/Eat");
}

TEST_F(SoundEntryTest, ARandomEntryDrawsOnlyWhenThereIsAChoice) {
    tw::ScriptedRandom random;
    ACSRandom entry;
    const uint64_t draws = tw::Random::DrawCount();
    entry.Play();  // no list: no clip
    entry.List = {"Pickup"};
    for (int i = 0; i < 3; ++i)
        entry.Play();
    EXPECT_EQ(heard, (Heard{"none", "Synth/Pickup", "Synth/Pickup", "Synth/Pickup"}));
    // Neither an empty list nor a single clip uses up a random value, so such entries do not shift
    // the draws of other code.
    EXPECT_EQ(tw::Random::DrawCount(), draws);

    heard.clear();
    entry.List = {"Click", "Hit", "Splash"};
    // Each value is used as an index: 1, 0, 2 give Hit, Click, Splash.
    random.PushUInts({1, 0, 2});
    for (int i = 0; i < 3; ++i)
        entry.Play();
    EXPECT_EQ(heard, (Heard{"Synth/Hit", "Synth/Click", "Synth/Splash"}));
    EXPECT_EQ(random.Missing(), 0);
}

TEST_F(SoundEntryTest, ADelayedSoundIsDroppedWithItsHostOrItsEntry) {
    auto entry = Fixed("Click", 0.5f);
    entry->Play();
    ASSERT_TRUE(Skerrow::CoroutineManager::GCoroutineObject);
    // The waiting sound runs on this object and ends with it, without being played early.
    tw::Object::DestroyImmediate(Skerrow::CoroutineManager::GCoroutineObject->GetGameObject());
    Step(1.0);
    EXPECT_TRUE(heard.empty());

    // The next delayed sound gets a new host.
    entry->Play();
    Step(0.5);
    EXPECT_EQ(heard, (Heard{"Synth/Click"}));

    // The record holding an entry may let it go while its sound waits.
    entry->Play();
    // The wait does not keep its entry alive. The count of 1 below is the sound heard before this.
    entry.reset();
    Step(1.0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SoundEntryTest, ACopyIsANewEntryWithTheSameClipAndDelay) {
    auto entry = Fixed("Craft", 0.5f);
    entry->Play();
    // Made while a sound of the original is waiting. Had that wait been copied as well, Craft
    // would be heard twice.
    ACSFixed copy = *entry;
    entry.reset();
    copy.Play();
    Step(0.5);
    // The original's sound left with it; the copy's own sounds.
    EXPECT_EQ(heard, (Heard{"Synth/Craft"}));
}

TEST_F(SoundEntryTest, ASoundWithNobodyServingTheSlotsIsDroppedSilently) {
    // Empties the slots that SetUp filled. The play without a delay and the one with a delay both
    // have to cope with an empty slot, and neither treats it as an error.
    events->ImplDoPlaySfx = nullptr;
    events->ImplDoPlaySfxAtPoint = nullptr;
    auto entry = Fixed("Click", 0.0f);
    entry->Play();
    entry->Delay = 0.5f;
    entry->PlayAtPoint(tw::Vector3());
    Step(0.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Logged(tw::LogLevel::Error).empty());
}

TEST_F(SoundEntryTest, ADelayThatIsNoNumberOfSecondsIsLoggedAndPlaysAtOnce) {
    // Neither value can be waited out: infinity never ends, and every ordered comparison with NaN
    // is false. The entry logs one error and plays within the call, so no Step() is needed.
    for (float delay :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        heard.clear();
        // Cleared for each value, so that the count of one error belongs to this play alone.
        log.Clear();
        auto entry = Fixed("Click", delay);
        entry->Play();
        EXPECT_EQ(heard, (Heard{"Synth/Click"}));
        EXPECT_EQ(Logged(tw::LogLevel::Error).size(), 1u);
    }
}

TEST_F(SoundEntryTest, EntriesAreReadFromDataByTheirClass) {
    // The record has to be registered before FromJson can fill it. The polymorphic flag goes with
    // a field whose object is written with its class in "$type".
    tw::Class<SoundHolder>("Test.SoundHolder")
        .Field("Sound", &SoundHolder::Sound, tw::kPublic | tw::kPolymorphic);
    struct Case {
        const char* json;
        const char* heard;  // after a play with no delay left
    };
    const Case cases[] = {
        {R"({"Sound":{"$type":"Game.Tidewend.ACSFixed","Delay":0.25,"Data":"Hit#2"}})",
         "Synth/Hit#2"},
        {R"({"Sound":{"$type":"Game.Tidewend.ACSRandom","List":["Eat"]}})", "Synth/Eat"},
        {R"({"Sound":{"$type":"Game.Tidewend.ACSSequence","List":["Footstep","Hit"]}})",
         "Synth/Footstep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        heard.clear();
        SoundHolder holder;
        ASSERT_TRUE(tw::FromJson(holder, c.json));
        ASSERT_NE(holder.Sound, nullptr);
        // Delay belongs to ACSBase and not to the interface the field is declared with, hence the
        // cast.
        auto* base = dynamic_cast<ACSBase*>(holder.Sound.get());
        ASSERT_NE(base, nullptr);
        // The first case was read with a delay of 0.25. Setting it to 0 lets the clip arrive
        // within Play().
        base->Delay = 0.0f;
        holder.Sound->Play();
        EXPECT_EQ(heard, (Heard{c.heard}));
    }

    // The turn of a sequence is not saved.
    ACSSequence played;
    played.List = {"Click", "Hit"};
    // Moves the turn on to Hit. The JSON below holds only Delay and List, so a sequence read back
    // starts at Click.
    played.Play();
    SoundHolder holder;
    holder.Sound = std::make_shared<ACSSequence>(played);
    EXPECT_EQ(
        tw::ToJson(holder),
        R"({"Sound":{"$type":"Game.Tidewend.ACSSequence","Delay":0,"List":["Click","Hit"]}})");

    // The base alone is no entry.
    SoundHolder abstract;
    // Reading reports success although the field stays null, so a true result does not prove that
    // there is an entry.
    EXPECT_TRUE(tw::FromJson(abstract, R"({"Sound":{"$type":"Game.Tidewend.ACSBase"}})"));
    EXPECT_EQ(abstract.Sound, nullptr);
}

TEST(AudioClipLibraryTest, NamesMapToSynthesisedClipsMadeOnce) {
    // Has each clip made within Find(), so that it is ready as soon as the call returns.
    Testing::InlineSynthJobs inlineJobs;
    tw::LogCapture log;
    struct Case {
        const char* name;
        const char* clip;  // null: no clip
        bool logged;
    };
    // A number after "#" selects a variant. Variant 1 is the plain clip, so "Hit#1" is named
    // "Synth/Hit", while 7 keeps its number. A missing, non-numeric or negative variant is
    // refused, and case matters. An empty name means no clip and is not an error.
    const Case cases[] = {
        {"Click", "Synth/Click", false},
        {"Hit#1", "Synth/Hit", false},
        {"Hit#7", "Synth/Hit#7", false},
        {"AmbientPad", "Synth/AmbientPad", false},
        {"", nullptr, false},
        {"Thunder", nullptr, true},
        {"Hit#", nullptr, true},
        {"Hit#x", nullptr, true},
        {"Hit#-1", nullptr, true},
        {"click", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        tw::AudioClip* clip = AudioClipLibrary::Find(c.name);
        if (c.clip == nullptr) {
            EXPECT_EQ(clip, nullptr);
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->GetName(), c.clip);
            EXPECT_TRUE(clip->IsReady());
            EXPECT_GT(clip->GetSampleCount(), 0);
        }
        EXPECT_EQ(log.Count(tw::LogLevel::Error), c.logged ? 1 : 0);
        // Asked again: the same clip, and a bad name is not reported twice.
        EXPECT_EQ(AudioClipLibrary::Find(c.name), clip);
        EXPECT_EQ(log.Count(tw::LogLevel::Error), c.logged ? 1 : 0);
    }
    log.Clear();
    // A name that the table above does not use, because a bad name is reported only the first time
    // it is asked for.
    AudioClipLibrary::Find("Lightning");
    EXPECT_TRUE(
        log.Contains(tw::LogLevel::Error, "Audio clip \"Lightning\" is unknown; nothing plays"));
    // Compares pointers: both spellings share one clip object, while another variant has its own.
    EXPECT_EQ(AudioClipLibrary::Find("Hit"), AudioClipLibrary::Find("Hit#1"));
    EXPECT_NE(AudioClipLibrary::Find("Hit"), AudioClipLibrary::Find("Hit#2"));
}

// The clip names of every sound entry in `rValue`, with where they stand.
void CollectClipNames(const tw::JsonValue& rValue, const std::string& rWhere,
                      std::vector<std::pair<std::string, std::string>>& rOut) {
    // Items of an array keep the path of the array; no index is added.
    if (rValue.IsArray()) {
        for (const tw::JsonValue& item : rValue.Items())
            CollectClipNames(item, rWhere, rOut);
        return;
    }
    if (!rValue.IsObject())
        return;
    const tw::JsonValue* type = rValue.Find("$type");
    // Matches by prefix, so each class whose full name starts this way is covered. Data holds a
    // single name and List holds several.
    if (type && type->IsString() && type->GetString().starts_with("Game.Tidewend.ACS")) {
        if (const tw::JsonValue* data = rValue.Find("Data"); data && data->IsString())
            rOut.emplace_back(rWhere, data->GetString());
        if (const tw::JsonValue* list = rValue.Find("List"); list && list->IsArray()) {
            for (const tw::JsonValue& name : list->Items())
                rOut.emplace_back(rWhere, name.IsString() ? name.GetString() : "(not a text)");
        }
    }
    // Goes into the members of entries too, so nested ones are found at any depth. An entry in
    // member "Sound" of Sfx.json is listed under "Sfx.json.Sound".
    for (const auto& [name, member] : rValue.Members())
        CollectClipNames(member, rWhere + "." + name, rOut);
}

TEST(SoundContentTest, EveryClipNameInTheAuthoredAssetsIsKnown) {
    RegisterSoundTypes();
    Testing::InlineSynthJobs inlineJobs;
    tw::LogCapture log;
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(tw::Resources::Root())) {
        if (file.path().extension() != ".json")
            continue;
        // Opened as binary so that the parser gets the bytes as stored, without newline
        // translation.
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        tw::JsonValue root;
        std::string error;
        // A file that does not parse ends the test here, with its path and the parser's error.
        ASSERT_TRUE(tw::JsonValue::Parse(text.str(), root, &error)) << file.path() << ": " << error;
        CollectClipNames(root, file.path().filename().string(), names);
    }
    for (const auto& [where, name] : names) {
        // An empty name is a valid way to author silence, so it is passed over. Unknown names do
        // not stop the loop; one run lists them all with their places.
        if (!name.empty()) {
            EXPECT_NE(AudioClipLibrary::Find(name), nullptr) << where << ": \"" << name << "\"";
        }
    }
}

}  // namespace
}  // namespace Game::Tidewend
