#include "records/descriptors/ZEBOpDataStructure.h"

#include <algorithm>
#include <cstring>

#include "core/CPDate.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/Titre.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kStatusTexts = 350;
constexpr SInt16 kStatusItem[3] = {22, 25, 28};   // "Prévu", "Engagé", "Pointé"

constexpr SInt16 kChequeField = 8;

using Kind = ZEBOpFieldsStructure::Kind;

template <class V>
V Load(const void* record, SInt32 offset)
{
    V v;
    std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
    return v;
}

template <class V>
void Store(void* record, SInt32 offset, V v)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &v, sizeof v);
}

std::vector<ZEBOpFieldsStructure::Field> OperationFields()
{
    return {
        {1, 'date', 'date', offsetof(Operation, date), 4, Kind::Plain},
        {2, 'datP', 'date', offsetof(Operation, datePointe), 4, Kind::Plain},
        {3, 'libl', 'pstr', offsetof(Operation, libelle), 100, Kind::Plain},
        {4, 'cate', 'pstr', offsetof(Operation, categorie), 256, Kind::Category},
        {5, 'affe', 'pstr', offsetof(Operation, affectation), 256, Kind::Allocation},
        {6, 'mois', 'pstr', offsetof(Operation, mois), 256, Kind::Month},
        {7, 'mode', 'pstr', offsetof(Operation, mode), 256, Kind::Mode},
        {8, 'no  ', 'pstr', offsetof(Operation, noCheque), 8, Kind::Plain},
        {9, 'stat', 'pstr', offsetof(Operation, status), 256, Kind::Status},
        {10, 'mont', 'num ', offsetof(Operation, montant), 8, Kind::Plain},
        {11, 'mntO', 'num ', offsetof(Operation, montantOrigine), 8, Kind::Plain},
        {12, 'devO', 'code', offsetof(Operation, deviseOrigine), 4, Kind::Currency},
        {13, 'fict', 'bool', offsetof(Operation, fictive), 1, Kind::Plain},
        {14, 'rele', 'pstr', offsetof(Operation, releve), 6, Kind::Plain},
        {15, 'tit?', 'bool', offsetof(Operation, isATitre), 1, Kind::Plain},
        {16, 'titr', 'pstr', offsetof(Operation, titre), 256, Kind::Titre},
        {17, 'qty ', 'num ', offsetof(Operation, quantity), 8, Kind::Plain},
        {18, 'ssop', 'shrt', offsetof(Operation, sousOpsNbr), 2, Kind::Plain},
    };
}

std::vector<ZEBOpFieldsStructure::Field> SousOperationFields()
{
    return {
        {3, 'libl', 'pstr', offsetof(SousOperation, libelle), 100, Kind::Plain},
        {4, 'cate', 'pstr', offsetof(SousOperation, categorie), 256, Kind::Category},
        {5, 'affe', 'pstr', offsetof(SousOperation, affectation), 256, Kind::Allocation},
        {6, 'mois', 'pstr', offsetof(SousOperation, mois), 256, Kind::Month},
        {10, 'mont', 'num ', offsetof(SousOperation, montant), 8, Kind::Plain},
        {11, 'mntO', 'num ', offsetof(SousOperation, montantOrigine), 8, Kind::Plain},
        {12, 'devO', 'code', offsetof(SousOperation, deviseOrigine), 4, Kind::Currency},
    };
}

std::vector<ZEBOpFieldsStructure::Field> ComplementFields()
{
    return {
        {3, 'libl', 'pstr', offsetof(Operation, libelle), 100, Kind::Plain},
        {4, 'cate', 'pstr', offsetof(Operation, categorie), 256, Kind::Category},
        {5, 'affe', 'pstr', offsetof(Operation, affectation), 256, Kind::Allocation},
        {6, 'mois', 'pstr', offsetof(Operation, mois), 256, Kind::Month},
        {10, 'mont', 'num ', -1, 8, Kind::Complement},
    };
}

} // namespace

// Texts ------------------------------------------------------------------------------

void ZEBOpStatusToText(OpStatus status, StringPtr out)
{
    out[0] = 0;
    if (status <= kOpPointe)
        CPGetIndString(kStatusTexts, kStatusItem[status], out);
}

OpStatus ZEBTextToOpStatus(ConstStr255Param text)
{
    for (OpStatus s = kOpPrevu; s <= kOpPointe; ++s)
        if (CPEqualStringsOptions(text, CPGetIndString(kStatusTexts, kStatusItem[s]), false, false))
            return s;
    return kOpEngage;
}

bool ZEBTextToMonth(ConstStr255Param text, bool numbers, CPMonth& month)
{
    for (SInt16 m = 1; m <= 12; ++m) {
        if (CPEqualStringsOptions(text, CPGetMonthName(m), false, false)) {
            month = CPMonth(m);
            return true;
        }
    }
    if (!numbers)
        return false;
    const SInt32 m = CPStringToInt(text);
    if (m < 1 || m > 12)
        return false;
    month = CPMonth(m);
    return true;
}

void ZEBDeviseCodeToText(DeviseCode code, StringPtr out)
{
    out[0] = 0;
    if (code == 0)
        return;
    PString text = PString::FromCode(code);
    while (!text.IsEmpty() && (text[text.GetLength()] == ' ' || text[text.GetLength()] == 0))
        text.SetLength(UInt8(text.GetLength() - 1));
    text.CopyTo(out);
}

bool ZEBTextToDeviseCode(ConstStr255Param text, DeviseCode& code)
{
    int first = 1, last = CPLength(text);
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    const int length = last - first + 1;
    if (length > 4)
        return false;
    if (length <= 0) {
        code = 0;
        return true;
    }
    DeviseCode value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (i < length ? text[first + i] : UInt8(' '));
    code = value;
    return true;
}

// The descriptors ----------------------------------------------------------------------

ZEBOpFieldsStructure::ZEBOpFieldsStructure(ZEBCompteSetsAccess& compte, SInt32 recordSize, std::vector<Field> fields,
                                           bool monthNumbers)
    : CPDataStructure(kFieldCount, recordSize), mCompte(compte), mFields(std::move(fields)), mMonthNumbers(monthNumbers)
{
}

const ZEBOpFieldsStructure::Field* ZEBOpFieldsStructure::Find(SInt16 n) const
{
    for (const Field& f : mFields)
        if (f.n == n)
            return &f;
    return nullptr;
}

void ZEBOpFieldsStructure::FieldName(SInt16 n, StringPtr name) const
{
    name[0] = 0;
    if (n >= 1 && n <= FieldCount())
        CPGetIndString(kNamesList, n, name);
}

void ZEBOpFieldsStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    if (n < 1 || n > FieldCount())
        return;
    const Field* f = Find(n);
    if (!f) {
        CPDataStructure::FieldInfo(n, id, type, offset, size);
        return;
    }
    id = f->id;
    type = f->type;
    offset = f->offset;
    size = f->size;
}

CPResourceSet* ZEBOpFieldsStructure::SetOf(Kind kind) const
{
    switch (kind) {
    case Kind::Category:
        return mCompte.GetCategories();
    case Kind::Allocation:
        return mCompte.GetAffectations();
    case Kind::Mode:
        return mCompte.GetModes();
    case Kind::Titre:
        return mCompte.GetTitres();
    default:
        return nullptr;
    }
}

ResID ZEBOpFieldsStructure::IdForName(Kind kind, ConstStr255Param name) const
{
    CPResourceSet* set = SetOf(kind);
    if (!set)
        return 0;
    // The defaults of a record added for a name the account lacks.
    Categorie categorie;
    Affectation affectation;
    std::memset(static_cast<void*>(&affectation), 0, sizeof affectation);
    Mode mode;
    Titre titre;
    const void* defaults = kind == Kind::Category     ? static_cast<const void*>(&categorie)
                           : kind == Kind::Allocation ? static_cast<const void*>(&affectation)
                           : kind == Kind::Mode       ? static_cast<const void*>(&mode)
                                                      : static_cast<const void*>(&titre);
    ResID id = 0;
    ResourceIdFromName(*set, name, id, true, defaults);
    return id;
}

void ZEBOpFieldsStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    const Field* f = n >= 1 && n <= FieldCount() ? Find(n) : nullptr;
    if (!f) {
        CPDataStructure::GetField(record, n, value, numeric);
        return;
    }
    auto* text = static_cast<StringPtr>(value);
    switch (f->kind) {
    case Kind::Category:
    case Kind::Allocation:
    case Kind::Mode:
    case Kind::Titre: {
        text[0] = 0;
        if (CPResourceSet* set = SetOf(f->kind))
            ResourceName(*set, Load<ResID>(record, f->offset), text);
        return;
    }
    case Kind::Month:
        CPGetMonthName(SInt16(Load<CPMonth>(record, f->offset)), text);
        return;
    case Kind::Status:
        ZEBOpStatusToText(Load<OpStatus>(record, f->offset), text);
        return;
    case Kind::Complement: {
        const double rest = Load<Montant>(record, offsetof(Operation, montant)) -
                            Load<Montant>(record, offsetof(Operation, montantSousOp));
        std::memcpy(value, &rest, sizeof rest);
        return;
    }
    default:
        CPDataStructure::GetField(record, n, value, numeric);
    }
}

void ZEBOpFieldsStructure::SetField(void* record, SInt16 n, const void* value) const
{
    const Field* f = n >= 1 && n <= FieldCount() ? Find(n) : nullptr;
    if (!f) {
        CPDataStructure::SetField(record, n, value);
        return;
    }
    const auto* text = static_cast<ConstStr255Param>(value);
    switch (f->kind) {
    case Kind::Category:
    case Kind::Allocation:
    case Kind::Mode:
    case Kind::Titre:
        Store<ResID>(record, f->offset, IdForName(f->kind, text));
        return;
    case Kind::Month: {
        CPMonth month = 0;
        if (ZEBTextToMonth(text, mMonthNumbers, month))
            Store<CPMonth>(record, f->offset, month);
        return;
    }
    case Kind::Status:
        Store<OpStatus>(record, f->offset, ZEBTextToOpStatus(text));
        return;
    case Kind::Complement:
        return;   // computed
    default:
        CPDataStructure::SetField(record, n, value);
    }
}

void ZEBOpFieldsStructure::FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric) const
{
    const Field* f = n >= 1 && n <= FieldCount() ? Find(n) : nullptr;
    if (f && f->kind == Kind::Currency) {
        ZEBDeviseCodeToText(Load<DeviseCode>(record, f->offset), text);
        return;
    }
    CPDataStructure::FieldToText(record, n, text, numeric);
}

void ZEBOpFieldsStructure::TextToField(void* record, SInt16 n, StringPtr text) const
{
    const Field* f = n >= 1 && n <= FieldCount() ? Find(n) : nullptr;
    if (f && f->kind == Kind::Currency) {
        DeviseCode code = 0;
        if (ZEBTextToDeviseCode(text, code))
            Store<DeviseCode>(record, f->offset, code);
        return;
    }
    CPDataStructure::TextToField(record, n, text);
}

void ZEBOpFieldsStructure::ConvertTexts(void* record, UInt8 from, UInt8 to) const
{
    for (const Field& f : mFields) {
        if (f.kind != Kind::Plain || f.type != 'pstr' || f.offset < 0)
            continue;
        auto* text = static_cast<unsigned char*>(record) + f.offset;
        text[0] = UInt8(std::min<UInt32>(text[0], f.size - 1));
        ConvertString(text, from, to, UInt8(f.size - 1));
    }
}

void ZEBOpFieldsStructure::SwapRecord(void* record) const
{
    CPDataStructure::SwapRecord(record);
    for (const Field& f : mFields) {
        switch (f.kind) {
        case Kind::Category:
        case Kind::Allocation:
        case Kind::Mode:
        case Kind::Titre:
        case Kind::Month:
            CPSwapBytes(static_cast<unsigned char*>(record) + f.offset, 2);
            break;
        default:
            break;
        }
    }
}

void ZEBOpFieldsStructure::ToWindowsForm(void* record) const
{
    ToOtherOrder(record);
    ConvertTexts(record, kCPCharSetMacRoman, kCPCharSetWindows);
}

void ZEBOpFieldsStructure::FromWindowsForm(void* record) const
{
    ToOtherOrder(record);
    ConvertTexts(record, kCPCharSetWindows, kCPCharSetMacRoman);
}

ZEBOpDataStructure::ZEBOpDataStructure(ZEBCompteSetsAccess& compte)
    : ZEBOpFieldsStructure(compte, sizeof(Operation), OperationFields(), true)
{
}

bool ZEBOpDataStructure::FindFieldByName(StringPtr name, SInt16& n) const
{
    const PString cheque = CPGetIndString(kNamesList, kChequeField);
    const PString olderName = PString::FromUTF8("No pièce");
    if (PString(name) == olderName)
        cheque.CopyTo(name);
    if (ZEBOpFieldsStructure::FindFieldByName(name, n))
        return true;
    if (PString(name) != cheque)
        return false;
    n = kChequeField;
    return true;
}

void ZEBOpData207Structure::FieldName(SInt16 n, StringPtr name) const
{
    if (n == 8)
        PString::FromUTF8("No pièce").CopyTo(name);
    else
        ZEBOpDataStructure::FieldName(n, name);
}

ZEBSousOpDataStructure::ZEBSousOpDataStructure(ZEBCompteSetsAccess& compte)
    : ZEBOpFieldsStructure(compte, sizeof(SousOperation), SousOperationFields(), true)
{
}

ZEBOpCompDataStructure::ZEBOpCompDataStructure(ZEBCompteSetsAccess& compte)
    : ZEBOpFieldsStructure(compte, sizeof(Operation), ComplementFields(), false)
{
}
