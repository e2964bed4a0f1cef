/*
 * Describes the scene-side classes to the type registry in five private steps, which
 * RegisterFrameworkSceneTypes runs in order. The component bases go first, because the prefab
 * classes, the routine host, the trigger and the gizmo component all name tw::Behaviour as their
 * base. Each entry pairs a C++ type with its full name as a string, then chains on its base,
 * interfaces and fields. No state is kept in this code; the calls to tw::Class and tw::Enum do all
 * the work.
 */
#include "framework/core/FrameworkSceneRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/InspectorEvent.h"
#include "framework/core/CoroutineObject.h"
#include "framework/core/DropdownAttribute.h"
#include "framework/core/EnumMaskAttribute.h"
#include "framework/core/FilePathAttribute.h"
#include "framework/core/FolderAttribute.h"
#include "framework/core/GameObjectPrefab.h"
#include "framework/core/GizmosComponent.h"
#include "framework/core/GizmosDraw.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/IGenerateObjectContainer.h"
#include "framework/core/IGizmosValue.h"
#include "framework/core/InspectorExtensionAttribute.h"
#include "framework/core/MinMaxAttribute.h"
#include "framework/core/PathType.h"
#include "framework/core/ReadonlyAttribute.h"
#include "framework/core/ReferenceObject.h"
#include "framework/core/ResizableTextAreaAttribute.h"
#include "framework/core/SerializeReferenceUI.h"
#include "framework/core/SerializeReferenceUIRestrictionExcludeTypes.h"
#include "framework/core/SerializeReferenceUIRestrictionIncludeTypes.h"
#include "framework/core/TGameObjectContainerPrefab.h"
#include "framework/core/Trigger3D.h"

namespace Skerrow {

namespace {

// Component precedes Behaviour, which builds on it. tw::Object is only named as a base here, not
// registered.
void RegisterEngineComponentBases() {
    tw::Class<tw::Component>("Engine.Component").Base<tw::Object>().Abstract();
    tw::Class<tw::Behaviour>("Engine.Behaviour").Base<tw::Component>();
    // PersistentCall and InspectorEvent are given no base, unlike the components above; only their
    // fields are described.
    tw::Class<tw::PersistentCall>("Engine.PersistentCall")
        .Field("Target", &tw::PersistentCall::Target)
        .Field("Method", &tw::PersistentCall::Method);
    tw::Class<tw::InspectorEvent>("Engine.InspectorEvent")
        .Field("Calls", &tw::InspectorEvent::Calls);
}

// ReferenceManager is the base that RegisterReferenceManager gives to each TReferenceManager form.
// ReferenceObject is abstract, so concrete object classes are registered separately, with the
// constructor named in the header.
void RegisterReferenceTypes() {
    tw::Class<ReferenceManager>("Skerrow.ReferenceManager").Base<tw::Reflected>();
    tw::Class<ReferenceObject>("Skerrow.ReferenceObject").Base<tw::Reflected>().Abstract();
}

// The three interfaces come before the two prefab classes that name them through Implements. Both
// classes carry IGenerateObject and IGameObjectPrefabInstance, the latter being what GOPool looks
// for on its template. TGameObjectContainerPrefab is also a container and is abstract, so it
// serves only as a base.
void RegisterPoolTypes() {
    tw::Class<IGameObjectPrefabInstance>("Skerrow.IGameObjectPrefabInstance").Interface();
    tw::Class<IGenerateObject>("Skerrow.IGenerateObject").Interface();
    tw::Class<IGenerateObjectContainer>("Skerrow.IGenerateObjectContainer").Interface();
    tw::Class<GameObjectPrefab>("Skerrow.GameObjectPrefab")
        .Base<tw::Behaviour>()
        .Implements<IGenerateObject>()
        .Implements<IGameObjectPrefabInstance>();
    tw::Class<TGameObjectContainerPrefab>("Skerrow.TGameObjectContainerPrefab")
        .Base<tw::Behaviour>()
        .Implements<IGenerateObjectContainer>()
        .Implements<IGenerateObject>()
        .Implements<IGameObjectPrefabInstance>()
        .Abstract();
    // CoroutineManager::Host adds this component to its hidden object; the class has no fields to
    // describe.
    tw::Class<CoroutineObject>("Skerrow.CoroutineObject").Base<tw::Behaviour>();
}

void RegisterSceneHelperTypes() {
    tw::Class<Trigger3D>("Skerrow.Trigger3D").Base<tw::Behaviour>();

    // The strings are the registered names, and the constants supply the numbers. A value added to
    // the enum needs a matching entry here, because nothing derives the list from the enum.
    tw::Enum<EGizmosWireMode>("Skerrow.EGizmosWireMode")
        .Value("None", EGizmosWireMode::None)
        .Value("Wireframe", EGizmosWireMode::Wireframe)
        .Value("All", EGizmosWireMode::All);
    tw::Enum<EGizmosType>("Skerrow.EGizmosType")
        .Value("Cube", EGizmosType::Cube)
        .Value("Sphere", EGizmosType::Sphere)
        .Value("Mesh", EGizmosType::Mesh)
        .Value("Icon", EGizmosType::Icon);
    tw::Class<IGizmosValue>("Skerrow.IGizmosValue").Interface();
    // Field names are strings beside the member pointers, so renaming a member in C++ leaves the
    // registered name unchanged until the string is edited too. Value alone has explicit flags: it
    // is public but non-serialized.
    tw::Class<GizmosDraw>("Skerrow.GizmosDraw")
        .Field("WireMode", &GizmosDraw::WireMode)
        .Field("Color", &GizmosDraw::Color)
        .Field("Offset", &GizmosDraw::Offset)
        .Field("Type", &GizmosDraw::Type)
        .Field("ZTest", &GizmosDraw::ZTest)
        .Field("Size", &GizmosDraw::Size)
        .Field("Radius", &GizmosDraw::Radius)
        .Field("Mesh", &GizmosDraw::Mesh)
        .Field("SubMeshIndex", &GizmosDraw::SubMeshIndex)
        .Field("Icon", &GizmosDraw::Icon)
        .Field("AllocScale", &GizmosDraw::AllocScale)
        .Field("Value", &GizmosDraw::Value, tw::kPublic | tw::kNonSerialized);
    tw::Class<GizmosComponent>("Skerrow.GizmosComponent")
        .Base<tw::Behaviour>()
        .Field("DrawGizmos", &GizmosComponent::DrawGizmos)
        .Field("Gizmos", &GizmosComponent::Gizmos)
        .Field("DrawSelectGizmos", &GizmosComponent::DrawSelectGizmos)
        .Field("SelectGizmos", &GizmosComponent::SelectGizmos);
}

// Every class here has tw::Attribute as its base. Those registered without fields are recognised
// by their type alone, as far as this description goes.
void RegisterInspectorAttributes() {
    // FolderAttribute and FilePathAttribute below hold this enum in their Type field, and both
    // default to AbsolutePath.
    tw::Enum<PathType>("Skerrow.PathType")
        .Value("AbsolutePath", PathType::AbsolutePath)
        .Value("AssetPath", PathType::AssetPath)
        .Value("ResourcesPath", PathType::ResourcesPath)
        .Value("ProjectPath", PathType::ProjectPath);
    tw::Class<InspectorExtensionAttribute>("Skerrow.InspectorExtensionAttribute")
        .Base<tw::Attribute>()
        .Field("IsEnableControllerValue", &InspectorExtensionAttribute::IsEnableControllerValue)
        .Field("IsVisibleControllerValue", &InspectorExtensionAttribute::IsVisibleControllerValue)
        .Field("Readonly", &InspectorExtensionAttribute::Readonly)
        .Field("ChangedCallMethod", &InspectorExtensionAttribute::ChangedCallMethod)
        .Field("ChangedCallTargetMethod", &InspectorExtensionAttribute::ChangedCallTargetMethod);
    // The fixed table MappingValues is not among the described fields. An attribute built from
    // ("Low", 1, "High", 2) holds two pairs in C++, while the registry describes only
    // MappingValueName, empty in this case, and PreviewValue.
    tw::Class<DropdownAttribute>("Skerrow.DropdownAttribute")
        .Base<tw::Attribute>()
        .Field("MappingValueName", &DropdownAttribute::MappingValueName)
        .Field("PreviewValue", &DropdownAttribute::PreviewValue);
    tw::Class<EnumMaskAttribute>("Skerrow.EnumMaskAttribute").Base<tw::Attribute>();
    // An attribute given only a path kind has an empty Key and Editable set to true.
    tw::Class<FolderAttribute>("Skerrow.FolderAttribute")
        .Base<tw::Attribute>()
        .Field("Type", &FolderAttribute::Type)
        .Field("Key", &FolderAttribute::Key)
        .Field("Editable", &FolderAttribute::Editable);
    tw::Class<FilePathAttribute>("Skerrow.FilePathAttribute")
        .Base<tw::Attribute>()
        .Field("Type", &FilePathAttribute::Type)
        .Field("Filters", &FilePathAttribute::Filters)
        .Field("Editable", &FilePathAttribute::Editable);
    tw::Class<MinMaxAttribute>("Skerrow.MinMaxAttribute")
        .Base<tw::Attribute>()
        .Field("MinValue", &MinMaxAttribute::MinValue)
        .Field("MaxValue", &MinMaxAttribute::MaxValue)
        .Field("IsSlider", &MinMaxAttribute::IsSlider);
    tw::Class<ReadonlyAttribute>("Skerrow.ReadonlyAttribute").Base<tw::Attribute>();
    tw::Class<ResizableTextAreaAttribute>("Skerrow.ResizableTextAreaAttribute")
        .Base<tw::Attribute>();
    tw::Class<SerializeReferenceUI>("Skerrow.SerializeReferenceUI").Base<tw::Attribute>();
    tw::Class<SerializeReferenceUIRestrictionIncludeTypes>(
        "Skerrow.SerializeReferenceUIRestrictionIncludeTypes")
        .Base<tw::Attribute>();
    tw::Class<SerializeReferenceUIRestrictionExcludeTypes>(
        "Skerrow.SerializeReferenceUIRestrictionExcludeTypes")
        .Base<tw::Attribute>();
}

}  // namespace

// Keep the component bases first. The four later steps use no base or interface from one another,
// so a new class belongs in the step that already registers what it derives from.
void RegisterFrameworkSceneTypes() {
    RegisterEngineComponentBases();
    RegisterReferenceTypes();
    RegisterPoolTypes();
    RegisterSceneHelperTypes();
    RegisterInspectorAttributes();
}

}  // namespace Skerrow
