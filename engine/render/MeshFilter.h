#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {

class Mesh;

// Which mesh a scene object shows (its MeshRenderer draws it).
class MeshFilter : public Component {
  public:
    Mesh* GetSharedMesh() const { return mMesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { mMesh = Ref<Mesh>(mesh); }

  private:
    friend void RegisterRenderTypes();
    Ref<Mesh> mMesh;
};

}  // namespace tw
