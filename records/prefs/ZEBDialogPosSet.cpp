#include "records/prefs/ZEBDialogPosSet.h"

namespace {

struct Remembered {
    ResID id;
    const char* name;   // UTF-8
    SInt32 packed;
};

// In writing order.
Remembered gPositions[] = {
    {kDialogPosEnumerations, "Position Enumérations", ZEBDialogPosSet::kCentred},
    {kDialogPosPreferences, "Position Préférences", ZEBDialogPosSet::kCentred},
    {kDialogPosOperations, "Position Opérations", ZEBDialogPosSet::kCentred},
    {kDialogPosSousOperations, "Position Sous)opérations", ZEBDialogPosSet::kCentred},
};

Remembered* Find(ResID id)
{
    for (Remembered& r : gPositions)
        if (r.id == id)
            return &r;
    return nullptr;
}

} // namespace

ZEBDialogPosSet::~ZEBDialogPosSet() = default;

void ZEBDialogPosSet::RecordToFormat(ResID, CPPoint& record, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context)) {
        record.v = CPSwap(record.v);
        record.h = CPSwap(record.h);
    }
}

void ZEBDialogPosSet::RecordFromFormat(ResID id, CPPoint& record, const CPDataEncoding& context)
{
    RecordToFormat(id, record, context);
}

void ZEBDialogPosSet::ReadPositions()
{
    for (Remembered& r : gPositions) {
        CPPoint p = UnpackPosition(r.packed);
        if (SafeReadRecord(r.id, p))
            r.packed = PackPosition(p);
    }
}

void ZEBDialogPosSet::WritePositions()
{
    for (const Remembered& r : gPositions)
        WriteOrAddRecord(r.id, PString::FromUTF8(r.name), UnpackPosition(r.packed));
}

SInt32 ZEBDialogPosSet::PackPosition(const CPPoint& p)
{
    return SInt32((UInt32(UInt16(p.h)) << 16) | UInt16(p.v));
}

CPPoint ZEBDialogPosSet::UnpackPosition(SInt32 packed)
{
    const UInt32 u = UInt32(packed);
    return {SInt16(UInt16(u & 0xFFFF)), SInt16(UInt16(u >> 16))};
}

SInt32 ZEBDialogPosSet::GetPosition(ResID id)
{
    const Remembered* r = Find(id);
    return r ? r->packed : 0;
}

void ZEBDialogPosSet::SetPosition(ResID id, SInt32 packed)
{
    if (Remembered* r = Find(id))
        r->packed = packed;
}

void ZEBDialogPosSet::ResetPositions()
{
    for (Remembered& r : gPositions)
        r.packed = kCentred;
}
