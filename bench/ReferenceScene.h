#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AppOptions.h"

namespace tw {
class Application;
class WindowHost;
}  // namespace tw

namespace Skerrow::WorldGenerator {
class IslandGeneratorSetting;
}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend::Bench {

// What the reference scene holds once it is set up, counted in the live scene.
struct ReferenceCounts {
    int32_t Pieces = 0;  // live ship pieces
    int32_t Floors = 0;
    int32_t Walls = 0;
    int32_t Storages = 0;
    int32_t CraftingBuildings = 0;
    int32_t Nets = 0;
    int32_t IslandObjects = 0;  // scattered on the island
    int32_t Monsters = 0;       // live, on the island
    bool Shark = false;
    int32_t Floating = 0;  // in the streamed chunks around the ship
    bool PlayerAboard = false;
};

// The game's scene as a player deep into a run sees it: aboard a ship of 100 pieces
// (floors, walls, a storage box, two crafting buildings with their queues, a net), an
// island of 400 scattered objects and 6 monsters off the side, the shark about, and 150
// floating objects in the chunks around. The ship, the player and the finished tutorial
// come from a save written by the game's own modules (WriteSave); the island, its
// monsters, the shark and the floating count are set up after the scene starts (Start),
// because the game keeps none of them in a save.
class ReferenceScene {
  public:
    static constexpr int32_t kPieces = 100;
    static constexpr int32_t kIslandObjects = 400;
    static constexpr int32_t kMonsters = 6;
    static constexpr int32_t kFloating = 150;
    static constexpr double kFrameDt = 1.0 / 60.0;

    // A headless, seeded, fixed-step run on rDataDir.
    static tw::AppOptions Options(const std::filesystem::path& rDataDir, uint32_t nSeed = 1);

    // Writes the save into an empty rDataDir in a run of its own (made and ended here; no
    // application may be alive). False, with rError, when the modules would not write.
    static bool WriteSave(const std::filesystem::path& rDataDir, std::string& rError);

    // Starts the game on rOptions (its data folder holding the save), in a hidden window
    // when bWindowed and OpenGL is there, and sets the scene up. The worst frame of the
    // island's arrival (unpaced; wall and main-thread processor milliseconds) is kept for
    // the report.
    bool Start(const tw::AppOptions& rOptions, std::string& rError, bool bWindowed = false);
    // Everything of the run goes but the data folder.
    void Stop();
    ReferenceScene();
    ~ReferenceScene();
    ReferenceScene(const ReferenceScene&) = delete;
    ReferenceScene& operator=(const ReferenceScene&) = delete;

    tw::Application* App() const { return mApp.get(); }
    tw::WindowHost* Host() const { return mHost.get(); }
    // False when a window was asked for and no OpenGL was found (the run is headless then).
    bool Windowed() const { return mWindowed; }
    double ArrivalWorstFrameMs() const { return mArrivalWorstMs; }
    // The same frames' worst processor time of the main thread.
    double ArrivalWorstFrameCpuMs() const { return mArrivalWorstCpuMs; }
    int64_t ArrivalFrames() const { return mArrivalFrames; }

    static ReferenceCounts Count();

  private:
    bool SetUp(const tw::AppOptions& rOptions, std::string& rError, bool bWindowed);
    // One frame of the arrival, timed.
    void Step();
    bool PlaceIsland(std::string& rError);
    bool PlaceMonsters(std::string& rError);
    void SetFloatingCount();

    std::unique_ptr<tw::Application> mApp;
    std::unique_ptr<tw::WindowHost> mHost;
    // The island's setting; outlives the island, which goes with the application.
    std::unique_ptr<Skerrow::WorldGenerator::IslandGeneratorSetting> mSetting;
    bool mWindowed = false;
    bool mStarted = false;
    std::string mPreviousRoot;
    double mArrivalWorstMs = 0.0;
    double mArrivalWorstCpuMs = 0.0;
    int64_t mArrivalFrames = 0;
};

}  // namespace Game::Tidewend::Bench
