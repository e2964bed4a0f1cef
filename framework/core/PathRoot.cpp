#include "framework/core/PathRoot.h"

namespace Skerrow {

namespace {
std::string& Data() {
    static std::string path;
    return path;
}
}  // namespace

void PathRoot::SetDataPath(std::string_view rDataPath) {
    std::string path(rDataPath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    Data() = std::move(path);
}

const std::string& PathRoot::DataPath() {
    return Data();
}

std::string PathRoot::ProjectPathRoot() {
    // Only the data folder's own name goes, even when an outer folder has the same name.
    const std::string& data = Data();
    size_t slash = data.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    return data.substr(0, slash) + "/";
}

std::string PathRoot::AssetPathRoot() {
    return Data() + "/";
}

}  // namespace Skerrow
