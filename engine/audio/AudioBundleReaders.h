#pragma once

namespace tw {
// Registers the clip class and lets asset bundles hold clips.
void RegisterAudioBundleReaders();
}  // namespace tw
