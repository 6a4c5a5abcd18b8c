#include "records/ZEBSelectionMask.h"

#include <cstddef>
#include <cstring>

#include "core/CPHandle.h"
#include "records/ZEBSelectionCriteria.h"

namespace {

// The lists by their place in the packed record: they are read and written through
// memcpy, never through a pointer or reference to the member.
constexpr size_t kLists[] = {
    offsetof(ZEBSelectionMask, modes),   offsetof(ZEBSelectionMask, categories), offsetof(ZEBSelectionMask, affectations),
    offsetof(ZEBSelectionMask, tauxTVA), offsetof(ZEBSelectionMask, tiers),      offsetof(ZEBSelectionMask, affaires),
};

Handle ListAt(const ZEBSelectionMask& mask, size_t offset)
{
    Handle h;
    std::memcpy(&h, reinterpret_cast<const char*>(&mask) + offset, sizeof h);
    return h;
}

void SetListAt(ZEBSelectionMask& mask, size_t offset, Handle h)
{
    std::memcpy(reinterpret_cast<char*>(&mask) + offset, &h, sizeof h);
}

} // namespace

void ZEBSelectionMask::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    libelleMode = 4;
    libelleOperator = 1;
    montantMode = 1;
    montantType = 1;
    montantMin = 0;
    montantMax = 0;
    dateMode = 1;
    prevu = engage = pointe = 1;
    chequeMode = 1;
    for (Boolean& month : mois)
        month = 1;
    tvaMode = 1;
    tvaType = 1;
    tvaMin = 0;
    tvaMax = 0;
    datePointeMode = 1;
    releveMode = 1;
    selectionMode = 1;
    sousOps = 1;
    noPieceMode = 1;
    for (size_t list : kLists)
        SetListAt(*this, list, nullptr);
}

void ZEBSelectionMask::Free()
{
    for (size_t list : kLists) {
        Handle h = ListAt(*this, list);
        CPDisposeHandle(&h);
        SetListAt(*this, list, nullptr);
    }
}

void ZEBSelectionMask::Copy(const ZEBSelectionMask& other)
{
    if (&other == this)
        return;
    // The copies are made before anything changes, so a failure leaves the record as it was.
    Handle copies[std::size(kLists)] = {};
    try {
        for (size_t i = 0; i < std::size(kLists); ++i)
            if (Handle h = ListAt(other, kLists[i]))
                copies[i] = CPCopyHandle(h);
    } catch (...) {
        for (Handle& h : copies)
            CPDisposeHandle(&h);
        throw;
    }
    Free();
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof *this);
    for (size_t i = 0; i < std::size(kLists); ++i)
        SetListAt(*this, kLists[i], copies[i]);
}

ZEBSelectionMask::ZEBSelectionMask(const ZEBSelectionMask& other)
{
    Reset();
    Copy(other);
}

ZEBSelectionMask& ZEBSelectionMask::operator=(const ZEBSelectionMask& other)
{
    Copy(other);
    return *this;
}

void ZEBSelectionMask::GetIdList(Handle list, CPArray& ids)
{
    ids.RemoveAll();
    ids.AppendFromHandle(list);
}

void ZEBSelectionMask::SetIdList(Handle& list, const CPArray& ids)
{
    if (ids.GetCount() == 0) {
        CPDisposeHandle(&list);
        return;
    }
    ids.ToHandle(&list, 1);
}

// --- Criteria lists ---------------------------------------------------------------------

Handle ZEBSelectionMask::EncodeCriteria(const CPDataEncoding& format, CPResourceSet* categoriesSet,
                                        CPResourceSet* affectationsSet, CPResourceSet* modesSet) const
{
    ZEBCriteriaWriter w(format);
    w.AddStatus(prevu, engage, pointe);
    w.AddAmount(montantMode, montantType, montantMin, montantMax);
    w.AddDates(kZEBCriterionDate, dateMode, dateMin, dateMax);
    w.AddNames(kZEBCriterionCategory, ZEBIdListToVector(categories), categoriesSet);
    w.AddNames(kZEBCriterionAllocation, ZEBIdListToVector(affectations), affectationsSet);
    w.AddNames(kZEBCriterionMode, ZEBIdListToVector(modes), modesSet);
    w.AddMonths(mois);
    w.AddTexts(kZEBCriterionCheque, chequeMode, chequeMin, chequeMax, kZEBChequeTextWidth);
    w.AddDates(kZEBCriterionReconciledDate, datePointeMode, datePointeMin, datePointeMax);
    w.AddTexts(kZEBCriterionStatement, releveMode, releveMin, releveMax, kZEBStatementTextWidth);
    w.AddLabel(libelle, libelleOperator);
    if (sousOps)
        w.AddSousOperations();
    return w.Release();
}

bool ZEBSelectionMask::Encode(Handle& out, const CPDataEncoding& format, CPResourceSet* categoriesSet,
                              CPResourceSet* affectationsSet, CPResourceSet* modesSet) const
{
    try {
        out = EncodeCriteria(format, categoriesSet, affectationsSet, modesSet);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBSelectionMask::EncodeForAccount(Handle& out, const CPDataEncoding& format,
                                        const ZEBSelectionSource& account) const
{
    return Encode(out, format, account.GetCategories(), account.GetAffectations(), account.GetModes());
}

bool ZEBSelectionMask::Decode(Handle criteria, const CPDataEncoding& format, CPResourceSet* categoriesSet,
                              CPResourceSet* affectationsSet, CPResourceSet* modesSet)
{
    using namespace ZEBCriteriaReader;
    if (!CPTaggedRecord::Validate(criteria, format))
        return false;
    try {
        ZEBSelectionMask m;
        std::vector<ResID> categoryIds, affectationIds, modeIds;
        bool any = false, withSousOps = false;
        ForEach(criteria, format, [&](const CPTaggedEntryHeader& entry, UInt32 position) {
            any = true;
            double minimum = 0, maximum = 0;
            switch (entry.tag) {
            case kZEBCriterionDate:
                m.dateMode = ReadTextBounds(criteria, format, entry, position, m.dateMin, m.dateMax, kZEBDateTextWidth - 1);
                break;
            case kZEBCriterionReconciledDate:
                m.datePointeMode =
                    ReadTextBounds(criteria, format, entry, position, m.datePointeMin, m.datePointeMax, kZEBDateTextWidth - 1);
                break;
            case kZEBCriterionLabel: {
                UInt8 op = m.libelleOperator;
                ReadLabel(criteria, format, entry, position, m.libelle, op);
                m.libelleOperator = op;
                break;
            }
            case kZEBCriterionAmount: {
                SInt16 mode = ReadAmountBounds(criteria, format, entry, position, minimum, maximum);
                SInt16 type = kZEBAmountAny;
                InferAmountType(mode, type, minimum, maximum);
                m.montantMode = mode;
                m.montantType = type;
                m.montantMin = minimum;
                m.montantMax = maximum;
                break;
            }
            case kZEBCriterionAbsAmount:
                m.montantMode = ReadAmountBounds(criteria, format, entry, position, minimum, maximum);
                m.montantType = kZEBAmountAny;
                m.montantMin = minimum;
                m.montantMax = maximum;
                break;
            case kZEBCriterionAbsVATAmount:
                m.tvaMode = ReadAmountBounds(criteria, format, entry, position, minimum, maximum);
                m.tvaType = kZEBAmountAny;
                m.tvaMin = minimum;
                m.tvaMax = maximum;
                break;
            case kZEBCriterionCategory:
                ReadNames(criteria, format, entry, position, categoriesSet, categoryIds);
                break;
            case kZEBCriterionAllocation:
                ReadNames(criteria, format, entry, position, affectationsSet, affectationIds);
                break;
            case kZEBCriterionMode:
                ReadNames(criteria, format, entry, position, modesSet, modeIds);
                break;
            case kZEBCriterionCheque:
                m.chequeMode = ReadTextBounds(criteria, format, entry, position, m.chequeMin, m.chequeMax, kZEBChequeTextWidth - 1);
                break;
            case kZEBCriterionStatement:
                m.releveMode = ReadTextBounds(criteria, format, entry, position, m.releveMin, m.releveMax, kZEBStatementTextWidth - 1);
                break;
            case kZEBCriterionStatus: {
                bool planned = true, committed = true, reconciled = true;
                ReadStatus(criteria, format, entry, position, planned, committed, reconciled);
                m.prevu = planned;
                m.engage = committed;
                m.pointe = reconciled;
                break;
            }
            case kZEBCriterionMonth:
                ReadMonths(criteria, format, entry, position, m.mois);
                break;
            case kZEBCriterionSousOperations:
                withSousOps = true;
                break;
            default:
                break;
            }
        });
        // Encode leaves the sub-operation criterion out when the search is off.
        if (any)
            m.sousOps = withSousOps;
        m.categories = ZEBNewIdList(categoryIds);
        m.affectations = ZEBNewIdList(affectationIds);
        m.modes = ZEBNewIdList(modeIds);
        Copy(m);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBSelectionMask::DecodeForAccount(Handle criteria, const CPDataEncoding& format,
                                        const ZEBSelectionSource& account)
{
    return Decode(criteria, format, account.GetCategories(), account.GetAffectations(), account.GetModes());
}

bool ZEBSelectionMask::MatchOperation(ZEBSelectionSource& account, const Operation& op, Handle criteria,
                                      const CPDataEncoding& format)
{
    return ZEBSelectionTest::MatchOperation(account, op, criteria, format);
}

bool ZEBSelectionMask::MatchSousOperation(ZEBSelectionSource& account, const Operation& parent,
                                          const SousOperation& sop, Handle criteria, const CPDataEncoding& format)
{
    return ZEBSelectionTest::MatchSousOperation(account, parent, sop, criteria, format);
}

bool ZEBSelectionMask::IncludesSousOperations(Handle criteria, const CPDataEncoding& format)
{
    return ZEBSelectionTest::IncludesSousOperations(criteria, format);
}
