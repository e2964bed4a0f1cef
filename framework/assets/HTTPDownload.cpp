/*
 * Fetches files strictly one at a time and writes each to disk. Start hands the HandleStart
 * routine to CoroutineManager; the routine waits for each request, saves the body and reports
 * state changes. A failed file does not stop the list, and the completion callback takes no
 * arguments, so failures show only in the log and the state callback.
 */
#include "framework/assets/HTTPDownload.h"

#include <memory>
#include <span>

#include "engine/core/FileSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "framework/core/CoroutineManager.h"

namespace Skerrow {

namespace {

std::string Failure(const std::string& rAddress, const std::string& rPath, std::string_view rWhy) {
    return tw::Format("HTTPDownload: Download {0} save {1} errror => {2}", rAddress, rPath, rWhy);
}

// False with rError set when the folder cannot be made or the file not replaced.
bool Save(const std::string& rPath, const std::string& rBytes, std::string& rError) {
    const std::string folder = tw::FileSystem::FolderOf(rPath);
    if (!folder.empty() && !tw::FileSystem::FolderExists(folder) &&
        !tw::FileSystem::CreateFolder(folder, &rError)) {
        return false;
    }
    // Views the string's bytes in place without copying, so rBytes must outlive the write.
    const auto* data = reinterpret_cast<const uint8_t*>(rBytes.data());
    return tw::FileSystem::ReplaceFile(rPath, std::span<const uint8_t>(data, rBytes.size()),
                                       &rError);
}

}  // namespace

tw::Coroutine HTTPDownload::Start(DownloadList rDownloadList,
                                  DelegateDownloadCompleted rDownloadCompleted,
                                  DelegateDownloadState rDownloadState) {
    return CoroutineManager::Start(HandleStart(
        std::move(rDownloadList), std::move(rDownloadCompleted), std::move(rDownloadState)));
}

// Parameters are taken by value so that they live in the routine's frame across each wait;
// references could dangle once the caller returns.
tw::Routine HTTPDownload::HandleStart(DownloadList rDownloadList,
                                      DelegateDownloadCompleted rDownloadCompleted,
                                      DelegateDownloadState rDownloadState) {
    // A missing list still calls the completion callback, so a caller waiting on it is not left
    // hanging. An empty list does the same by skipping the loop.
    if (!rDownloadList) {
        tw::Log::Error("HTTPDownload: DownloadList is null!!!");
        if (rDownloadCompleted)
            rDownloadCompleted();
        co_return;
    }
    const int total = static_cast<int>(rDownloadList->size());
    for (int i = 0; i < total; ++i) {
        const auto& [address, path] = (*rDownloadList)[static_cast<size_t>(i)];
        // Positions start at 1: the second of three files reports 2 and 3.
        if (rDownloadState)
            rDownloadState(path, State::Downloading, i + 1, total);
        std::shared_ptr<tw::HttpOperation> request = tw::Http::Get(address);
        co_await request;
        // Refers into the request, which the local shared_ptr keeps alive until this iteration
        // ends.
        const tw::HttpResponse& response = request->Response();
        if (!response.Ok()) {
            tw::Log::Error(Failure(address, path, response.error));
            if (rDownloadState)
                rDownloadState(path, State::Error, i + 1, total);
            continue;
        }
        std::string error;
        if (!Save(path, response.body, error)) {
            tw::Log::Error(error);
            tw::Log::Error(Failure(address, path, error));
            if (rDownloadState)
                rDownloadState(path, State::Error, i + 1, total);
            continue;
        }
        if (rDownloadState)
            rDownloadState(path, State::Completed, i + 1, total);
    }
    if (rDownloadCompleted)
        rDownloadCompleted();
}

}  // namespace Skerrow
