#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/IGenerateObjectContainer.h"
#include "game/building/BuildingFloor.h"

namespace tw {
class Collider;
}

namespace Game::Tidewend {

class FloatingPrefab;

// The collecting net, a floor piece that catches the floating objects in a box in front
// of it, up to MaxObjectNum at once, and draws them in.
class BuildingShoujiwang : public BuildingFloor, public virtual Skerrow::IGenerateObjectContainer {
  public:
    static constexpr int kHitBufferSize = 20;

    // Centre of the catch box in the net's own frame, and its full size.
    tw::Vector3 CenterOffset;
    tw::Vector3 Size;
    // Share of the remaining way drawn in per second.
    float DragSpeed = 12.0f;
    int32_t MaxObjectNum = 10;

    // The container. Add attaches the object under the net (world pose kept, unit
    // scale) and lists it; Remove unlists it.
    void Add(Skerrow::IGenerateObject* rObject) override;
    void Remove(Skerrow::IGenerateObject* rObject) override;
    // Each held object leaves the list first, then dies and goes back to its pool, so
    // the walk ends whatever its OnDied does.
    void ClearAndFree() override;

    // Catches the object unless it is held already: the net becomes its container and
    // its whole tree moves to the layer "FloatingCollect".
    void OnHookFloating(FloatingPrefab* rFloating);
    // The piece's death, then everything held is freed.
    void OnDied() override;

    // One frame of fDeltaTime game seconds: the catch (below MaxObjectNum only) and the
    // draw-in. The editor's ghost does nothing.
    void DoFrame(float fDeltaTime);
    // The catch box in the world: centre and rotation.
    tw::Vector3 CatchCenter() const;

    const std::vector<tw::Ref<Skerrow::IGenerateObject>>& ObjectList() const { return mObjectList; }
    int32_t CaughtCount() const { return static_cast<int32_t>(mObjectList.size()); }

  protected:
    void Awake() override;
    void Update() override;
    // The box query against "Floating" into the hit buffer; the count written.
    virtual int QueryFloating(const tw::Vector3& rCenter, const tw::Vector3& rHalfExtents,
                              const tw::Quaternion& rRotation, tw::Collider** rResults,
                              int nCapacity);

  private:
    void DoCatch();
    void DoDrawIn(float fDeltaTime);

    std::array<tw::Collider*, kHitBufferSize> mHitBuffer{};
    std::vector<tw::Ref<Skerrow::IGenerateObject>> mObjectList;
};

}  // namespace Game::Tidewend
