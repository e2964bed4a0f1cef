#pragma once

#include <string>
#include <vector>

#include "engine/core/InspectorEvent.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/objects/IPickableObject.h"
#include "game/objects/ITreasureChest.h"

namespace Game::Tidewend {

// A chest that spills its items once when opened, unless locked, and goes a moment later.
class TreasureChestPrefab : public Skerrow::GameObjectPrefab,
                            public ITreasureChest,
                            public virtual IPickableObject {
  public:
    static constexpr const char* kLockedTip = "宝箱锁着、需要先击败周围得怪物才能开启。";

    bool Lock = false;
    // Raised when the chest is opened.
    tw::InspectorEvent OnRecv;
    float RecvToDiedTime = 0.4f;
    // Saved as "AllocFromPool".
    bool AllowFromPool = true;
    std::string RecvEffectPrefab = "TreasureChestRecvEffect";
    std::vector<Item> ItemList;

    // Answers the by-name message "Unlock".
    TreasureChestPrefab();

    std::vector<Item>& GetItemList() override { return ItemList; }
    void SetItemList(std::vector<Item> rItemList) override { ItemList = std::move(rItemList); }
    bool AllocFromPool() const override { return AllowFromPool; }
    bool IsLock() const override { return Lock; }
    void Unlock() override { Lock = false; }

    // Not opened; locked again as its template was, since a pooled chest comes back
    // unlocked once opened.
    void OnSpawn() override;
    // Opens the chest: the tip when locked, nothing when already opened.
    void Recv() override;

    bool Recved() const { return mRecved; }
    float RecvedTime() const { return mRecvedTime; }

  protected:
    void Awake() override;
    // Back to the pool RecvToDiedTime after opening.
    void Update() override;

  private:
    bool mRecved = false;
    float mRecvedTime = -1.0f;
    bool mAuthoredLock = false;
};

}  // namespace Game::Tidewend
