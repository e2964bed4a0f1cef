/*
 * Answers path questions with stat, reads whole files, and replaces them by writing a temporary
 * file and renaming it. Functions that take rError report through SetError, which joins the
 * action, the path and the system's text. Later calls may overwrite errno, so the read and write
 * loops copy it before they clean up.
 */
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tw {

namespace {

void SetError(std::string* rError, std::string_view what, std::string_view path, int err) {
    if (!rError)
        return;
    *rError = std::string(what);
    *rError += " '";
    *rError += path;
    *rError += "': ";
    *rError += std::strerror(err);
}

// Unique within the process and across processes writing the same folder.
std::string TempPathFor(std::string_view rPath) {
    // Atomic, so two threads never draw the same number. For "a/b.bin" in process 42 the first
    // name is "a/b.bin.tmp.42.0"; staying in the target's folder keeps the later rename within one
    // file system.
    static std::atomic<uint64_t> counter{0};
    std::string tmp(rPath);
    tmp += ".tmp.";
    tmp += std::to_string(static_cast<long long>(::getpid()));
    tmp += '.';
    tmp += std::to_string(counter.fetch_add(1));
    return tmp;
}

}  // namespace

bool FileSystem::FolderExists(std::string_view rPath) {
    if (rPath.empty())
        return false;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat st {};
    return ::stat(std::string(rPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::FileExists(std::string_view rPath) {
    if (rPath.empty())
        return false;
    struct stat st {};
    return ::stat(std::string(rPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::CreateFolder(std::string_view rPath, std::string* rError) {
    if (rPath.empty()) {
        SetError(rError, "cannot create folder", rPath, ENOENT);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(std::string(rPath)), ec);
    // What exists now decides, not ec: a folder that was already there, or that another process
    // made meanwhile, is a success.
    if (FolderExists(rPath))
        return true;
    SetError(rError, "cannot create folder", rPath, ec ? ec.value() : ENOTDIR);
    return false;
}

std::string FileSystem::FolderOf(std::string_view rPath) {
    size_t slash = rPath.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    // Without this case "/c.bin" would give an empty text, as a bare file name does.
    if (slash == 0)
        return "/";
    return std::string(rPath.substr(0, slash));
}

bool FileSystem::ReadAll(std::string_view rPath, std::vector<uint8_t>& rOut, std::string* rError) {
    rOut.clear();
    std::string path(rPath);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(rError, "cannot open", rPath, errno);
        return false;
    }
    struct stat st {};
    // Opening a folder read-only can succeed, so the type is checked here, on the opened file
    // itself rather than on its path.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno ? errno : EISDIR;
        ::close(fd);
        SetError(rError, "cannot read", rPath, S_ISDIR(st.st_mode) ? EISDIR : err);
        return false;
    }
    // The size is only a hint for the reservation; the loop reads until the end, even if the file
    // grows or shrinks meanwhile.
    rOut.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before any byte arrived, so the read is repeated.
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            rOut.clear();
            SetError(rError, "cannot read", rPath, err);
            return false;
        }
        if (n == 0)
            break;
        rOut.insert(rOut.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

bool FileSystem::ReplaceFile(std::string_view rPath, std::span<const uint8_t> rBytes,
                             std::string* rError) {
    if (rPath.empty()) {
        SetError(rError, "cannot write", rPath, ENOENT);
        return false;
    }
    std::string path(rPath);
    std::string tmp = TempPathFor(rPath);
    // O_EXCL makes the call fail if the name is taken, so another writer's temporary file is never
    // overwritten.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(rError, "cannot write", rPath, errno);
        return false;
    }
    const uint8_t* p = rBytes.data();
    size_t left = rBytes.size();
    int err = 0;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        // write may take fewer bytes than offered: if it takes 60 of 100, the next round offers
        // the remaining 40.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush must precede the rename, or a crash could leave the final name on incomplete data.
    // The first error is the one kept, and close runs even after a failure so the descriptor is
    // not leaked.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        SetError(rError, "cannot write", rPath, err);
        return false;
    }
    return true;
}

}  // namespace tw
