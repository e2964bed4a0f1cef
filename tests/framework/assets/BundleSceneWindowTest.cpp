/*
 * Plays a whole bundle scene end to end: three dependent bundles are built in memory, served over
 * loopback HTTP, loaded through the bundle loader and drawn in an offscreen window. The catalogue
 * comes first, then the scene, then a crate template whose mesh and material are resolved from
 * bundles. The crate is placed in the loaded scene, references and counts are checked, and the
 * picture is judged by the average colour of two small squares. The window has to start before
 * anything else, since without OpenGL the test is skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetsFixture.h"
#include "engine/app/Window.h"
#include "engine/app/WindowHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Skerrow::testing {
namespace {

// A cube of side 1 with its own normals per face.
std::string CubeBytes() {
    std::vector<tw::Vector3> v, n;
    std::vector<tw::Vector2> uv;
    std::vector<uint32_t> idx;
    // One outward normal per face. Corners are not shared between faces, as each needs its own
    // normal: 6 faces of 4 corners give 24 vertices.
    const tw::Vector3 axes[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const tw::Vector3& f : axes) {
        // Two directions across the face, so that the corners wind outwards.
        tw::Vector3 a = f.y != 0 ? tw::Vector3{1, 0, 0} : tw::Vector3{0, 1, 0};
        // The cross product of f and a. For f = (1,0,0), a is (0,1,0) and b becomes (0,0,1). Faces
        // along y take x for a instead, because a parallel to f would make b zero and the face
        // flat.
        tw::Vector3 b{f.y * a.z - f.z * a.y, f.z * a.x - f.x * a.z, f.x * a.y - f.y * a.x};
        // Index of the face's first corner: 0, 4, 8 and so on up to 20. It must be read before the
        // corners are pushed.
        const auto base = static_cast<uint32_t>(v.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // Half of the normal plus or minus a and b gives coordinates of 0.5 in size. The first
            // corner of the +x face is (0.5, -0.5, -0.5).
            v.push_back({0.5f * (f.x + c[0] * a.x + c[1] * b.x),
                         0.5f * (f.y + c[0] * a.y + c[1] * b.y),
                         0.5f * (f.z + c[0] * a.z + c[1] * b.z)});
            n.push_back(f);
            // Maps -1 and 1 to 0 and 1, so the whole picture covers each face.
            uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2. Both run in the same
        // sense; swapping two indices in one of them would turn that half of each face round.
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
            idx.push_back(base + i);
    }
    return tw::AssetBundleBuilder::MeshBytes(v, n, uv, idx);
}

// Planks: light and dark stripes.
std::string PlankPicture() {
    tw::Image image;
    image.width = image.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Stripes four rows high: rows 0 to 3 are 255, rows 4 to 7 are 190, then the same
            // again.
            const uint8_t shade = (y / 4) % 2 == 0 ? 255 : 190;
            image.rgba.insert(image.rgba.end(), {shade, shade, shade, 255});
        }
    }
    return image.EncodePng();
}

// "materials" (texture, crate and ground materials) <- "props" (cube, crate template)
// <- "scenes" (the dock: camera, sun, ground).
AssetBundleCatalogBuilder Harbour() {
    // Entries point at each other by full path through "$bundle", also across bundles: the crate's
    // material lies in "materials" and the ground's mesh in "props". A bundle that is pointed into
    // must therefore be listed as a dependency when the catalogue is put together below.
    tw::AssetBundleBuilder materials("materials");
    materials.Add("assets/textures/planks.png", Kind::Texture, PlankPicture());
    materials.Add("assets/materials/crate.mat", Kind::Material,
                  R"({"Shader":"Standard","Color":{"r":0.85,"g":0.5,"b":0.2,"a":1},
                      "MainTex":{"$bundle":"assets/textures/planks.png"}})");
    materials.Add("assets/materials/ground.mat", Kind::Material,
                  R"({"Shader":"Standard","Color":{"r":0.3,"g":0.55,"b":0.3,"a":1}})");
    tw::AssetBundleBuilder props("props");
    props.Add("assets/meshes/cube.mesh", Kind::Mesh, CubeBytes());
    props.Add("assets/prefabs/crate.prefab", Kind::Template,
              R"({"name":"Crate","components":[
                  {"$type":"Engine.MeshFilter","mMesh":{"$bundle":"assets/meshes/cube.mesh"}},
                  {"$type":"Engine.MeshRenderer",
                   "mMaterials":[{"$bundle":"assets/materials/crate.mat"}]}]})");
    tw::AssetBundleBuilder scenes("scenes");
    scenes.Add("assets/scenes/Dock.scene", Kind::Scene, R"({"objects":[
        {"name":"Camera","position":{"x":2.2,"y":2.4,"z":-3.6},
         "rotation":{"x":0.2133,"y":-0.2778,"z":0.0633,"w":0.9343},
         "components":[{"$type":"Engine.Camera",
                        "mBackground":{"r":0.55,"g":0.72,"b":0.92,"a":1}}]},
        {"name":"Sun","rotation":{"x":0.40,"y":0.30,"z":-0.14,"w":0.85},
         "components":[{"$type":"Engine.Light","mIntensity":1.1}]},
        {"name":"Ground","position":{"x":0,"y":-0.1,"z":0},"scale":{"x":6,"y":0.2,"z":6},
         "components":[
            {"$type":"Engine.MeshFilter","mMesh":{"$bundle":"assets/meshes/cube.mesh"}},
            {"$type":"Engine.MeshRenderer",
             "mMaterials":[{"$bundle":"assets/materials/ground.mat"}]}]}]})");
    AssetBundleCatalogBuilder catalog;
    catalog.Add("materials", materials, std::nullopt, {});
    // The short names given here, "Crate" and below "Dock", are the ones the test loads by; the
    // paths must match the entries added above.
    catalog.Add("props", props, std::vector<std::string>{"materials"},
                {{"Crate", "assets/prefabs/crate.prefab"}});
    // Names "materials" directly although "props" brings it too, because the ground uses a
    // material from it. This is what makes the count of 2 in the test.
    catalog.Add("scenes", scenes, std::vector<std::string>{"props", "materials"},
                {{"Dock", "assets/scenes/Dock.scene"}}, {"Dock"});
    return catalog;
}

std::string Slurp(const std::string& rPath) {
    // Binary mode keeps the bytes as they are, since the catalogue is not text. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(rPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class BundleSceneWindowTest : public AssetsTest {};

TEST_F(BundleSceneWindowTest, AServedSceneAndACrateWithItsMaterialFromADependencyAreDrawn) {
    // Has to be set before host.Start(), as SDL picks its video driver when video is started.
    tw::test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    tw::WindowHost host(*app);
    tw::ShowSettings show;
    show.openSoundDevice = false;
    // Headless means there is no window to draw in, and the end of the test needs both the window
    // and the renderer.
    if (host.Start(show) == tw::ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";

    tw::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.Started());
    AssetBundleCatalogBuilder catalog = Harbour();
    // Puts the catalogue file on disk, from where it is read back below to be served. The bundles
    // themselves are served from memory.
    Write(catalog);
    for (const char* name : {"materials", "props", "scenes"}) {
        server.SetReply(std::string("/cdn/Linux/") + name,
                        tw::test::HttpReply::Text(catalog.BundleBytes(name)));
    }
    server.SetReply("/cdn/Linux/AssetBundleInfo.bin",
                    tw::test::HttpReply::Text(Slurp(Platform() + "/AssetBundleInfo.bin")));

    AssetBundleLoader* bundles = AssetBundleLoader::Instance();
    // Only the base address is given; the replies above are set under its "Linux" folder. The
    // catalogue arrives over later frames, so the test waits until it knows "Dock" before loading
    // anything.
    bundles->AttachAssetBundleInfoByURL(server.Url("/cdn"));
    ASSERT_TRUE(StepUntil([&] { return bundles->ContainsAsset("Dock"); }));
    auto dock = bundles->LoadSceneAsync("Dock", tw::LoadSceneMode::Single, true);
    // The scene is finished before the crate is loaded and placed, so that the crate ends up in
    // front of the dock's camera.
    ASSERT_TRUE(StepUntil([&] { return dock->IsDone(); }));
    auto crate = bundles->LoadAssetAsync<tw::GameObject>("Crate");
    ASSERT_TRUE(StepUntil([&] { return crate->IsDone(); }));
    ASSERT_NE(nullptr, crate->Asset());

    // At height 0.5 the crate of side 1 stands on the ground: the ground's centre is at -0.1 and
    // its height is 0.2, so its top lies at 0.
    tw::GameObject* placed = tw::Instantiate(crate->Asset(), tw::Vector3{0, 0.5f, 0},
                                             tw::Quaternion::Identity(), nullptr);
    ASSERT_NE(nullptr, placed);
    auto* renderer = placed->GetComponent<tw::MeshRenderer>();
    ASSERT_NE(nullptr, renderer);
    tw::Material* material = renderer->GetSharedMaterial();
    ASSERT_NE(nullptr, material);
    // The crate comes from "props" while its material and texture lie in "materials", so a texture
    // here shows that the link across bundles was followed.
    EXPECT_NE(nullptr, material->GetTexture("_MainTex"));
    // Green is compared exactly because 0.5 has an exact float value, which 0.85 and 0.2 do not.
    EXPECT_EQ(0.5f, material->GetMainColor().g);
    ASSERT_NE(nullptr, placed->GetComponent<tw::MeshFilter>()->GetSharedMesh());
    // materials: once for props, once for the scenes that name it too.
    EXPECT_EQ(1, bundles->BundleManager().Get("scenes")->ReferenceCount());
    // Stays at 1 although the scenes bundle depends on it and the crate was also loaded from it.
    EXPECT_EQ(1, bundles->BundleManager().Get("props")->ReferenceCount());
    EXPECT_EQ(2, bundles->BundleManager().Get("materials")->ReferenceCount());
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    Step();
    // Kept in the build folder and not under root, which TearDown() deletes, so the picture can be
    // looked at afterwards.
    const std::filesystem::path pictures = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(pictures);
    const std::string file = (pictures / "bundle-scene.png").string();
    tw::Window* window = host.GetWindow();
    // Drawn at the size of the drawable, and before the screenshot is saved from it.
    host.GetRenderer()->RenderFrame(window->DrawableWidth(), window->DrawableHeight());
    ASSERT_TRUE(host.SaveScreenshot(file));
    tw::Image picture;
    std::string error;
    ASSERT_TRUE(tw::Image::ReadPng(file, picture, error)) << error;
    // The crate sits in the middle of the view: orange, neither sky nor grass.
    const tw::Color middle = picture.Average(picture.width / 2 - 6, picture.height / 2 - 6, 12, 12);
    // The material colours leave a clear gap: the crate has red 0.85 against blue 0.2, the ground
    // has 0.3 for both and the sky has 0.55 against 0.92. Only the crate passes the margin of
    // 0.15.
    EXPECT_GT(middle.r, middle.b + 0.15f) << middle.r << " " << middle.g << " " << middle.b;
    // Starts 4 pixels below the upper edge, where the camera's background has more blue than red.
    const tw::Color top = picture.Average(picture.width / 2 - 6, 4, 12, 12);
    EXPECT_GT(top.b, top.r) << "sky at the top";
}

}  // namespace
}  // namespace Skerrow::testing
