// The files pack: the index loaded, every item named, found, placed and read.
#include "core/CPException.h"
#include "core/files/CPFilesPack.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("pack");
    const std::string path = folder + "/pack";
    FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        CPFilesPack pack(CPFileSpecFromString(path), 64);
        const SInt16 count = pack.GetItemCount();
        for (SInt16 i = 0; i <= count && i <= 512; ++i) {
            (void)pack.GetItemKind(i);
            SInt16 parent = 0;
            pack.FindEnclosingFolder(i, parent);
            CPFileSpec spec;
            pack.GetItemSpec(i, spec);
            for (SInt16 n = 1; n <= 4; ++n) {
                Str255 name = {};
                bool isFolder = false;
                if (!pack.GetNthChildName(i, n, name, isFolder))
                    break;
                SInt16 found = 0;
                pack.FindItem(i, name, found, isFolder);
                if (Handle content = pack.FindItemContent(i, name, found))
                    pack.ReleaseItemContent(found, content);
            }
            if (Handle content = pack.GetItemContent(i))
                pack.ReleaseItemContent(i, content);
        }
        pack.EvictCache(1u << 20);
    } catch (const CPException&) {
        // the file's stream failed (a short index)
    }
    return 0;
}
