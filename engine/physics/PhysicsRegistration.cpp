/*
 * Describes the physics components to the type registry, so that scenes and templates can name
 * them and store their fields. Base classes are registered before the classes that derive from
 * them, and the navigation geometry source is installed at the end. The names are plain strings
 * kept apart from the C++ names, so changing one here cuts the link to data that was saved under
 * it.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/NavColliderGeometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Mesh.h"

namespace tw {

void RegisterPhysicsTypes() {
    // Bases first: the scene classes may not have been registered by their own folder yet.
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    Class<Behaviour>("Engine.Behaviour").Base<Component>();
    // MeshCollider has a serialized field that refers to a mesh, so the type is made known here as
    // well.
    Class<Mesh>("Engine.Mesh").Base<Object>();

    // The trigger flag and centre are registered once on the abstract base; the concrete colliders
    // below name it as their base and list only their own fields.
    Class<Collider>("Engine.Collider")
        .Base<Behaviour>()
        .Abstract()
        .Field("mIsTrigger", &Collider::mIsTrigger, kPrivate | kSerializeField)
        .Field("mCenter", &Collider::mCenter, kPrivate | kSerializeField);
    Class<BoxCollider>("Engine.BoxCollider")
        .Base<Collider>()
        .Field("mSize", &BoxCollider::mSize, kPrivate | kSerializeField);
    Class<SphereCollider>("Engine.SphereCollider")
        .Base<Collider>()
        .Field("mRadius", &SphereCollider::mRadius, kPrivate | kSerializeField);
    Class<CapsuleCollider>("Engine.CapsuleCollider")
        .Base<Collider>()
        .Field("mRadius", &CapsuleCollider::mRadius, kPrivate | kSerializeField)
        .Field("mHeight", &CapsuleCollider::mHeight, kPrivate | kSerializeField)
        .Field("mDirection", &CapsuleCollider::mDirection, kPrivate | kSerializeField);
    // The controller is registered as a collider, so it has the trigger flag and centre too.
    Class<CharacterController>("Engine.CharacterController")
        .Base<Collider>()
        .Field("mRadius", &CharacterController::mRadius, kPrivate | kSerializeField)
        .Field("mHeight", &CharacterController::mHeight, kPrivate | kSerializeField)
        .Field("mStepOffset", &CharacterController::mStepOffset, kPrivate | kSerializeField)
        .Field("mSlopeLimit", &CharacterController::mSlopeLimit, kPrivate | kSerializeField)
        .Field("mSkinWidth", &CharacterController::mSkinWidth, kPrivate | kSerializeField);
    Class<MeshCollider>("Engine.MeshCollider")
        .Base<Collider>()
        .Field("mMesh", &MeshCollider::mMesh, kPrivate | kSerializeField);
    // Only these settings are registered. Velocities and a centre of mass set from code are not
    // among the fields, so they are not stored through this list.
    Class<Rigidbody>("Engine.Rigidbody")
        .Base<Component>()
        .Field("mMass", &Rigidbody::mMass, kPrivate | kSerializeField)
        .Field("mDrag", &Rigidbody::mDrag, kPrivate | kSerializeField)
        .Field("mAngularDrag", &Rigidbody::mAngularDrag, kPrivate | kSerializeField)
        .Field("mKinematic", &Rigidbody::mKinematic, kPrivate | kSerializeField)
        .Field("mUseGravity", &Rigidbody::mUseGravity, kPrivate | kSerializeField)
        .Field("mContinuous", &Rigidbody::mContinuous, kPrivate | kSerializeField);

    // Navigation builds read the static colliders; navigation itself knows nothing of physics.
    NavColliderGeometry::Install();
}

}  // namespace tw
