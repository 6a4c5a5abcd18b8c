// The resource-fork reader: a ".rsrc" file opened, every resource listed, read, found by
// name and through the storage; then a change written, one of the same size written in
// place, and the file read again; the input as the file's journal. Then the repair of a
// damaged file, whose result always opens.
#include <cstdlib>
#include <string>

#include "core/CPMemory.h"
#include "core/files/CPResourceManager.h"
#include "fuzz/FuzzSupport.h"
#include "storage/MacResourceStorage.h"

namespace {

void Walk(ResFileRefNum ref)
{
    UseResFile(ref);
    const SInt16 types = Count1Types();
    for (SInt16 t = 1; t <= types && t <= 64; ++t) {
        ResType type = 0;
        Get1IndType(&type, t);
        const SInt16 n = Count1Resources(type);
        for (SInt16 i = 1; i <= n && i <= 256; ++i) {
            Handle h = Get1IndResource(type, i);
            if (!h)
                continue;
            ResID id = 0;
            ResType got = 0;
            Str255 name = {};
            GetResInfo(h, &id, &got, name);
            (void)GetResAttrs(h);
            (void)GetHandleSize(h);
            if (name[0])
                (void)Get1NamedResource(type, name);
            (void)Get1Resource(type, id);
        }
    }
    MacResourceStorage storage(ref);
    for (SInt16 t = 1; t <= types && t <= 64; ++t) {
        ResType type = 0;
        Get1IndType(&type, t);
        CPResTypeKey key = storage.OpenType(type);
        const SInt16 n = storage.Count(key);
        for (SInt16 i = 1; i <= n && i <= 256; ++i) {
            try {
                const ResID id = storage.IdAt(key, i);
                std::string bytes(storage.Size(key, id), '\0');
                CPDataEncoding context;
                storage.Read(key, id, context, bytes.data(), UInt32(bytes.size()));
                Str255 name = {};
                storage.GetName(key, id, name);
                if (name[0])
                    (void)storage.IdByName(key, name);
                (void)storage.ExistsNamed(key, name);
            } catch (SInt16) {
                // a missing record answers the bare code 1
            }
        }
        storage.CloseType(key);
    }
    storage.SetRefNum(kResFileNotOpened);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("rsrc");
    const std::string path = folder + "/f.rsrc";
    FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    ResFileRefNum ref = kResFileNotOpened;
    if (FSOpenResourceFile(path, fsRdPerm, &ref) == noErr) {
        Walk(ref);
        CloseResFile(ref);
    }
    // A change to the file and its reading again.
    if (FSOpenResourceFile(path, fsRdWrPerm, &ref) == noErr) {
        UseResFile(ref);
        Handle h = NewHandle(4);
        if (h) {
            AddResource(h, 'FUZZ', Unique1ID('FUZZ'), reinterpret_cast<ConstStr255Param>("\x04" "fuzz"));
            if (ResError() != noErr) {
                DisposeHandle(h);
                h = nullptr;
            }
        }
        UpdateResFile(ref);
        if (h) {   // the same size again: in place, after the journal
            (*h)[0] = 'z';
            ChangedResource(h);
            UpdateResFile(ref);
        }
        CloseResFile(ref);
        if (FSOpenResourceFile(path, fsRdPerm, &ref) == noErr) {
            Walk(ref);
            CloseResFile(ref);
        }
    }
    // The input as the file's journal: its bytes are read only when whole and for this
    // very file, and an opening for writing removes any other.
    FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzWriteFile(folder + "/.f.rsrc.journal", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const SInt8 permission : {fsRdPerm, fsRdWrPerm})
        if (FSOpenResourceFile(path, permission, &ref) == noErr) {
            Walk(ref);
            CloseResFile(ref);
        }
    FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    UInt32 dropped = 0;
    if (CPSalvageResourceFile(path, &dropped) == noErr) {
        if (FSOpenResourceFile(path, fsRdPerm, &ref) != noErr)
            std::abort();
        Walk(ref);
        CloseResFile(ref);
    }
    return 0;
}
