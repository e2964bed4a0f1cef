/*
 * Runs the tutorial as a line of steps whose current index is read from and written to the player
 * module. Start enters step 0; from then on Update polls the current step and, once it reports
 * completion, leaves it, stores the next index, enters the next step and only then broadcasts. A
 * forced step held beside the list takes over Update while it lasts, so the listed step is neither
 * updated nor left meanwhile. Update does nothing before Start has run, for a forced step too.
 */
#include "game/ui/GameGuide.h"

#include <string>

#include "engine/core/Log.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/GuideStepCreateBuilding.h"
#include "game/ui/GuideStepEnd.h"
#include "game/ui/GuideStepForceTask.h"
#include "game/ui/GuideStepGetFloating.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

void SetCameraControl(bool bAllow) {
    if (MWorld* world = MWorld::Instance())
        world->AllowControlCamera = bAllow;
}

}  // namespace

GameGuide::GameGuide() {
    GSteps.push_back(std::make_unique<GuideStepCreateBuilding>());
    GSteps.push_back(std::make_unique<GuideStepGetFloating>());
    GSteps.push_back(std::make_unique<GuideStepForceTask>());
    GSteps.push_back(std::make_unique<GuideStepEnd>());
    // Has to stay last, because IsAllCompleted compares with the final index: with five entries
    // the tutorial counts as complete from index 4 on.
    GSteps.push_back(std::make_unique<GuideStepBase>());
}

IGuide* GameGuide::InstanceGuide() {
    return Instance();
}

int32_t GameGuide::GuideStep() const {
    const MPlayer* player = MPlayer::Instance();
    return player != nullptr ? player->GuideStep : 0;
}

void GameGuide::SetGuideStep(int32_t nStep) {
    if (MPlayer* player = MPlayer::Instance())
        player->GuideStep = nStep;
}

GuideStepBase* GameGuide::CurStep() const {
    const int32_t step = GuideStep();
    if (step < 0 || step >= static_cast<int32_t>(GSteps.size()))
        return nullptr;
    return GSteps[static_cast<size_t>(step)].get();
}

bool GameGuide::IsAllCompleted() const {
    return GuideStep() >= static_cast<int32_t>(GSteps.size()) - 1;
}

void GameGuide::Start() {
    if (mIsStart)
        return;
    mIsStart = true;
    tw::Log::Info("guide start: " + std::to_string(GuideStep()));
    // mIsStart is already set here, so after a finished tutorial Update still serves forced steps.
    if (IsAllCompleted())
        return;
    SetGuideStep(0);
    tw::Log::Info("OnGuideStart: " + std::to_string(GuideStep()));
    SetCameraControl(false);
    if (GuideStepBase* step = CurStep())
        step->OnEnter();
}

void GameGuide::Update() {
    if (!mIsStart)
        return;
    if (ForceStep) {
        ForceStep->OnUpdate();
        if (ForceStep->IsCompleted()) {
            ForceStep->OnLeave();
            ForceStep.reset();
        }
        return;
    }
    GuideStepBase* step = CurStep();
    if (step == nullptr)
        return;
    step->OnUpdate();
    if (!step->IsCompleted())
        return;
    step->OnLeave();
    SetGuideStep(GuideStep() + 1);
    if (GuideStepBase* next = CurStep())
        next->OnEnter();
    if (MPlayer* player = MPlayer::Instance())
        player->SetDirty();
    GameEvent* events = GameEvent::Instance();
    // The index has already moved: completing step 3 stores 4, and at that point the camera is
    // given back and the completed event goes out in place of the changed one.
    if (IsAllCompleted()) {
        SetCameraControl(true);
        if (events != nullptr)
            events->BroadcastGuideCompleted();
    } else if (events != nullptr) {
        events->BroadcastGuideChanged(GuideStep());
    }
}

void GameGuide::DoForceStep(std::shared_ptr<GuideStepBase> rStep) {
    if (ForceStep)
        ForceStep->OnLeave();
    ForceStep = std::move(rStep);
    if (ForceStep)
        ForceStep->OnEnter();
}

}  // namespace Game::Tidewend
