#include "group/ZEBUserColorsSet.h"

#include <algorithm>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPServices.h"
#include "group/ZEBUserRecordDialogs.h"
#include "group/ZEBUserRecordSet_T.h"

namespace {

constexpr SInt16 kColorsLabelItem = 18;        // "Couleurs" (list 359)
constexpr SInt16 kQuestionsList = 353;
constexpr SInt16 kColorNameItem = 2;           // "Nom de la couleur ?"
constexpr SInt16 kImportByNameItem = 12;       // "Souhaitez-vous importer les couleurs par leur nom ?"

void Swap(CPRGBColor& c, const CPDataEncoding& context)
{
    if (!context.NeedsSwap())
        return;
    c.red = CPSwap(c.red);
    c.green = CPSwap(c.green);
    c.blue = CPSwap(c.blue);
}

} // namespace

ZEBUserColorsSet::ZEBUserColorsSet(ZEBUserPreferences* group, UserColorItem* entries)
    : CPResourceSet_T<CPRGBColor>(&mEmptyStorage, kType), mGroup(group), mEntries(entries)
{
}

ZEBUserColorsSet::~ZEBUserColorsSet() = default;

void ZEBUserColorsSet::GetPluralName(StringPtr out) { CPGetIndString(kZEBSetNamesList, kColorsLabelItem, out); }

bool ZEBUserColorsSet::ExistsNamed(ConstStr255Param name)
{
    for (SInt16 i = 0; i < kCount; ++i)
        if (CPEqualStrings(name, mEntries[i].name, false))
            return true;
    return false;
}

ResID ZEBUserColorsSet::IdByName(ConstStr255Param name)
{
    for (SInt16 i = 0; i < kCount; ++i)
        if (CPEqualStrings(name, mEntries[i].name, false))
            return i;
    return 0;
}

StringPtr ZEBUserColorsSet::GetName(ResID id, StringPtr outName)
{
    if (const UserColorItem* e = Entry(id))
        CPCopyPString(e->name, outName);
    else
        outName[0] = 0;
    return outName;
}

ResID ZEBUserColorsSet::IdAt(SInt16 position, bool) { return ResID(position - 1); }

SInt16 ZEBUserColorsSet::PositionOf(ResID id)
{
    if (!Exists(id))
        throw SInt16(kCPNotFoundError);
    return SInt16(id + 1);
}

UInt32 ZEBUserColorsSet::ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size)
{
    const UserColorItem* e = Entry(id);
    if (!e)
        throw SInt16(kCPNotFoundError);
    outContext = CPDataEncoding::Native();
    const CPRGBColor color = e->color;
    const UInt32 n = size < 0 ? UInt32(kSize) : std::min<UInt32>(UInt32(size), UInt32(kSize));
    std::memcpy(buffer, &color, n);
    return n;
}

void ZEBUserColorsSet::WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size)
{
    if (!Entry(id))
        return;
    CPRGBColor color = mEntries[UInt16(id)].color;
    const SInt32 n = size < 0 ? kSize : std::min(size, kSize);
    std::memcpy(&color, bytes, size_t(n));
    if (n == kSize)
        RecordFromFormat(id, color, context);
    WriteRecord(id, color);
}

void ZEBUserColorsSet::Rename(ResID id, StringPtr name)
{
    UserColorItem* e = Entry(id);
    if (!e)
        return;
    const UInt8 n = std::min<UInt8>(name[0], kNameLength);
    e->name[0] = n;
    std::memcpy(e->name + 1, name + 1, n);
    SetDirty(true);
    BroadcastId(kCPResourceSetRenamed, id);
}

void ZEBUserColorsSet::AddRaw(ResID, const CPDataEncoding&, StringPtr, const void*, SInt32, SInt16* outPosition)
{
    if (outPosition)
        *outPosition = 0;
}

bool ZEBUserColorsSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    const UserColorItem* e = Entry(id);
    if (!e)
        return false;
    outColor = e->color;
    return true;
}

bool ZEBUserColorsSet::ImportByPosition() { return !CPAskYesNoFromList(kQuestionsList, kImportByNameItem); }

void ZEBUserColorsSet::ReadRecord(ResID id, CPRGBColor& record)
{
    const UserColorItem* e = Entry(id);
    if (!e)
        throw SInt16(kCPNotFoundError);
    record = e->color;
}

void ZEBUserColorsSet::WriteRecord(ResID id, const CPRGBColor& record)
{
    UserColorItem* e = Entry(id);
    if (!e)
        return;
    e->color = record;
    SetDirty(true);
    BroadcastId(kCPResourceSetWritten, id);
}

bool ZEBUserColorsSet::SafeReadRecord(ResID id, CPRGBColor& record)
{
    const UserColorItem* e = Entry(id);
    if (!e)
        return false;
    record = e->color;
    return true;
}

bool ZEBUserColorsSet::EditRecordTyped(StringPtr name, CPRGBColor& record)
{
    if (!CPOptionKeyDown())
        return EditColorDialog(name, record);
    PString answer(name);
    if (!CPAskTextFromList(kQuestionsList, kColorNameItem, answer))
        return false;
    CPCopyPString(answer, name);
    return true;
}

bool ZEBUserColorsSet::EditColorDialog(StringPtr name, CPRGBColor& color)
{
    const auto& dialog = ZEBGetUserRecordDialogs().editColor;
    return dialog && dialog(name, color);
}

void ZEBUserColorsSet::RecordToFormat(ResID, CPRGBColor& record, const CPDataEncoding& context)
{
    Swap(record, context);
}

void ZEBUserColorsSet::RecordFromFormat(ResID, CPRGBColor& record, const CPDataEncoding& context)
{
    Swap(record, context);
}
