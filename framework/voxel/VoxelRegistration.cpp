/*
 * Describes the voxel types to the reflection registry: names, bases, constructors, attributes and
 * fields. Engine and framework types come first, then the enum and vector, the run-time block
 * classes, the data classes whose attributes point at them, and last the setting and chunk types.
 * The strings are more than labels: VoxelSetting resolves the class name kept in each DataTable
 * row through the same registry, so a renamed data class no longer matches rows written with the
 * old name.
 */
#include "framework/voxel/VoxelRegistration.h"

#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/voxel/Block.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockChunkGeneratorMesh.h"
#include "framework/voxel/BlockChunkManager.h"
#include "framework/voxel/BlockCustomData.h"
#include "framework/voxel/BlockDataTypes.h"
#include "framework/voxel/BlockGeneratorMesh.h"
#include "framework/voxel/BlockPrefabData.h"
#include "framework/voxel/BlockRTCustom.h"
#include "framework/voxel/BlockRTPrefab.h"
#include "framework/voxel/BlockRTSide.h"
#include "framework/voxel/BlockRTSingle.h"
#include "framework/voxel/BlockRuntimeImplAttribute.h"
#include "framework/voxel/BlockSideData.h"
#include "framework/voxel/BlockSingleData.h"
#include "framework/voxel/EBlockFace.h"
#include "framework/voxel/VoxelSetting.h"

namespace Skerrow::Voxel {

void RegisterVoxelTypes() {
    // A field's class must be known before the field is added, and the classes below use engine
    // bases, sprites, materials and templates as well as framework types.
    RegisterFrameworkCoreTypes();
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    tw::RegisterPhysicsTypes();
    tw::RegisterUiTypes();

    tw::Enum<EBlockFace>("Skerrow.Voxel.EBlockFace")
        .Value("Top", EBlockFace::Top)
        .Value("Bottom", EBlockFace::Bottom)
        .Value("Front", EBlockFace::Front)
        .Value("Back", EBlockFace::Back)
        .Value("Left", EBlockFace::Left)
        .Value("Right", EBlockFace::Right);
    // No base is given: a plain value type, needed before Block adds its Position.
    tw::Class<Vector3Int>("Skerrow.Voxel.Vector3Int")
        .Field("x", &Vector3Int::x)
        .Field("y", &Vector3Int::y)
        .Field("z", &Vector3Int::z);

    // Run-time classes first: the data classes' attributes name them.
    tw::Class<BlockRT>("Skerrow.Voxel.BlockRT").Base<tw::Reflected>().Ctor<>();
    tw::Class<BlockRTSingle>("Skerrow.Voxel.BlockRTSingle").Base<BlockRT>().Ctor<>();
    tw::Class<BlockRTSide>("Skerrow.Voxel.BlockRTSide").Base<BlockRT>().Ctor<>();
    tw::Class<BlockRTCustom>("Skerrow.Voxel.BlockRTCustom").Base<BlockRT>().Ctor<>();
    // Has a class of its own although it adds no behaviour, so that BlockPrefabData can name a
    // run-time type that makes no faces.
    tw::Class<BlockRTPrefab>("Skerrow.Voxel.BlockRTPrefab").Base<BlockRT>().Ctor<>();

    // ImplType points at type information in this process, so it can be read through the registry
    // but is flagged to stay out of saved data.
    tw::Class<BlockRuntimeImplAttribute>("Skerrow.Voxel.BlockRuntimeImplAttribute")
        .Base<tw::Attribute>()
        .Field("ImplType", &BlockRuntimeImplAttribute::ImplType, tw::kPublic | tw::kNonSerialized);

    tw::Class<BlockData>("Skerrow.Voxel.BlockData")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("Id", &BlockData::Id);
    // RefreshBlock makes a row's data through the type's New(), which is why each block kind
    // registers a constructor.
    tw::Class<BlockSingleData>("Skerrow.Voxel.BlockSingleData")
        .Base<BlockData>()
        .Attr<BlockRuntimeImplAttribute>(tw::TypeOf<BlockRTSingle>())
        .Ctor<>()
        .Field("All", &BlockSingleData::All);
    tw::Class<BlockSideData>("Skerrow.Voxel.BlockSideData")
        .Base<BlockData>()
        .Attr<BlockRuntimeImplAttribute>(tw::TypeOf<BlockRTSide>())
        .Ctor<>()
        .Field("TopBottom", &BlockSideData::TopBottom)
        .Field("Side", &BlockSideData::Side);
    tw::Class<BlockCustomData>("Skerrow.Voxel.BlockCustomData")
        .Base<BlockData>()
        .Attr<BlockRuntimeImplAttribute>(tw::TypeOf<BlockRTCustom>())
        .Ctor<>()
        .Field("Top", &BlockCustomData::Top)
        .Field("Bottom", &BlockCustomData::Bottom)
        .Field("Front", &BlockCustomData::Front)
        .Field("Back", &BlockCustomData::Back)
        .Field("Left", &BlockCustomData::Left)
        .Field("Right", &BlockCustomData::Right);
    tw::Class<BlockPrefabData>("Skerrow.Voxel.BlockPrefabData")
        .Base<BlockData>()
        .Attr<BlockRuntimeImplAttribute>(tw::TypeOf<BlockRTPrefab>())
        .Ctor<>()
        .Field("Prefab", &BlockPrefabData::Prefab);

    // The names follow the .NET form for generic types: the digit after the backtick counts the
    // arguments in brackets, two here and one below. The list classes go in base first:
    // TypeSearchFull, TypeSearchDefault, then BlockDataTypes.
    RegisterTypeListBase<BlockData, TSIgnoreAttribute>(
        "Skerrow.TypeSearchFull`2[Skerrow.Voxel.BlockData,Skerrow.TSIgnoreAttribute]");
    tw::Class<TypeSearchDefault<BlockData>>("Skerrow.TypeSearchDefault`1[Skerrow.Voxel.BlockData]")
        .Base<TypeSearchFull<BlockData, TSIgnoreAttribute>>()
        .GenericForm();
    tw::Class<BlockDataTypes>("Skerrow.Voxel.BlockDataTypes").Base<TypeSearchDefault<BlockData>>();

    // EmptyId is offered through a getter alone. A missing neighbour reports this id while the
    // generator's face tests compare with 0, so faces beside a missing block appear only while the
    // two agree.
    tw::Class<Block>("Skerrow.Voxel.Block")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("Position", &Block::Position)
        .Field("RT", &Block::RT, tw::kPublic | tw::kPolymorphic)
        .Field("Data", &Block::Data, tw::kPublic | tw::kPolymorphic)
        .StaticProperty<int32_t>("EmptyId", [] { return Block::EmptyId; });

    // Only the two settings are registered. The lists, the current block and the id grid are
    // working state of a pass.
    tw::Class<BlockGeneratorMesh>("Skerrow.Voxel.BlockGeneratorMesh")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("CubeHalfSize", &BlockGeneratorMesh::CubeHalfSize)
        .Field("AllowPickData", &BlockGeneratorMesh::AllowPickData);
    tw::Class<BlockChunkGeneratorMesh>("Skerrow.Voxel.BlockChunkGeneratorMesh")
        .Base<BlockGeneratorMesh>()
        .Ctor<>();

    // Data is declared as BlockData but can hold one of its subclasses, hence the polymorphic
    // flag. Comes before VoxelSetting, whose DataTable is a list of these rows.
    tw::Class<VoxelBlock>("Skerrow.Voxel.VoxelBlock")
        .Field("Id", &VoxelBlock::Id)
        .Field("TypeName", &VoxelBlock::TypeName)
        .Field("Data", &VoxelBlock::Data, tw::kPublic | tw::kPolymorphic);
    tw::Class<VoxelSetting>("Skerrow.Voxel.VoxelSetting")
        .Base<tw::DataAsset>()
        .Field("DataTable", &VoxelSetting::DataTable)
        .Field("AtlasMaterial", &VoxelSetting::AtlasMaterial);

    // Of these fields only Maps is flagged non-serialized, so it is reachable by name but left out
    // of the saved chunk.
    tw::Class<BlockChunk>("Skerrow.Voxel.BlockChunk")
        .Base<tw::Behaviour>()
        .Field("Data", &BlockChunk::Data)
        .Field("Size", &BlockChunk::Size)
        .Field("Maps", &BlockChunk::Maps, tw::kPublic | tw::kNonSerialized)
        .Field("Store", &BlockChunk::Store)
        .Field("MeshData", &BlockChunk::MeshData)
        .Field("Filter", &BlockChunk::Filter)
        .Field("Renderer", &BlockChunk::Renderer)
        .Field("Collider", &BlockChunk::Collider);
    tw::Class<BlockChunkManager>("Skerrow.Voxel.BlockChunkManager").Base<tw::Behaviour>();
}

}  // namespace Skerrow::Voxel
