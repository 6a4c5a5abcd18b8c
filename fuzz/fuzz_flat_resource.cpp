// The flat resource file: the index read, every record asked about, read and named,
// the index described, then a record added, replaced, renamed and removed.
#include <string>
#include <vector>

#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPStream.h"
#include "fuzz/FuzzSupport.h"
#include "storage/CPStreamResourceStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHandleStream stream;
    if (size)
        CPStreamWriteBytes(stream, data, UInt32(size));
    try {
        CPStreamResourceStorage storage(stream);
        (void)storage.DescribeIndex();
        const auto& index = storage.GetIndex();
        std::vector<std::pair<OSType, SInt16>> keys;
        for (UInt32 i = 1; i <= index.GetCount() && i <= 512; ++i) {
            const CPStreamResIndex e = index.GetItem(i);
            keys.emplace_back(e.type, e.id);
        }
        for (auto [type, id] : keys) {
            try {
                (void)storage.Count(type);
                (void)storage.Exists(type, id);
                std::vector<char> bytes(std::min<UInt32>(storage.Size(type, id), 1u << 16));
                CPDataEncoding context;
                storage.Read(type, id, context, bytes.data(), UInt32(bytes.size()));
                Str255 name = {};
                storage.GetName(type, id, name);
                (void)storage.ExistsNamed(type, name);
                if (name[0])
                    (void)storage.IdByName(type, name);
                (void)storage.IdAt(type, 1);
            } catch (SInt16) {
            }
        }
        const char bytes[40] = "fuzz fuzz fuzz fuzz fuzz fuzz fuzz fuzz";
        const OSType type = keys.empty() ? OSType('FUZZ') : keys.front().first;
        try {
            const ResID id = storage.UniqueID(type);
            storage.Add(type, id, CPDataEncoding::Native(), reinterpret_cast<ConstStr255Param>("\x04" "fuzz"), bytes,
                        8, nullptr);
            storage.Replace(type, id, CPDataEncoding::Native(), bytes, sizeof bytes);
            storage.Rename(type, id, reinterpret_cast<ConstStr255Param>("\x05" "fuzz2"));
            std::vector<char> back(sizeof bytes);
            CPDataEncoding context;
            storage.Read(type, id, context, back.data(), UInt32(back.size()));
            if (!keys.empty() && keys.front().second != 0)
                storage.Replace(keys.front().first, keys.front().second, CPDataEncoding::Native(), bytes, 3);
            storage.Remove(type, id);
        } catch (SInt16) {
            // a damaged or foreign file refuses changes with a bare code
        }
    } catch (const CPException&) {
        // the stream's own failure (a short read)
    }
    return 0;
}
