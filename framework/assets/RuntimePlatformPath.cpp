/*
 * Maps numeric platform codes to names and bundle folders through one fixed table. Path applies it
 * to the current platform and throws where FolderOf merely returns an empty string.
 */
#include "framework/assets/RuntimePlatformPath.h"

#include <stdexcept>

#include "engine/core/Format.h"

namespace Skerrow {

namespace {

struct PlatformRow {
    int code;
    const char* name;
    const char* folder;  // null: bundles are not built for it
};

constexpr PlatformRow kPlatforms[] = {
    {0, "OSXEditor", "OSX"},
    {1, "OSXPlayer", "OSX"},
    {2, "WindowsPlayer", "Windows"},
    {7, "WindowsEditor", "Windows"},
    {8, "IPhonePlayer", "iOS"},
    {11, "Android", "Android"},
    {13, "LinuxPlayer", "Linux"},
    {16, "LinuxEditor", nullptr},
    {17, "WebGLPlayer", "WebGL"},
    {18, "WSAPlayerX86", "WSA"},
    {19, "WSAPlayerX64", "WSA"},
    {20, "WSAPlayerARM", "WSA"},
    {25, "PS4", "PS4"},
    {27, "XboxOne", "XboxOne"},
    {31, "tvOS", "tvOS"},
};

// Searches by code, not by index, because the codes have gaps.
const PlatformRow* Find(int nPlatform) {
    for (const PlatformRow& row : kPlatforms)
        if (row.code == nPlatform)
            return &row;
    return nullptr;
}

}  // namespace

std::string RuntimePlatformPath::FolderOf(int nPlatform) {
    const PlatformRow* row = Find(nPlatform);
    // An unknown code and a row with a null folder both give an empty string; the null must not
    // reach std::string.
    return row && row->folder ? row->folder : "";
}

std::string RuntimePlatformPath::NameOf(int nPlatform) {
    const PlatformRow* row = Find(nPlatform);
    return row ? row->name : std::to_string(nPlatform);
}

std::string RuntimePlatformPath::Path() {
    std::string folder = FolderOf(sPlatform);
    // Code 13 gives "Linux"; code 16 has a row but no folder, so the error names LinuxEditor,
    // while an unlisted 99 is reported as "99".
    if (folder.empty())
        throw std::runtime_error(tw::Format("Not support platform {0}", NameOf(sPlatform)));
    return folder;
}

}  // namespace Skerrow
