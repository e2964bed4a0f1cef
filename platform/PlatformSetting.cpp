/*
 * Serves the settings instance, or default-constructed settings that are made once and never
 * freed.
 */
#include "platform/PlatformSetting.h"

namespace Game::Tidewend {

const PlatformSetting& PlatformSetting::Current() {
    if (const PlatformSetting* setting = Instance())
        return *setting;
    static const PlatformSetting* fallback = new PlatformSetting();
    return *fallback;
}

}  // namespace Game::Tidewend
