/*
 * Picks how many affixes something of a given level gets, by scanning level bands in list order.
 */
#include "game/data/FXGenNumExtesnion.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

int32_t FXGenNumExtesnion::GenFXNum(const std::vector<FXGenNum>& rList, int32_t nLv,
                                    int32_t nDefaultFXNum) {
    // With bands 1-10 and 10-20, level 10 uses the first.
    for (const FXGenNum& band : rList) {
        if (band.LvBegin <= nLv && nLv <= band.LvEnd)
            return tw::Random::Range(band.FXNumMin, band.FXNumMax);
    }
    return nDefaultFXNum;
}

}  // namespace Game::Tidewend
