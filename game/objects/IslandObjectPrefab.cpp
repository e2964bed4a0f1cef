/*
 * Runs a breakable island object from spawn to destruction. Its destructible's events arrive as
 * named messages: a hit starts a shake that Update plays out, and a death copies the "Destruction"
 * children into the world or, without them, spills the items. The copies take over the item list
 * and get a rigidbody and the water, which is what makes Update float them. Update also removes an
 * object that is too far from the player. World, settings and player are looked up when needed,
 * and each may be absent.
 */
#include "game/objects/IslandObjectPrefab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WaterSurface.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/items/ItemExtension.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/objects/Buoyancy.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

// These strings must equal those the templates use. If the "Destruction" child had another name it
// would not be found, and the items would spill at once.
constexpr const char* kTreeTag = "Tree";
constexpr const char* kMineTag = "Mine";
constexpr const char* kPiecesName = "Destruction";
constexpr int32_t kFellingSkill = 100002;
constexpr int32_t kMiningSkill = 100003;
const tw::Vector3 kSpillLift(0.0f, 2.0f, 0.0f);

tw::Vector3 PlayerForward() {
    const IWorldModel* world = IWorldModel::Current();
    const tw::Transform* player = world != nullptr ? world->PlayerTransform() : nullptr;
    return player != nullptr ? player->Forward() : tw::Vector3::Forward();
}

bool SkillUnlocked(int32_t nSkillId) {
    const MPlayer* player = MPlayer::GInstance.Get();
    return player != nullptr && player->IsSkillUnlock(nSkillId);
}

}  // namespace

IslandObjectPrefab::IslandObjectPrefab() : ItemSpawn(std::make_shared<ItemSpawnNumRange>()) {
    // What templates bind to their destructible's events.
    AnswerMessage("DoShake", [this] { DoShake(); });
    // The message names must stay equal to the strings the templates pass to AddCall.
    AnswerMessage("DoDestruction", [this] { DoDestruction(); });
}

IslandObjectPrefab::~IslandObjectPrefab() = default;

void IslandObjectPrefab::OnSpawn() {
    ItemContainerPrefab::OnSpawn();
    // Saved before a shake can turn the object; UpdateShake builds on this rotation and returns to
    // it.
    mRotation = GetTransform()->GetLocalRotation();
    // Without a rule the list stays as it is, which lets a piece keep the items it was given.
    if (ItemSpawn)
        ItemList = ItemSpawn->DoSpawn();
    const int32_t health = tw::Random::Range(MinHealth, MaxHealth);
    if (auto* destructible = GetComponent<DestructibleObjectComponent>();
        destructible != nullptr && destructible->Properties) {
        destructible->Properties->HP = health;
        destructible->RefreshFromFinishProperties();
    }
}

// A new hit during a shake restarts its clock; the rest rotation is not touched.
void IslandObjectPrefab::DoShake() {
    if (ShakeTimeLength > 0.0f && ShakeCurve.Length() > 0)
        mShakeTime = tw::Time::GameTime();
}

void IslandObjectPrefab::UpdateShake() {
    if (!(mShakeTime > 0.0f))
        return;
    // A length of zero gives 2, which ends the shake at once instead of dividing by zero.
    const float t =
        ShakeTimeLength > 0.0f ? (tw::Time::GameTime() - mShakeTime) / ShakeTimeLength : 2.0f;
    if (t > 1.0f) {
        GetTransform()->SetLocalRotation(mRotation);
        mShakeTime = -1.0f;
        return;
    }
    const float degrees = ShakeCurve.Evaluate(std::clamp(t, 0.0f, 1.0f)) * ShakeScale;
    // Starts from the rest rotation each time, so the angles do not add up. With a scale of 4 and
    // a curve value of 1 the tilt is 4 degrees.
    GetTransform()->SetLocalRotation(mRotation *
                                     tw::Quaternion::AngleAxis(degrees, PlayerForward()));
}

void IslandObjectPrefab::Update() {
    UpdateShake();
    const GameSetting* setting = GameSetting::Instance();
    const float lifeDistance = setting != nullptr ? setting->IslandSpawnLifeDistance : 800.0f;
    const IWorldModel* world = IWorldModel::Current();
    const tw::Vector3 player = world != nullptr ? world->PlayerPosition() : tw::Vector3();
    // Squared on both sides to spare a root: beyond 800 means above 640000. Without a world the
    // distance is taken from the origin. An object removed this way spills nothing.
    if ((GetTransform()->GetPosition() - player).SqrMagnitude() > lifeDistance * lifeDistance) {
        tw::Object::Destroy(GetGameObject());
        return;
    }
    tw::Rigidbody* body = mRigidbody.Get();
    // An object without a body set skips this. The water is checked too, as it may be gone while a
    // piece still floats.
    if (body != nullptr && tw::IsAlive(Water.Get())) {
        const Buoyancy::Settings settings{WaterForce, WaterForceDistance, WaterDamping,
                                          WaterBalanceForceFraction, WaterLevelOffset};
        Buoyancy::Apply(*GetGameObject(), *body, Water.Get(), settings);
    }
}

bool IslandObjectPrefab::SpawnPieces(const tw::Vector3& rDirection) {
    tw::Transform* pieces = GetTransform()->Find(kPiecesName);
    if (pieces == nullptr)
        return false;
    IWorldModel* world = IWorldModel::Current();
    tw::Transform* island =
        world != nullptr ? world->FindIsland(*GetTransform()).Transform : nullptr;
    auto* destructible = GetComponent<DestructibleObjectComponent>();
    tw::WaterSurface* water = world != nullptr ? world->WorldWater() : nullptr;
    for (int i = 0; i < pieces->ChildCount(); ++i) {
        tw::Transform* child = pieces->GetChild(i);
        tw::GameObject* copy = tw::Instantiate(child->GetGameObject());
        if (copy == nullptr)
            continue;
        copy->SetActive(true);
        tw::Transform* t = copy->GetTransform();
        t->SetParent(island, true);
        // The world pose is read from the original child, since the copy no longer sits under the
        // same parents.
        t->SetPosition(child->GetPosition());
        t->SetLocalScale(child->GetLossyScale());
        // Draws 3, 4 or 5 degrees about the player's forward axis, which sets an upright piece off
        // balance.
        t->SetRotation(
            child->GetRotation() *
            tw::Quaternion::AngleAxis(static_cast<float>(tw::Random::Range(3, 6)), rDirection));
        auto* body = copy->GetComponent<tw::Rigidbody>();
        if (body == nullptr)
            body = copy->AddComponent<tw::Rigidbody>();
        auto* pieceDestructible = copy->GetComponent<DestructibleObjectComponent>();
        if (pieceDestructible != nullptr && pieceDestructible->Properties &&
            destructible != nullptr && destructible->Properties) {
            pieceDestructible->Properties->HP = destructible->Properties->HP;
            pieceDestructible->RefreshFromFinishProperties();
        }
        if (auto* piece = copy->GetComponent<IslandObjectPrefab>()) {
            // Each piece carries its own copy of the full list, so two pieces carry it twice.
            piece->ItemList = ItemExtension::Clone(ItemList);
            piece->Water = water;
            piece->mRigidbody = body;
        }
    }
    return true;
}

void IslandObjectPrefab::SpillItems() {
    std::vector<Item> items = ItemExtension::Clone(ItemList);
    const GameSetting* setting = GameSetting::Instance();
    int32_t skill = 0;
    float rate = 0.0f;
    if (CompareTag(kTreeTag)) {
        skill = kFellingSkill;
        rate = setting != nullptr ? setting->FellingRate : 0.5f;
    } else if (CompareTag(kMineTag)) {
        skill = kMiningSkill;
        rate = setting != nullptr ? setting->MiningRate : 0.5f;
    }
    // The bonus goes to the first entry alone: wood 3 and coconut 2 become wood 4 and coconut 2.
    // The list is a copy, so ItemList keeps its counts.
    if (skill != 0 && !items.empty() && SkillUnlocked(skill) && tw::Random::Value() <= rate)
        items.front().Count += 1;
    IWorldModel* world = IWorldModel::Current();
    if (world == nullptr)
        return;
    const tw::Vector3 position = GetTransform()->GetPosition() + kSpillLift;
    // With a collider the items are spawned over its bounds; without one they come from a single
    // point 2 above the object.
    if (const auto* collider = GetComponent<tw::Collider>())
        world->DoSpawnSpileItemInBounds(collider->GetBounds(), position, kSpillLift, items);
    else
        world->DoSpawnSpileItem(position, kSpillLift, items, true, 0.0f);
}

void IslandObjectPrefab::DoDestruction() {
    const tw::Vector3 direction = PlayerForward();
    const tw::Vector3 position = GetTransform()->GetPosition();
    GameSetting* setting = GameSetting::Instance();
    const bool tree = CompareTag(kTreeTag);
    const bool mine = !tree && CompareTag(kMineTag);
    if (setting != nullptr) {
        const auto& sound = tree ? setting->Sfx.WoodBreak : setting->Sfx.StoneBreak;
        if ((tree || mine) && sound)
            sound->PlayAtPoint(position);
    }
    // The front item names the statistic, so the order of the loot rows matters; an empty list
    // counts nothing.
    if (OwnerPair && !ItemList.empty()) {
        if (GameEvent* events = GameEvent::Instance()) {
            if (tree)
                events->BroadcastStatFelling(ItemList.front().Id);
            else if (mine)
                events->BroadcastStatMining(ItemList.front().Id);
        }
    }
    // Pieces take over the items, so spilling here as well would give them twice.
    if (!SpawnPieces(direction))
        SpillItems();
    if (!DestructionEffectPrefab.empty()) {
        if (IWorldModel* world = IWorldModel::Current())
            world->DoSpawnEffectAutoFree(DestructionEffectPrefab, position);
    }
    // Done last, because the steps above still read this object's transform, children and items.
    tw::Object::Destroy(GetGameObject());
}

}  // namespace Game::Tidewend
