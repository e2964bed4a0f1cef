/*
 * Turns the live building editor into one JSON object for the state dump. Register hands Collect
 * to the dump under kSection, and Collect walks from the building module to its editor, then reads
 * the ghost and the aimed piece from it. The two are independent, so either, both or neither can
 * appear. It only reads, so a dump leaves the editor as it was.
 */
#include "app/BuildingEditorState.h"

#include "engine/app/StateDump.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"

namespace Game::Tidewend {

namespace {

tw::JsonValue CellValue(const Vector3Int& rCell) {
    tw::JsonValue cell = tw::JsonValue::MakeObject();
    cell.Add("x", tw::JsonValue::MakeInt(rCell.x));
    cell.Add("y", tw::JsonValue::MakeInt(rCell.y));
    cell.Add("z", tw::JsonValue::MakeInt(rCell.z));
    return cell;
}

}  // namespace

tw::JsonValue BuildingEditorState::Collect() {
    // The modules as they are: a dump never makes one.
    const MBuilding* building = MBuilding::GInstance.Get();
    const GameBuildingEditor* editor =
        building != nullptr ? building->BuildingEditor.get() : nullptr;
    // Empty value: no module or no editor. An editor with neither a ghost nor an aimed piece gives
    // an empty object instead, so the two cases stay distinct.
    if (editor == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    if (const Building* ghost = editor->CurrentBuildingObject.Get()) {
        tw::JsonValue value = tw::JsonValue::MakeObject();
        value.Add("template", tw::JsonValue::MakeString(ghost->PrefabName()));
        value.Add("cell", CellValue(ghost->GetGridPosition()));
        value.Add("snapped", tw::JsonValue::MakeBool(editor->CurrentBuildingSnapped));
        value.Add("valid", tw::JsonValue::MakeBool(editor->CurrentBuildingValid));
        state.Add("ghost", std::move(value));
    }
    if (const Building* aimed = editor->AimBuilding.Get()) {
        tw::JsonValue value = tw::JsonValue::MakeObject();
        const MBuildingState* piece = building->GetBuildingState(aimed);
        // A piece the module has no state for is still listed, with item 0 and its cell.
        value.Add("item", tw::JsonValue::MakeInt(piece != nullptr ? piece->BuildingItemId : 0));
        value.Add("cell", CellValue(aimed->GetGridPosition()));
        state.Add("aimed", std::move(value));
    }
    return state;
}

void BuildingEditorState::Register() {
    tw::StateDump::Register(kSection, &BuildingEditorState::Collect);
}

}  // namespace Game::Tidewend
