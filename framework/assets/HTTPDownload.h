#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "framework/core/Delegate.h"

namespace Skerrow {

// Downloads a list of files one after another and saves each, reporting progress.
class HTTPDownload {
  public:
    enum class State : int32_t { Downloading = 0, Completed = 1, Error = 2 };

    // (file path, state, 1-based position, list length)
    using DelegateDownloadState = Delegate<void(const std::string&, State, int, int)>;
    using DelegateDownloadCompleted = Delegate<void()>;
    // Pairs of (web address, file path), in download order; missing logs and ends.
    using DownloadList = std::optional<std::vector<std::pair<std::string, std::string>>>;

    // Starts HandleStart on the shared routine host.
    static tw::Coroutine Start(DownloadList rDownloadList,
                               DelegateDownloadCompleted rDownloadCompleted = nullptr,
                               DelegateDownloadState rDownloadState = nullptr);
    // The routine itself. A file that fails is logged and reported and the list goes on;
    // each file is replaced whole through a temporary file.
    static tw::Routine HandleStart(DownloadList rDownloadList,
                                   DelegateDownloadCompleted rDownloadCompleted,
                                   DelegateDownloadState rDownloadState);
};

}  // namespace Skerrow
