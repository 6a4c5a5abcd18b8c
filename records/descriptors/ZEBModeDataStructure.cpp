#include "records/descriptors/ZEBModeDataStructure.h"

namespace {

constexpr SInt16 kModeTexts = 375;
constexpr SInt16 kAskChequier = 5;   // "À la saisie"
constexpr SInt16 kAskVirement = 42;  // "À la saisie"

constexpr SInt16 kChequierField = 3, kVirementField = 4, kDebitField = 5, kCreditField = 8;

// The kind of one side: 0 disabled, else 1 + its mode type.
UInt8 SideKind(const ModeTypeInfo& side) { return side.Enabled ? UInt8(side.ModeType + 1) : 0; }

void SetSideKind(ModeTypeInfo& side, UInt8 kind)
{
    side.Enabled = kind > 0 ? 1 : 0;
    side.ModeType = kind > 0 ? TypeOfDebitCredit(kind - 1) : 0;
}

} // namespace

ZEBModeDataStructureBase::ZEBModeDataStructureBase(CPResourceSet* modes, CPResourceSet* chequiers,
                                                   CPResourceSet* destinations, bool withCards)
    : ZEBRecordDataStructure_T(kFieldCount, modes, kNamesList,
                               {
                                   {2, 'type', 'enum', offsetof(Mode, type), 1},
                                   {3, 'chq ', 'pstr', offsetof(Mode, chequierID), 256},
                                   {4, 'vir ', 'pstr', offsetof(Mode, virementID), 256},
                                   {5, 'deb ', 'enum', offsetof(Mode, debitModeType) + 1, 1},
                                   {6, 'deb1', 'shrt', offsetof(Mode, debitModeType) + 2, 2},
                                   {7, 'deb2', 'shrt', offsetof(Mode, debitModeType) + 4, 2},
                                   {8, 'crd ', 'enum', offsetof(Mode, creditModeType) + 1, 1},
                                   {9, 'crd1', 'shrt', offsetof(Mode, creditModeType) + 2, 2},
                                   {10, 'crd2', 'shrt', offsetof(Mode, creditModeType) + 4, 2},
                                   {11, 'ncrt', withCards ? 'pstr' : 0u, offsetof(Mode, noCarte), 21},
                                   {12, 'ecrt', withCards ? 'date' : 0u, offsetof(Mode, expirationCarte), 4},
                                   {13, 'tcrt', withCards ? 'pstr' : 0u, offsetof(Mode, titulaireCarte), 31},
                                   {14, 'acrt', withCards ? 'pstr' : 0u, offsetof(Mode, noAppelCarte), 15},
                                   {15, 'rsep', withCards ? 'bool' : 0u, offsetof(Mode, releveSepare), 1},
                                   {16, 'colr', withCards ? 'shrt' : 0u, offsetof(Mode, colorID), 2},
                               }),
      mChequiers(chequiers),
      mDestinations(destinations)
{
}

void ZEBModeDataStructureBase::GetRecordField(ResID id, const Mode& rec, SInt16 n, void* value, bool numeric) const
{
    auto* text = static_cast<StringPtr>(value);
    switch (n) {
    case kChequierField:
        if (rec.askForChequier)
            CPGetIndString(kModeTexts, kAskChequier, text);
        else
            ZEBFieldText::ReferenceName(mChequiers, rec.chequierID, text);
        return;
    case kVirementField:
        if (rec.askForVirement)
            CPGetIndString(kModeTexts, kAskVirement, text);
        else
            ZEBFieldText::ReferenceName(mDestinations, rec.virementID, text);
        return;
    case kDebitField:
        *static_cast<UInt8*>(value) = SideKind(rec.debitModeType);
        return;
    case kCreditField:
        *static_cast<UInt8*>(value) = SideKind(rec.creditModeType);
        return;
    default:
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
    }
}

void ZEBModeDataStructureBase::SetRecordField(ResID id, Mode& rec, SInt16 n, const void* value) const
{
    const auto* text = static_cast<ConstStr255Param>(value);
    switch (n) {
    case kChequierField:
        rec.askForChequier = 0;
        rec.chequierID = 0;
        if (CPEqualStrings(text, CPGetIndString(kModeTexts, kAskChequier), true))
            rec.askForChequier = 1;
        else
            rec.chequierID = ZEBFieldText::ReferenceId(mChequiers, text);
        return;
    case kVirementField:
        rec.askForVirement = 0;
        rec.virementID = 0;
        if (CPEqualStrings(text, CPGetIndString(kModeTexts, kAskVirement), true))
            rec.askForVirement = 1;
        else
            rec.virementID = ZEBFieldText::ReferenceId(mDestinations, text);
        return;
    case kDebitField:
        SetSideKind(rec.debitModeType, *static_cast<const UInt8*>(value));
        return;
    case kCreditField:
        SetSideKind(rec.creditModeType, *static_cast<const UInt8*>(value));
        return;
    default:
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
    }
}

ZEBModeDataStructure::ZEBModeDataStructure(CPResourceSet* modes, CPResourceSet* chequiers,
                                           CPResourceSet* destinations)
    : ZEBModeDataStructureBase(modes, chequiers, destinations, true)
{
}

ZEBUserModeDataStructure::ZEBUserModeDataStructure(CPResourceSet* modes)
    : ZEBModeDataStructureBase(modes, nullptr, nullptr, false)
{
}
