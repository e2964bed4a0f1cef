/*
 * Moves whole byte buffers between memory and files or web addresses, without looking inside them.
 * The file steps and the blocking fetch report a failure by throwing SerializerBinaryException
 * with the error text, while the download runs on as a routine after Download has returned.
 */
#include "framework/serialization/ArchiveIO.h"

#include <exception>
#include <string_view>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "framework/core/CoroutineManager.h"
#include "framework/serialization/SerializerBinaryException.h"

namespace Skerrow {

namespace {

std::span<const uint8_t> BytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Both arguments are taken by value: the routine's frame outlives the call to Download, so a
// reference to the caller's string could dangle after the co_await.
tw::Routine DownloadRoutine(std::string rURL,
                            std::function<void(std::span<const uint8_t>)> rReceived) {
    std::shared_ptr<tw::HttpOperation> op = tw::Http::Get(rURL);
    co_await op;
    const tw::HttpResponse& response = op->Response();
    if (!response.Ok()) {
        tw::Log::Error(response.error);
        co_return;
    }
    // Nobody above a routine can take the error; it is reported here instead.
    try {
        // The span views the response body, so rReceived must copy whatever it keeps beyond this
        // call.
        rReceived(BytesOf(response.body));
    } catch (const std::exception& e) {
        tw::Log::Error(e.what());
    }
}

}  // namespace

bool ArchiveIO::ReadForLoad(const std::string& rFilePath, std::vector<uint8_t>& rBytes) {
    // Cleared first, so a false return leaves no bytes of an earlier read.
    rBytes.clear();
    if (rFilePath.empty())
        return false;
    std::string folder = tw::FileSystem::FolderOf(rFilePath);
    if (folder.empty() || !tw::FileSystem::FolderExists(folder))
        return false;
    std::string error;
    if (!tw::FileSystem::ReadAll(rFilePath, rBytes, &error))
        throw SerializerBinaryException(error);
    return true;
}

bool ArchiveIO::Save(const std::string& rFilePath, std::span<const uint8_t> rBytes) {
    if (rFilePath.empty())
        return false;
    std::string folder = tw::FileSystem::FolderOf(rFilePath);
    // ReadForLoad answers false for a bare file name; here it is an error, so the caller learns
    // that nothing was saved.
    if (folder.empty())
        throw SerializerBinaryException("cannot save '" + rFilePath + "': the path has no folder");
    std::string error;
    if (!tw::FileSystem::FolderExists(folder) && !tw::FileSystem::CreateFolder(folder, &error))
        throw SerializerBinaryException(error);
    if (!tw::FileSystem::ReplaceFile(rFilePath, rBytes, &error))
        throw SerializerBinaryException(error);
    return true;
}

std::string ArchiveIO::FetchBlocking(const std::string& rURL) {
    tw::HttpResponse response = tw::Http::GetBlocking(rURL);
    if (!response.Ok())
        throw SerializerBinaryException(response.error);
    // A plain return would copy a member of a local, so the body is moved explicitly.
    return std::move(response.body);
}

tw::Coroutine ArchiveIO::Download(const std::string& rURL,
                                  std::function<void(std::span<const uint8_t>)> rReceived) {
    return CoroutineManager::Start(DownloadRoutine(rURL, std::move(rReceived)));
}

}  // namespace Skerrow
