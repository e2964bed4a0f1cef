/*
 * Drives rain, fog and sea waves as three independent timers, stepped in that order by Update.
 * Rain alternates between a dry wait and a wet spell. Fog and waves each hold a drawn entry for a
 * set time, ease the live value towards it every frame, and draw again on the frame after it runs
 * out. Update checks the setting, player and world controller once, and the fog and wave steps
 * rely on that check.
 */
#include "game/world/WeatherControlV1.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/GameSetting.h"
#include "game/world/Island.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

constexpr float kRainHeight = -6.0f;
// Used both to name a new rain object and to find it again under the player, so the two uses must
// stay the same.
constexpr const char* kRainName = "Rain";

// One bit per array in mWarnedEmpty, so a warning about one does not silence the others.
enum EmptyArray : uint32_t {
    kEmptyInIslandFog = 1u << 0,
    kEmptyInSeaFog = 1u << 1,
    kEmptySeaWave = 1u << 2,
};

// True (and one warning for the whole run of this control) when rArray is empty.
template <class T>
bool SkipEmpty(const std::vector<T>& rArray, uint32_t nBit, uint32_t& rWarned, const char* rName) {
    if (!rArray.empty())
        return false;
    if ((rWarned & nBit) == 0) {
        rWarned |= nBit;
        tw::Log::Warning(tw::Format("Weather: {0} is empty; that step is skipped", rName));
    }
    return true;
}

}  // namespace

WeatherControlV1::WeatherControlV1(std::shared_ptr<WeatherSettingV1> rSetting)
    : mSetting(std::move(rSetting)) {}

void WeatherControlV1::OnPlayerSpawn(CharacterPlayer* rPlayer) {
    mPlayer = tw::Ref<CharacterPlayer>(rPlayer);
}

void WeatherControlV1::OnWorldControlSpawn(WorldControl* rWorldControl) {
    mWorldControl = tw::Ref<WorldControl>(rWorldControl);
}

void WeatherControlV1::Update() {
    // UpdateFog and UpdateSeaWave dereference these without checks of their own; calling them
    // directly needs all three in place.
    if (!mSetting || !mWorldControl || !mPlayer)
        return;
    UpdateRain();
    UpdateFog();
    UpdateSeaWave();
}

// One stamp serves both phases: it marks the start of the spell while it rains, and the last
// decision or stop while it is dry.
void WeatherControlV1::UpdateRain() {
    const float now = tw::Time::GameTime();
    if (mActiveRain) {
        if (now - mLastUpdateRainTime >= mSetting->RainKeepTime)
            DoRainDeactive();
        // The object just stopped is still placed: it keeps its place for the next spell.
        if (tw::GameObject* rain = mPlayerRain.Get()) {
            tw::Transform* transform = rain->GetTransform();
            tw::Vector3 position = transform->GetPosition();
            // The rain hangs under the player and follows in x and z; rewriting the world height
            // each frame keeps it from rising and sinking along with the player.
            position.y = kRainHeight;
            transform->SetPosition(position);
        }
    } else if (now - mLastUpdateRainTime >= mSetting->RainSpaceTime) {
        DoRainActive();
    }
}

void WeatherControlV1::DoRainActive() {
    if (!mSetting || !mSetting->RainPrefab)
        return;
    // Stamped before the draw, so a skipped rain also waits a full RainSpaceTime. With a space of
    // 60, a draw that fails at 60 is followed by the next at 120, not by one on every frame.
    mLastUpdateRainTime = tw::Time::GameTime();
    if (tw::Random::Range(0, 100) <= 50) {
        tw::Log::Info("跳过雨");
        return;
    }
    tw::Log::Info("启动雨");
    mActiveRain = true;
    if (tw::GameObject* rain = RecvRainTransform())
        rain->SetActive(true);
}

void WeatherControlV1::DoRainDeactive() {
    if (!mSetting || !mSetting->RainPrefab)
        return;
    mActiveRain = false;
    // The dry wait counts from the stop, not from the start of the spell.
    mLastUpdateRainTime = tw::Time::GameTime();
    if (tw::GameObject* rain = RecvRainTransform())
        rain->SetActive(false);
}

tw::GameObject* WeatherControlV1::RecvRainTransform() {
    if (tw::GameObject* cached = mPlayerRain.Get())
        return cached;
    CharacterPlayer* player = mPlayer.Get();
    if (player == nullptr || !mSetting || !mSetting->RainPrefab)
        return nullptr;
    tw::Transform* parent = player->GetTransform();
    tw::GameObject* rain = nullptr;
    // Looking for an existing child first keeps a second rain object from being made when the
    // cached reference is empty.
    if (tw::Transform* child = parent->Find(kRainName)) {
        rain = child->GetGameObject();
    } else {
        rain = tw::Instantiate(mSetting->RainPrefab.Get(), parent, false);
        if (rain == nullptr)
            return nullptr;
        rain->SetName(kRainName);
        tw::Transform* transform = rain->GetTransform();
        // Clears whatever placement the template carries, so the rain is centred on the player;
        // UpdateRain then sets its height.
        transform->SetLocalPosition(tw::Vector3::Zero());
        transform->SetLocalRotation(tw::Quaternion::Identity());
        transform->SetLocalScale(tw::Vector3::One());
    }
    mPlayerRain = tw::Ref<tw::GameObject>(rain);
    return rain;
}

void WeatherControlV1::UpdateFog() {
    const float now = tw::Time::GameTime();
    if (mCurrentFog) {
        const float density = tw::RenderSettings::FogDensity();
        const float t = tw::Mathf::Clamp01(tw::Time::DeltaTime() * mSetting->FogLerpSpeed);
        // Moves a share t of the remaining gap. From 0.01 towards 0.05 with t at 0.1 the density
        // becomes 0.014. Clamping t to 1 keeps a long frame from passing the target.
        tw::RenderSettings::SetFogDensity(density + (mCurrentFogDensity - density) * t);
        if (now - mLastUpdateFogTime >= mSetting->FogKeepTime) {
            mCurrentFog.reset();
            mLastUpdateFogTime = now;
        }
        return;
    }
    // The place matters only at the moment of the draw: fog chosen at sea stays until its time is
    // up, even if the player lands meanwhile.
    const bool onIsland = mPlayer->InIsland() != nullptr;
    const std::vector<WeatherSettingV1::Fog>& array =
        onIsland ? mSetting->InIslandFogArray : mSetting->InSeaFogArray;
    if (SkipEmpty(array, onIsland ? kEmptyInIslandFog : kEmptyInSeaFog, mWarnedEmpty,
                  onIsland ? "InIslandFogArray" : "InSeaFogArray"))
        return;
    const WeatherSettingV1::Fog* fog = Skerrow::ProbabilityGenerator::DoGenerator(array);
    // No entry was drawn; the density stays as it is and the draw is tried again next frame.
    if (fog == nullptr)
        return;
    mCurrentFog = *fog;
    mCurrentFogDensity = fog->DensityRandom();
    mLastUpdateFogTime = now;
}

void WeatherControlV1::UpdateSeaWave() {
    const float now = tw::Time::GameTime();
    // The target for this frame only. It is kept apart from mCurrentSeaWaveHight so that the calm
    // near an island can override it without losing the drawn height.
    float target = 0.0f;
    if (mCurrentSeaWave) {
        target = mCurrentSeaWaveHight;
        if (now - mLastUpdateSeaWaveTime >= mSetting->SeaWaveKeepTime) {
            mCurrentSeaWave.reset();
            mLastUpdateSeaWaveTime = now;
        }
    } else {
        // Leaves before the water is touched, so without entries the wave height stays where it
        // is, near an island as well.
        if (SkipEmpty(mSetting->SeaWaveHightArray, kEmptySeaWave, mWarnedEmpty,
                      "SeaWaveHightArray"))
            return;
        const WeatherSettingV1::SeaWave* wave =
            Skerrow::ProbabilityGenerator::DoGenerator(mSetting->SeaWaveHightArray);
        if (wave == nullptr)
            return;
        mCurrentSeaWave = *wave;
        mCurrentSeaWaveHight = wave->HightRandom();
        mLastUpdateSeaWaveTime = now;
        target = mCurrentSeaWaveHight;
    }
    if (const Island* island = mWorldControl->CurrentIsland()) {
        const float distance = tw::Vector3::Distance(mPlayer->GetTransform()->GetPosition(),
                                                     island->GetTransform()->GetPosition());
        // The edge is measured from the island's size outwards: with an edge of 20 and a size of
        // 50 the sea calms at a distance of 70 or less. Farther out, the drawn height applies
        // again.
        if (distance <= mSetting->SeaWaveSafeEdge + island->Size())
            target = 0.0f;
    }
    // The world module's water is the controller's.
    tw::WaterSurface* water = mWorldControl->Grid.Water.Get();
    if (water == nullptr)
        return;
    const float current = water->GetWaveHeight();
    // Once the height is reached there is nothing to ease, and the material is not refreshed
    // either.
    if (current == target)
        return;
    const float t = tw::Mathf::Clamp01(tw::Time::DeltaTime() * mSetting->SeaWaveLerpSpeed);
    water->SetWaveHeight(current + (target - current) * t);
    const GameSetting* setting = GameSetting::GInstance.Get();
    const float tick = setting != nullptr ? setting->TickSeaWaveUpdateMaterial : 0.05f;
    const float elapsed = now - mLastUpdateSeaWaveMaterialTime;
    if (elapsed >= tick) {
        // Advances the stamp by exactly one tick instead of to now, so frame times do not stretch
        // the rhythm. With a tick of 0.05, a stamp of 1.00 and now at 1.07, it becomes 1.05 and
        // the next refresh is due at 1.10.
        mLastUpdateSeaWaveMaterialTime = now - (elapsed - tick);
        water->RefreshMaterial();
    }
}

std::optional<float> WeatherControlV1::FogTarget() const {
    // Also empty for the moment between the end of one fog and the next draw.
    return mCurrentFog ? std::optional<float>(mCurrentFogDensity) : std::nullopt;
}

std::optional<float> WeatherControlV1::SeaWaveTarget() const {
    // Reports the drawn height even while an island nearby is holding the sea calm.
    return mCurrentSeaWave ? std::optional<float>(mCurrentSeaWaveHight) : std::nullopt;
}

// Targets and wave height are left out when there are none, so a reader must treat a missing key
// as "none", not as 0.
tw::JsonValue WeatherControlV1::DumpState() const {
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("ActiveRain", tw::JsonValue::MakeBool(mActiveRain));
    state.Add("FogDensity", tw::JsonValue::MakeFloat(tw::RenderSettings::FogDensity()));
    if (mCurrentFog)
        state.Add("FogTarget", tw::JsonValue::MakeFloat(mCurrentFogDensity));
    const WorldControl* world = mWorldControl.Get();
    if (const tw::WaterSurface* water = world != nullptr ? world->Grid.Water.Get() : nullptr)
        state.Add("WaveHeight", tw::JsonValue::MakeFloat(water->GetWaveHeight()));
    if (mCurrentSeaWave)
        state.Add("WaveTarget", tw::JsonValue::MakeFloat(mCurrentSeaWaveHight));
    return state;
}

}  // namespace Game::Tidewend
