/*
 * Reads and writes the bundle catalogue in its binary form, from a file or over HTTP. SaveArchive
 * builds the whole image in a Writer before it touches the disk; both load paths end in Read,
 * which decodes through a Reader. The format has no field names or tags, so the order of calls in
 * SaveArchive and Read must match step by step.
 */
#include <stdexcept>

#include "engine/core/FileSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "framework/assets/ABInfoArchive.h"
#include "framework/core/CoroutineManager.h"

namespace Skerrow {

namespace {

class Writer {
  public:
    std::string bytes;
    void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
    // Little-endian whatever the host's byte order: 258 is written as 02 01 00 00.
    void Int(int32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    }
    // A presence byte, then the length in groups of seven bits, low group first, with the top bit
    // set on all but the last. A length of 300 is written as AC 02. An empty string is the single
    // byte 0.
    void Text(const std::string& t) {
        if (t.empty()) {
            Byte(0);
            return;
        }
        Byte(1);
        uint32_t n = static_cast<uint32_t>(t.size());
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<uint8_t>(n));
        bytes += t;
    }
    // The flag here means missing when 1, the reverse of the presence byte in Text. A missing list
    // and an empty one thus stay distinct.
    void Texts(const std::optional<std::vector<std::string>>& v) {
        Byte(v ? 0 : 1);
        if (!v)
            return;
        Int(static_cast<int32_t>(v->size()));
        for (const auto& t : *v)
            Text(t);
    }
};

// A cursor over bytes it does not own, so the buffer must outlive it. Reads past the end throw,
// and `pos` never exceeds the size, which keeps the `bytes.size() - pos` subtractions from
// wrapping.
class Reader {
  public:
    std::string_view bytes;
    size_t pos = 0;
    uint8_t Byte() {
        if (pos >= bytes.size())
            throw std::runtime_error("Unable to read beyond the end of the stream.");
        return static_cast<uint8_t>(bytes[pos++]);
    }
    bool Flag() { return Byte() != 0; }
    // Each counted element takes at least one byte, so a count above the bytes left cannot be
    // valid. Rejecting it here also bounds the allocation in Texts: with 10 bytes left, a count of
    // 11 throws.
    int32_t Count() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        auto n = static_cast<int32_t>(v);
        if (n < 0 || static_cast<size_t>(n) > bytes.size() - pos)
            throw std::runtime_error(tw::Format("Invalid count {0}", n));
        return n;
    }
    std::string Text() {
        if (!Flag())
            return std::string();
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 allow five length bytes, enough for 32 bits; a sixth
            // would shift by 35, which is undefined for a 32-bit value.
            if (shift > 28)
                throw std::runtime_error("Invalid 7-bit length");
            uint8_t b = Byte();
            n |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                break;
        }
        if (n > bytes.size() - pos)
            throw std::runtime_error("Unable to read beyond the end of the stream.");
        std::string out(bytes.substr(pos, n));
        pos += n;
        return out;
    }
    std::optional<std::vector<std::string>> Texts() {
        if (Flag())
            return std::nullopt;
        std::vector<std::string> out(static_cast<size_t>(Count()));
        for (auto& t : out)
            t = Text();
        return out;
    }
};

// Decodes into a local dictionary and moves it into the archive at the end, so an exception midway
// leaves the previous Entitys in place.
void Read(ABInfoArchive& rArchive, std::string_view rBytes) {
    Reader r{rBytes};
    if (r.Flag())
        throw std::runtime_error("archive missing");
    // A missing dictionary is a valid file and clears the old content.
    if (r.Flag()) {
        rArchive.Entitys.reset();
        return;
    }
    ABInfoArchive::EntityDictionary entitys;
    for (int32_t i = r.Count(); i > 0; --i) {
        std::string name = r.Text();
        // Compares with every earlier name, so the cost grows with the square of the bundle count.
        for (const auto& e : entitys)
            if (e.first == name)
                throw std::invalid_argument(
                    tw::Format("An item with the same key has already been added. Key: {0}", name));
        if (r.Flag()) {
            entitys.emplace_back(std::move(name), nullptr);
            continue;
        }
        auto entity = std::make_shared<ABInfoEntity>();
        entity->Hash = r.Text();
        entity->Depend = r.Texts();
        if (r.Flag()) {
            entity->LoadNameToFullName.reset();
        } else {
            ABInfoEntity::TextDictionary map;
            for (int32_t n = r.Count(); n > 0; --n) {
                std::string key = r.Text();
                map.emplace_back(std::move(key), r.Text());
            }
            entity->LoadNameToFullName = std::move(map);
        }
        entity->SceneNames = r.Texts();
        entitys.emplace_back(std::move(name), std::move(entity));
    }
    rArchive.Entitys = std::move(entitys);
}

// Parameters are taken by value so that the coroutine frame holds its own copies; references could
// dangle once it suspends.
tw::Routine FetchInto(std::shared_ptr<ABInfoArchive> rArchive, std::string rURL,
                      std::function<void()> rCompleted) {
    auto op = tw::Http::Get(rURL);
    co_await op;
    // On failure the error is logged and rCompleted is not called, so a caller cannot wait on the
    // callback alone.
    if (!op->Response().Ok()) {
        tw::Log::Error(op->Response().error);
        co_return;
    }
    Read(*rArchive, op->Response().body);
    if (rCompleted)
        rCompleted();
}

}  // namespace

std::shared_ptr<ABInfoArchive> ABInfoArchive::StaticLoadArchive(const std::string& rFilePath) {
    auto archive = std::make_shared<ABInfoArchive>();
    return archive->LoadArchive(rFilePath) ? archive : nullptr;
}

// Returns false for an empty path or an absent folder, but throws when the file cannot be read or
// decoded. StaticLoadArchive turns the false into null and lets the exceptions through.
bool ABInfoArchive::LoadArchive(const std::string& rFilePath) {
    if (rFilePath.empty())
        return false;
    std::string folder = tw::FileSystem::FolderOf(rFilePath);
    if (folder.empty() || !tw::FileSystem::FolderExists(folder))
        return false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!tw::FileSystem::ReadAll(rFilePath, bytes, &error))
        throw std::runtime_error(error);
    Read(*this, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

// The archive must stay alive until the returned routine ends, because nothing in the routine
// keeps it so.
tw::Coroutine ABInfoArchive::LoadArchiveByWWW(const std::string& rURL,
                                              std::function<void()> rCompleted) {
    // The routine fills this very object: it shares it without owning it.
    std::shared_ptr<ABInfoArchive> self(std::shared_ptr<ABInfoArchive>(), this);
    return CoroutineManager::Start(FetchInto(self, rURL, std::move(rCompleted)));
}

// nCapacity only reserves buffer space, with negatives taken as 0; the buffer still grows beyond
// it.
bool ABInfoArchive::SaveArchive(const std::string& rFilePath, int nCapacity) const {
    if (rFilePath.empty())
        return false;
    Writer w;
    w.bytes.reserve(static_cast<size_t>(std::max(nCapacity, 0)));
    // Marks the archive itself as present; Read throws on any other value.
    w.Byte(0);
    w.Byte(Entitys ? 0 : 1);
    if (Entitys) {
        w.Int(static_cast<int32_t>(Entitys->size()));
        for (const auto& [name, entity] : *Entitys) {
            w.Text(name);
            w.Byte(entity ? 0 : 1);
            // A bundle without an entity ends after its flag, matching the `continue` in Read.
            if (!entity)
                continue;
            w.Text(entity->Hash);
            w.Texts(entity->Depend);
            w.Byte(entity->LoadNameToFullName ? 0 : 1);
            if (entity->LoadNameToFullName) {
                w.Int(static_cast<int32_t>(entity->LoadNameToFullName->size()));
                for (const auto& [k, v] : *entity->LoadNameToFullName) {
                    w.Text(k);
                    w.Text(v);
                }
            }
            w.Texts(entity->SceneNames);
        }
    }
    // A path without a folder part skips folder creation.
    std::string folder = tw::FileSystem::FolderOf(rFilePath);
    std::string error;
    if (!folder.empty() && !tw::FileSystem::CreateFolder(folder, &error))
        throw std::runtime_error(error);
    const auto* data = reinterpret_cast<const uint8_t*>(w.bytes.data());
    if (!tw::FileSystem::ReplaceFile(rFilePath, std::span<const uint8_t>(data, w.bytes.size()),
                                     &error))
        throw std::runtime_error(error);
    return true;
}

}  // namespace Skerrow
