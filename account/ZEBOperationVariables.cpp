#include "account/ZEBOperationVariables.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"

namespace {

enum : SInt16 {
    kTypeOp = 4,
    kMoisOp = 5,
    kMoisOpNext = 6,
    kMoisOpPrevious = 7,
    kMoisOpNumber = 8,
    kMoisOpNumberNext = 9,
    kMoisOpNumberPrevious = 10,
    kTrimestreOp = 11,
    kAnneeOpShort = 12,
    kAnneeOp = 13,
    kTitre = 14,
    kTypeTitre = 15,
    kQteTitre = 16,
    kLibSousOp = 17,
    kTypeSousOp = 18,
    kMoisSousOp = 19,
    kDateAutoShort = 20,
    kDateAuto = 21,
    kAnneeAutoShort = 22,
    kAnneeAuto = 23,
    kTrimAuto = 24,
    kMoisAutoNumber = 25,
    kMoisAutoNumberPrevious = 26,
    kMoisAutoNumberNext = 27,
    kMoisAuto = 28,
    kMoisAutoPrevious = 29,
    kMoisAutoNext = 30,
    kJourAutoNumber = 31,
    kJourAuto = 32,
    kNiemeAuto = 33,
};

// Texts of list 359.
constexpr SInt16 kLabelsList = 359;
constexpr SInt16 kDepense = 30;
constexpr SInt16 kRecette = 31;
constexpr SInt16 kAchat = 32;
constexpr SInt16 kVente = 33;
constexpr SInt16 kFirstOrdinal = 34;   // "^1er"
constexpr SInt16 kOtherOrdinal = 35;   // "^1ème"

bool Is(ConstStr255Param name, SInt16 item) { return CPMatchListName(name, kZEBVariablesList, item); }

SInt16 NextMonth(SInt16 m) { return m >= 12 ? 1 : SInt16(m + 1); }
SInt16 PreviousMonth(SInt16 m) { return m <= 1 ? 12 : SInt16(m - 1); }

bool Number(SInt32 n, StringPtr value)
{
    CPIntToString(n, value);
    return true;
}

bool MonthName(SInt16 m, StringPtr value)
{
    CPGetMonthName(m, value);
    return true;
}

bool ListText(SInt16 item, StringPtr value)
{
    CPGetIndString(kLabelsList, item, value);
    return true;
}

// "1er", "2ème"...
bool Ordinal(SInt32 n, StringPtr value)
{
    PString text(kLabelsList, n == 1 ? kFirstOrdinal : kOtherOrdinal);
    CPReplacePlaceholders(text, CPIntToString(n));
    text.CopyTo(value);
    return true;
}

CPVariablesProvider* GroupVariables(ZEBCompte& account)
{
    ZEBCompteGroup* group = account.GetGroup();
    CPVariablesProvider* provider = group ? group->GetVariablesProvider() : nullptr;
    return provider ? provider : &ZEBStandardVariables();
}

} // namespace

CPVariablesProvider& ZEBStandardVariables()
{
    static CPStandardVariables standard;
    return standard;
}

// --- ZEBCompteVariables ------------------------------------------------------------------

ZEBCompteVariables::ZEBCompteVariables(ZEBCompte& account)
    : CPVariablesProvider(GroupVariables(account), kZEBVariablesList, 1, 3), mAccount(account)
{
}

bool ZEBCompteVariables::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    return mAccount.GetVariableValue(name, mayAsk, value);
}

// --- ZEBOperationVariables ---------------------------------------------------------------

ZEBOperationVariables::ZEBOperationVariables(ZEBCompte& account, const Operation& operation)
    : CPVariablesProvider(nullptr, kZEBVariablesList, kTypeOp, kQteTitre), mAccountVariables(account),
      mAccount(account), mOperation(operation)
{
    SetNext(&mAccountVariables);
}

bool ZEBOperationVariables::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    const SInt16 month = SInt16(mOperation.mois);
    const SInt16 year = SInt16(CPGetYear(mOperation.date));
    if (Is(name, kTypeOp))
        return ListText(mOperation.montant < 0 ? kDepense : kRecette, value);
    if (Is(name, kMoisOp))
        return MonthName(month, value);
    if (Is(name, kMoisOpNext))
        return MonthName(NextMonth(month), value);
    if (Is(name, kMoisOpPrevious))
        return MonthName(PreviousMonth(month), value);
    if (Is(name, kMoisOpNumber))
        return Number(month, value);
    if (Is(name, kMoisOpNumberNext))
        return Number(NextMonth(month), value);
    if (Is(name, kMoisOpNumberPrevious))
        return Number(PreviousMonth(month), value);
    if (Is(name, kTrimestreOp))
        return Number((month - 1) / 3 + 1, value);
    if (Is(name, kAnneeOpShort))
        return Number(year % 100, value);
    if (Is(name, kAnneeOp))
        return Number(year, value);
    if (Is(name, kTitre) || Is(name, kTypeTitre) || Is(name, kQteTitre)) {
        // Only for a securities operation whose security exists; never the next provider.
        CPResourceSet* titres = mAccount.GetTitres();
        if (!mOperation.isATitre || mOperation.titre == 0 || !titres || !titres->Exists(mOperation.titre))
            return false;
        if (Is(name, kTitre)) {
            titres->GetName(mOperation.titre, value);
            return true;
        }
        if (Is(name, kTypeTitre))
            return ListText(mOperation.montant >= 0 ? kAchat : kVente, value);
        ZEBCompteGroup* group = mAccount.GetGroup();
        CPNumberToString(value, group ? group->GetDecimals() : 2, group && group->GetThousandsSeparator(),
                         mOperation.quantity);
        return true;
    }
    return CPVariablesProvider::GetValue(name, mayAsk, value);
}

// --- ZEBSsOperationVariables -------------------------------------------------------------

ZEBSsOperationVariables::ZEBSsOperationVariables(CPVariablesProvider* next, const Operation& operation,
                                                 const SousOperation& sousOperation)
    : CPVariablesProvider(next, kZEBVariablesList, kLibSousOp, kMoisSousOp), mOperation(operation),
      mSousOperation(sousOperation)
{
}

bool ZEBSsOperationVariables::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    if (Is(name, kLibSousOp)) {
        CPCopyPString(mOperation.libelle, value);
        return true;
    }
    if (Is(name, kTypeSousOp))
        return ListText(mSousOperation.montant < 0 ? kDepense : kRecette, value);
    if (Is(name, kMoisSousOp))
        return MonthName(SInt16(mSousOperation.mois), value);
    return CPVariablesProvider::GetValue(name, mayAsk, value);
}

// --- ZEBOpAutoVariables ------------------------------------------------------------------

ZEBOpAutoVariables::ZEBOpAutoVariables(CPVariablesProvider* next, const OperationAuto& record)
    : CPVariablesProvider(next, kZEBVariablesList, kDateAutoShort, kNiemeAuto), mRecord(record)
{
}

bool ZEBOpAutoVariables::GetValue(ConstStr255Param name, bool mayAsk, StringPtr value)
{
    const CPDate date = mRecord.next;
    const SInt16 month = SInt16(CPGetMonth(date));
    const SInt16 year = SInt16(CPGetYear(date));
    if (Is(name, kDateAutoShort)) {
        CPDateToShortString(date, value);
        return true;
    }
    if (Is(name, kDateAuto)) {
        CPDateToMediumString(date, value);
        return true;
    }
    if (Is(name, kAnneeAutoShort)) {
        // The four-digit year without its first two characters: "05".
        const PString text = CPIntToString(year);
        PString(text, 3, SInt16(text.GetLength() > 2 ? text.GetLength() - 2 : 0)).CopyTo(value);
        return true;
    }
    if (Is(name, kAnneeAuto))
        return Number(year, value);
    if (Is(name, kTrimAuto))
        return Ordinal((month + 2) / 3, value);
    if (Is(name, kMoisAutoNumber))
        return Number(month, value);
    if (Is(name, kMoisAutoNumberPrevious))
        return Number(PreviousMonth(month), value);
    if (Is(name, kMoisAutoNumberNext))
        return Number(NextMonth(month), value);
    if (Is(name, kMoisAuto))
        return MonthName(month, value);
    if (Is(name, kMoisAutoPrevious))
        return MonthName(PreviousMonth(month), value);
    if (Is(name, kMoisAutoNext))
        return MonthName(NextMonth(month), value);
    if (Is(name, kJourAutoNumber))
        return Number(CPGetDay(date), value);
    if (Is(name, kJourAuto)) {
        CPGetWeekdayName(SInt16(CPGetWeekday(date)), value);
        return true;
    }
    if (Is(name, kNiemeAuto))
        return Ordinal(mRecord.number + 1, value);
    return CPVariablesProvider::GetValue(name, mayAsk, value);
}

// --- ZEBDicoVariables --------------------------------------------------------------------

ZEBDicoVariables::ZEBDicoVariables(ZEBCompte& account, CPVariablesProvider* next)
    : CPVariablesProvider(next, 0), mAccount(account)
{
}

SInt16 ZEBDicoVariables::OwnCount() const
{
    CPResourceSet* dico = mAccount.GetDico();
    return dico ? dico->Count() : 0;
}

SInt16 ZEBDicoVariables::CountVariables() const
{
    return SInt16(OwnCount() + (mNext ? mNext->CountVariables() : 0));
}

void ZEBDicoVariables::GetVariableInfo(SInt16 index, VariablesInfos& info) const
{
    VariablesInfos::Clear(info);
    const SInt16 own = OwnCount();
    if (index > own) {
        if (mNext)
            mNext->GetVariableInfo(SInt16(index - own), info);
        return;
    }
    if (index < 1)
        return;
    Str255 name = {};
    mAccount.GetDico()->NameAt(index, name);
    const Str255 empty = {};
    VariablesInfos::Set(info, name, empty, 0);
}
