/*
 * Checks the fault dump's sections against a headless run. The first test plays until modules have
 * saved, compares each reported digest with one computed from the stored text, then restarts on
 * the same data folder and does the same for what was read back. The second looks at the pool
 * counts and the process's memory after a shorter run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/ModuleState.h"
#include "app/PoolState.h"
#include "app/ProcessState.h"
#include "engine/core/Digest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// The sections fault runs compare with the store: what each module last wrote and what it
// read back at its start must name the very texts the store holds.
class FaultDumpTest : public GameRunTest {
  protected:
    // key -> entry of the modules section now.
    static std::vector<std::pair<std::string, tw::JsonValue>> Modules() {
        std::vector<std::pair<std::string, tw::JsonValue>> out;
        const tw::JsonValue list = ModuleState::Collect();
        for (const tw::JsonValue& entry : list.Items())
            out.emplace_back(entry.Find("key")->GetString(), entry);
        return out;
    }
    static std::string StoredDigest(const std::string& key) {
        return tw::Digest::HexOf("MD5", tw::PlayerPrefs::GetString(key));
    }
};

TEST_F(FaultDumpTest, ModulesNameTheTextsTheStoreHoldsBeforeAndAfterARestart) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(150), 150);  // three seconds: every changed module has written
    std::set<std::string> written;
    for (const auto& [key, entry] : Modules()) {
        const tw::JsonValue* digest = entry.Find("written");
        ASSERT_NE(digest, nullptr) << key;
        // A null digest stands for a module that has written nothing so far, so its writtenAt is
        // not looked at either.
        if (digest->IsNull())
            continue;
        EXPECT_EQ(digest->GetString(), StoredDigest(key)) << key;
        EXPECT_LE(entry.Find("writtenAt")->GetDouble(), 3.0) << key;
        written.insert(key);
    }
    EXPECT_TRUE(written.count("MWorld_Prefs")) << "the drifting ship changes the world";

    Restart();
    // One frame only: a module that wrote again would change its stored text, which would then no
    // longer match the digest of what it had read.
    ASSERT_EQ(app->Run(1), 1);
    std::set<std::string> restored;
    for (const auto& [key, entry] : Modules()) {
        const tw::JsonValue* digest = entry.Find("restored");
        ASSERT_NE(digest, nullptr) << key;
        if (!digest->IsNull()) {
            EXPECT_EQ(digest->GetString(), StoredDigest(key)) << key;
            restored.insert(key);
        }
    }
    // Fails both ways: for a module that wrote but was not read back, and for one first written by
    // the quit inside Restart, after the first set was gathered.
    EXPECT_EQ(restored, written);
}

TEST_F(FaultDumpTest, PoolsAndMemoryAreCountedInARun) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(100), 100);
    const tw::JsonValue pools = PoolState::Collect();
    ASSERT_FALSE(pools.IsNull());
    int64_t floating = 0;
    for (const auto& [name, pool] : pools.Members()) {
        EXPECT_LE(pool.Find("free")->GetInt(), pool.Find("made")->GetInt()) << name;
        // True only for names that begin with the prefix, such as Floating_Barrel.
        if (name.rfind("Floating_", 0) == 0)
            floating += pool.Find("made")->GetInt();
    }
    EXPECT_GT(floating, 0) << "the sea around the ship is stocked from the pools";
    EXPECT_NE(pools.Find("(world chunks)"), nullptr);
    const tw::JsonValue process = ProcessState::Collect();
    ASSERT_FALSE(process.IsNull());
    // 10 << 20 is 10,485,760 bytes, a low floor that shows a real figure was read.
    EXPECT_GT(process.Find("residentBytes")->GetInt(), 10 << 20);
}

}  // namespace
}  // namespace Game::Tidewend
