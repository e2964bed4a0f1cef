#pragma once

#include <cstdint>
#include <memory>

#include "game/player/StoreMap.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

// Counting on the statistics maps (of ItemStat and of KillMonsterStat alike).
class StoreMapItemStatExtension {
  public:
    // The id that reads the sum of every entry.
    static constexpr int32_t kAllId = -1;

    template <class T>
    static void AddNum(StoreMap<T>& rMap, int32_t nId, int32_t nNum) {
        T* entry = rMap.GetFromId(nId);
        if (entry == nullptr) {
            auto made = std::make_shared<T>();
            made->Id = nId;
            entry = made.get();
            rMap.Add(std::move(made));
        }
        entry->Num = StatMath::Add(entry->Num, nNum);
    }

    template <class T>
    static int32_t GetNum(const StoreMap<T>& rMap, int32_t nId) {
        if (nId == kAllId) {
            int32_t sum = 0;
            for (const auto& entry : rMap.StoreData) {
                if (entry)
                    sum = StatMath::Add(sum, entry->Num);
            }
            return sum;
        }
        const T* entry = rMap.GetFromId(nId);
        return entry != nullptr ? entry->Num : 0;
    }
};

}  // namespace Game::Tidewend
