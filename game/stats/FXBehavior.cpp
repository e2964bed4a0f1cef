/*
 * Gives affixes their shared behaviour: finding the table row by id, formatting its text and
 * copying themselves. The three stat hooks do nothing here, so a subclass overrides just what it
 * needs. One lookup function serves all affixes.
 */
#include "game/stats/FXBehavior.h"

#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/stats/DataFX.h"

namespace Game::Tidewend {

namespace {
FXBehavior::RowLookup gRowLookup = nullptr;
}

std::string FXBehavior::FormatText(int32_t inV1) const {
    DataFX* row = GetData();
    return row ? tw::Format(row->DescFormat, inV1) : std::string();
}

void FXBehavior::RefreshProperties(PropertiesBase&, PropertiesBase&) {}

void FXBehavior::Attack(PropertiesBase&, PropertiesBase&, Hurt&) {}

void FXBehavior::Hit(PropertiesBase&, PropertiesBase&, Hurt&) {}

void FXBehavior::CloneTo(FXBehavior& rBehavior) const {
    rBehavior.Id = Id;
    rBehavior.V1 = V1;
}

DataFX* FXBehavior::GetData() const {
    if (mData != nullptr && mData->Id == Id)
        return mData;
    // A missing row leaves mData null, so the lookup is tried again on the next call.
    mData = gRowLookup ? gRowLookup(Id) : nullptr;
    return mData;
}

void FXBehavior::SetRowLookup(RowLookup rLookup) {
    gRowLookup = rLookup;
}

std::shared_ptr<FXBehavior> FXBehavior::Clone() const {
    const tw::TypeInfo* type = tw::TypeOfObject(*this);
    std::shared_ptr<FXBehavior> copy;
    // The shared_ptr owns the new object before the cast, so an object of another class is freed.
    if (type)
        copy = std::dynamic_pointer_cast<FXBehavior>(std::shared_ptr<tw::Reflected>(type->New()));
    if (!copy) {
        tw::Log::Error(tw::Format("FXBehavior.Clone：{0} 没有注册或无法创建，词缀(Id:{1})未复制",
                                  type ? type->FullName() : std::string(typeid(*this).name()), Id));
        return nullptr;
    }
    // Virtual, so a subclass can copy more than the two base values.
    CloneTo(*copy);
    return copy;
}

}  // namespace Game::Tidewend
