/*
 * Connects an object's own Serialize and Deserialize to files and URLs, with ArchiveIO doing the
 * transfer. Loads fetch all the bytes first and then let the object read them; saving fills a
 * buffer first and then writes it out.
 */
#include "framework/serialization/SerializerBinaryExpand.h"

#include <vector>

#include "framework/serialization/ArchiveIO.h"

namespace Skerrow {

void SerializerBinaryExpand::LoadFile(SerializerBinary* rObject, const std::string& rFilePath) {
    std::vector<uint8_t> bytes;
    // The file is read before rObject is tested, so a read error reaches the caller even for a
    // null object.
    if (!ArchiveIO::ReadForLoad(rFilePath, bytes) || !rObject)
        return;
    BinaryReader reader(bytes);
    rObject->Deserialize(reader);
}

void SerializerBinaryExpand::LoadURL(SerializerBinary* rObject, const std::string& rURL) {
    if (rURL.empty())
        return;
    std::string body = ArchiveIO::FetchBlocking(rURL);
    if (!rObject)
        return;
    BinaryReader reader({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    rObject->Deserialize(reader);
}

tw::Coroutine SerializerBinaryExpand::LoadWWW(std::shared_ptr<SerializerBinary> rObject,
                                              const std::string& rURL,
                                              std::function<void()> rCompleted) {
    // The shared pointer captured here keeps the object alive for the callback. rCompleted runs
    // even when rObject is null.
    return ArchiveIO::Download(rURL, [rObject, rCompleted](std::span<const uint8_t> bytes) {
        if (rObject) {
            BinaryReader reader(bytes);
            rObject->Deserialize(reader);
        }
        if (rCompleted)
            rCompleted();
    });
}

void SerializerBinaryExpand::SaveFile(const SerializerBinary* rObject, const std::string& rFilePath,
                                      int nCapacity) {
    if (!rObject || rFilePath.empty())
        return;
    // A negative capacity becomes 0, since casting -1 to size_t would ask for a huge buffer.
    BinaryWriter writer(nCapacity > 0 ? static_cast<size_t>(nCapacity) : 0);
    rObject->Serialize(writer);
    ArchiveIO::Save(rFilePath, writer.View());
}

}  // namespace Skerrow
