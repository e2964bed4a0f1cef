/*
 * Follows PrefabMap from the lists of templates to the pooled objects it hands out and takes back.
 * A test fills the lists first and then calls Initialize, which turns them, together with the
 * code-built templates of TemplateLibrary, into pools found by name; weights and loot ranges are
 * read later, when something is allocated. The generator tests reach the map through
 * PrefabMap::Instance, so the fixture publishes its own map there. A test generator and a test
 * chest write into one shared log, which makes the order of their calls visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterShark.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/GeneratorItemContainerPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/world/IslandPrefab.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::GameObject;

// A generator whose container is a pooled chest of two wood.
class TestGenerator : public GeneratorItemContainerPrefab {
  public:
    // Static because the chests are made by the pool and cannot be handed a log one by one. It
    // points at the fixture's log between SetUp and TearDown; the chest writes only while it is
    // set.
    static inline CallLog* Log = nullptr;

    // The held container may have no destructible, as in the spilling test, so HP is set only when
    // there is one. The value 9 is read back later to show that the refresh reached the container.
    void RefreshProperties() override {
        if (DestructibleObjectComponent* destructible = ContainerDestructible())
            destructible->Properties->HP = 9;
        Log->push_back("refresh");
    }
    // Takes the chest from the published map, so a test that spawns this generator must have
    // registered a template named "Chest".
    IItemContainer* AllocItem() override {
        return PrefabMap::Instance()->TAlloc<PickablePrefab>("Chest");
    }
    // One entry with a count of 2: the chest logs a list size of 1, while spilling yields two
    // drops.
    std::vector<Item> GeneratorItem() override { return {Item(kWood, 2)}; }
    void OnIObjectHit(DestructibleComponent*, DestructibleComponent*, const Hurt& rHurt) override {
        Log->push_back(tw::Format("hit {0}", rHurt.Value));
    }
    void OnIObjectDied(DestructibleComponent*, DestructibleComponent*) override {
        Log->push_back("died");
    }
};

// A chest that notes its placing and removal.
class TestChest : public PickablePrefab {
  public:
    // The number of entries is logged at the time of spawning, so "chest spawn 1" proves that the
    // generator filled the chest before spawning it.
    void OnSpawn() override {
        PickablePrefab::OnSpawn();
        if (TestGenerator::Log)
            TestGenerator::Log->push_back(tw::Format("chest spawn {0}", GetItemList().size()));
    }
    void OnDied() override {
        PickablePrefab::OnDied();
        if (TestGenerator::Log)
            TestGenerator::Log->push_back("chest died");
    }
};

class PrefabMapTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        tw::Class<TestGenerator>("Game.Tidewend.Testing.TestGenerator")
            .Base<GeneratorItemContainerPrefab>();
        tw::Class<TestChest>("Game.Tidewend.Testing.TestChest").Base<PickablePrefab>();
        TestGenerator::Log = &log;
        map = std::make_unique<PrefabMap>();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    }
    // The order matters. The log and the published instance go first, so nothing that runs during
    // the base teardown reaches them, while the map and its pools live on until that teardown is
    // over.
    void TearDown() override {
        TestGenerator::Log = nullptr;
        PrefabMap::GInstance = {};
        PlayerTest::TearDown();
        map.reset();
    }
    // Gives every item row the same drop prefab name; a test that spills items has to register a
    // template called "Drop".
    void AddRows() override {
        PlayerTest::AddRows();
        for (DataItem& row : world.Data().ItemTable)
            row.DropPrefab = "Drop";
    }

    // Makes a template with a single component. The name given here becomes the name of its pool.
    template <class T>
    static GameObject* Template(const std::string& rName) {
        GameObject* go = GameObject::CreateTemplate(rName);
        go->AddComponent<T>();
        return go;
    }

    std::unique_ptr<PrefabMap> map;
};

TEST_F(PrefabMapTest, TemplatesArePooledByNameAndTheFirstOfANameWins) {
    // "Crate" appears in both lists with different kinds. The one from Prefabs must win, which the
    // cast to FloatingPrefab proves, and the null entry must simply be passed over.
    map->Prefabs = {Template<FloatingPrefab>("Crate"), nullptr};
    map->UIPrefabs = {Template<ItemPrefab>("Crate"), Template<ItemPrefab>("Label")};
    map->Initialize();
    auto* crate = map->TAlloc<PickablePrefab>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(dynamic_cast<FloatingPrefab*>(crate), nullptr);
    EXPECT_EQ(crate->PrefabName(), "Crate");
    EXPECT_EQ(crate->GetGameObject()->GetName(), "Crate");
    EXPECT_NE(map->TAlloc<ItemPrefab>("Label"), nullptr);
    EXPECT_EQ(map->TAlloc<ItemPrefab>("Nothing"), nullptr);
    // Initialize also pools the templates of the library, whose number is not fixed here. They are
    // subtracted, which leaves the two authored names, Crate and Label.
    size_t codeBuilt = 0;
    for (const std::string& name : TemplateLibrary::Names())
        codeBuilt += map->FindPool(name) != nullptr ? 1 : 0;
    EXPECT_EQ(map->NameToPrefabs.size() - codeBuilt, 2u);
}

// Builders count their calls so that a template built twice shows.
int gBuilt = 0;
// The template carries a name other than the registered one, so the test can see that the
// registration decides what the pooled object is called.
GameObject* BuildTestCrate() {
    ++gBuilt;
    GameObject* go = GameObject::CreateTemplate("wrong name");
    go->AddComponent<ItemPrefab>();
    return go;
}
// A builder that yields no template; its name must end up without a pool.
GameObject* BuildNothing() {
    return nullptr;
}

TEST_F(PrefabMapTest, CodeBuiltTemplatesAreBuiltOnceAndYieldToAuthoredOnes) {
    TemplateLibrary::Register("Test_CodeCrate", &BuildTestCrate);
    TemplateLibrary::Register("Test_CodeCrate", &BuildNothing);  // the first stays
    TemplateLibrary::Register("Test_Nothing", &BuildNothing);
    TemplateLibrary::Register("Test_Authored", &BuildTestCrate);
    // Counts the builds from Initialize on. Further Get calls must return the template already
    // built and leave the counter alone.
    gBuilt = 0;
    map->Prefabs = {Template<FloatingPrefab>("Test_Authored")};
    map->Initialize();

    // The authored crate keeps its kind; the code-built one is named by its registration.
    EXPECT_NE(dynamic_cast<FloatingPrefab*>(map->TAlloc<PickablePrefab>("Test_Authored")), nullptr);
    auto* built = map->TAlloc<ItemPrefab>("Test_CodeCrate");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->PrefabName(), "Test_CodeCrate");
    EXPECT_EQ(TemplateLibrary::Get("Test_CodeCrate"), TemplateLibrary::Get("Test_CodeCrate"));
    EXPECT_EQ(gBuilt, 2);  // "Test_CodeCrate" and the "Test_Authored" that lost, once each
    EXPECT_EQ(map->FindPool("Test_Nothing"), nullptr);
    EXPECT_EQ(TemplateLibrary::Get("Test_Unknown"), nullptr);
    TemplateLibrary::ClearBuilt();
}

TEST_F(PrefabMapTest, EveryListOfTheMapRegistersItsTemplates) {
    map->FloatingPrefabs.push_back({});
    map->FloatingPrefabs.back().Prefab = Template<FloatingPrefab>("Barrel");
    map->IslandPrefabs.push_back({});
    map->IslandPrefabs.back().Prefab = Template<IslandPrefab>("Isle");
    // This field and the shark's hold a component instead of a game object. The pool is still
    // named after the object the component sits on.
    map->ItemSlotDragPrefab = Template<UIItemSlotDrag>("Drag")->GetComponent<UIItemSlotDrag>();
    map->SharkPrefab = Template<CharacterShark>("Shark")->GetComponent<CharacterShark>();
    map->WorldChunkPrefab = Template<WorldChunkPrefab>("Chunk");
    map->Initialize();
    for (const char* name : {"Barrel", "Isle", "Drag", "Shark"})
        EXPECT_NE(map->FindPool(name), nullptr) << name;
    // The chunks have a pool of their own, outside the name map.
    EXPECT_EQ(map->FindPool("Chunk"), nullptr);
    EXPECT_NE(map->TAlloc<CharacterShark>("Shark"), nullptr);
    EXPECT_NE(map->TAlloc<UIItemSlotDrag>("Drag"), nullptr);
}

TEST_F(PrefabMapTest, ChunksComeFromTheirOwnPoolAndGoBackToIt) {
    // Left without Initialize on purpose: allocating gives null, and freeing a null chunk must be
    // harmless.
    PrefabMap uninitialised;
    EXPECT_EQ(uninitialised.AllocWorldChunk(), nullptr);  // no chunk pool
    uninitialised.FreeWorldChunk(nullptr);
    // Without an authored chunk the code-built one is pooled, still outside the name map.
    map->Initialize();
    WorldChunkPrefab* built = map->AllocWorldChunk();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->PrefabName(), PrefabMap::kWorldChunkTemplate);
    EXPECT_EQ(map->FindPool(PrefabMap::kWorldChunkTemplate), nullptr);

    PrefabMap other;
    // An authored chunk replaces the code-built one, so the allocated chunk is called "Chunk" here
    // and not by the library's name.
    other.WorldChunkPrefab = Template<WorldChunkPrefab>("Chunk");
    other.Initialize();
    WorldChunkPrefab* chunk = other.AllocWorldChunk();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->PrefabName(), "Chunk");
    // A freed chunk waits in the pool, and the next allocation returns that same object rather
    // than making another.
    other.FreeWorldChunk(chunk);
    EXPECT_EQ(other.WorldChunkPool()->FreeCount(), 1u);
    EXPECT_EQ(other.AllocWorldChunk(), chunk);
}

TEST_F(PrefabMapTest, AFloatingKindNamedInTheAssetTakesTheCodeBuiltTemplate) {
    struct Case {
        const char* name;
        bool pooled;
    };
    for (const Case& c : {Case{"Floating_Barrel", true}, Case{"Floating_Nothing", false}}) {
        PrefabMap named;
        named.FloatingPrefabs.push_back({});
        // With a weight of 1 for the only kind, the draw cannot fail for lack of weight. A null
        // result below therefore comes from the missing template.
        named.FloatingPrefabs.back().Probability = 1;
        // Only the name is given. Initialize looks it up in the library and fills in Prefab, or
        // leaves it null when no template has that name.
        named.FloatingPrefabs.back().PrefabName = c.name;
        named.Initialize();
        EXPECT_EQ(named.FloatingPrefabs[0].Prefab.Get() != nullptr, c.pooled) << c.name;
        FloatingPrefab* floating = named.AllocFloating();
        EXPECT_EQ(floating != nullptr, c.pooled) << c.name;
        if (floating != nullptr) {
            EXPECT_EQ(floating->PrefabName(), c.name);
        }
    }
}

TEST_F(PrefabMapTest, AFloatingObjectCarriesAFreshDrawOfItsLoot) {
    map->FloatingPrefabs.push_back({});
    // A reference into the vector: no further kind may be pushed while it is in use, since growing
    // the list would move its elements.
    FloatingPrefabData& barrel = map->FloatingPrefabs.back();
    barrel.Probability = 1;
    barrel.Prefab = Template<FloatingPrefab>("Barrel");
    barrel.GeneratorItems = {ItemGenerator{}};
    barrel.GeneratorItems[0].Probability = 1;
    barrel.GeneratorItems[0].Id = kWood;
    // The upper bound is excluded, so a range of 1 to 2 always gives one wood per draw and the
    // test needs no scripted random.
    barrel.GeneratorItems[0].MinCount = 1;
    barrel.GeneratorItems[0].MaxCount = 2;
    map->Initialize();

    struct Case {
        int32_t min;
        int32_t max;
        size_t entries;
        int32_t wood;
    };
    // Three draws of one wood merge into a single entry of 3. The range 0 to 1 excludes its upper
    // end and gives no draw, so the second object must come with an empty list. The bounds are
    // changed after Initialize, so they have to be read at each allocation.
    for (Case c : {Case{3, 3, 1, 3}, Case{0, 1, 0, 0}}) {
        barrel.GeneratorItemMinCount = c.min;
        barrel.GeneratorItemMaxCount = c.max;
        FloatingPrefab* floating = map->AllocFloating();
        ASSERT_NE(floating, nullptr);
        ASSERT_EQ(floating->ItemList.size(), c.entries);
        if (c.entries > 0) {
            EXPECT_EQ(floating->ItemList[0].Id, kWood);
            EXPECT_EQ(floating->ItemList[0].Count, c.wood);
        }
    }
    EXPECT_EQ(map->AllocFloating(nullptr), nullptr);
    // Its template is set directly but never went through Initialize, so there is no pool to take
    // it from.
    FloatingPrefabData unknown;
    unknown.Prefab = Template<FloatingPrefab>("NotRegistered");
    EXPECT_EQ(map->AllocFloating(&unknown), nullptr);
}

TEST_F(PrefabMapTest, IslandsAndFloatingObjectsAreChosenByWeight) {
    map->IslandPrefabs.resize(2);
    map->IslandPrefabs[0].Prefab = Template<IslandPrefab>("Sand");
    map->IslandPrefabs[1].Prefab = Template<IslandPrefab>("Snow");
    map->Initialize();
    EXPECT_EQ(map->AllocIsland(), nullptr);    // all weights 0
    EXPECT_EQ(map->AllocFloating(), nullptr);  // no kinds at all

    // The weights are set after Initialize and still count. Out of a total of 4, Sand covers the
    // draw 0 and Snow the draws 1 to 3.
    map->IslandPrefabs[0].Probability = 1;
    map->IslandPrefabs[1].Probability = 3;
    tw::ScriptedRandom random;
    random.PushUInts({2, 0});  // draws in [0, 4): 2 falls to the second, 0 to the first
    IslandPrefab* first = map->AllocIsland();
    IslandPrefab* second = map->AllocIsland();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->PrefabName(), "Snow");
    EXPECT_EQ(second->PrefabName(), "Sand");
}

TEST_F(PrefabMapTest, AGeneratorTakesAFilledContainerAsItsChildAndSwapsItOnEverySpawn) {
    GameObject* chest = Template<TestChest>("Chest");
    // Gives the chest something that can be hit, so that the HP and the event links of the
    // generator can be checked.
    chest->AddComponent<DestructibleObjectComponent>();
    map->Prefabs = {chest};
    map->Initialize();
    GameObject* holder = GameObject::Create("Generator");
    // The layer and position differ from the defaults, so taking over the layer and resting at
    // local zero under the holder are real results.
    holder->SetLayer(5);
    holder->GetTransform()->SetPosition(tw::Vector3(1.0f, 2.0f, 3.0f));
    auto* generator = holder->AddComponent<TestGenerator>();

    generator->OnDied();  // never got a container: nothing
    EXPECT_TRUE(log.empty());

    generator->OnSpawn();
    EXPECT_EQ(log, (CallLog{"refresh", "chest spawn 1"}));
    auto* first = dynamic_cast<TestChest*>(generator->Container());
    ASSERT_NE(first, nullptr);
    GameObject* box = first->GetGameObject();
    EXPECT_EQ(box->ParentObject(), holder);
    EXPECT_EQ(box->GetTransform()->GetLocalPosition(), tw::Vector3());
    EXPECT_EQ(box->GetLayer(), 5);
    EXPECT_EQ(generator->ContainerDestructible()->Properties->HP, 9);

    // The container's destructible reports to the generator while it is held.
    DestructibleObjectComponent& destructible = *generator->ContainerDestructible();
    Hurt hurt;
    hurt.Value = 4;
    destructible.OnHit.Invoke(nullptr, &destructible, hurt);
    destructible.OnDied.Invoke(nullptr, &destructible);
    EXPECT_EQ(log, (CallLog{"refresh", "chest spawn 1", "hit 4", "died"}));

    // Spawning again returns the first container before taking the next.
    log.clear();
    // The old chest has to go back before the next is taken. In the other order the pool would
    // have nothing free and would make a second chest.
    generator->OnSpawn();
    EXPECT_EQ(log, (CallLog{"chest died", "refresh", "chest spawn 1"}));
    EXPECT_EQ(generator->Container(), first);  // the pool handed the same one back

    generator->OnDied();
    EXPECT_EQ(generator->Container(), nullptr);
    EXPECT_EQ(map->FindPool("Chest")->FreeCount(), 1u);
    log.clear();
    // The chest now lies in the pool and may serve another owner later. The generator must have
    // dropped its handlers, or this event would still log "died".
    destructible.OnDied.Invoke(nullptr, &destructible);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(holder->GetComponent<TestGenerator>(), generator);  // the generator stays
}

TEST_F(PrefabMapTest, AGeneratorSpillsItsContainersItemsOneUnitAtATime) {
    map->Prefabs = {Template<TestChest>("Chest"), Template<ItemPrefab>("Drop")};
    map->Initialize();
    GameObject* holder = GameObject::Create("Generator");
    holder->GetTransform()->SetPosition(tw::Vector3(1.0f, 2.0f, 3.0f));
    auto* generator = holder->AddComponent<TestGenerator>();
    generator->Recv();  // no container: nothing
    EXPECT_EQ(map->FindPool("Drop")->FreeCount(), 0u);

    generator->OnSpawn();
    generator->Recv();
    std::vector<ItemPrefab*> drops;
    // The drops are looked for among the scene's root objects, so they must not hang under the
    // generator.
    for (GameObject* root : holder->GetScene()->GetRootGameObjects()) {
        if (auto* drop = root->GetComponent<ItemPrefab>())
            drops.push_back(drop);
    }
    // The single entry of two wood becomes two drops of one each. They appear 2 above the holder:
    // y is 2 + 2 = 4, with x and z unchanged.
    ASSERT_EQ(drops.size(), 2u);
    for (ItemPrefab* drop : drops) {
        ASSERT_EQ(drop->ItemList.size(), 1u);
        EXPECT_EQ(drop->ItemList[0].Count, 1);
        EXPECT_EQ(drop->GetTransform()->GetPosition(), tw::Vector3(1.0f, 4.0f, 3.0f));
        EXPECT_TRUE(drop->IsLife());
    }
}

}  // namespace
}  // namespace Game::Tidewend
