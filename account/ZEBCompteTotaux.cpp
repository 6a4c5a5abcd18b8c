#include "account/ZEBCompteTotaux.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "account/ZEBCompte.h"
#include "core/text/CPDataEncoding.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/streams/CPStream.h"

namespace {

// --- Stream helpers: numbers in the context's byte order -------------------------------

template <class T>
void Put(CPStream& stream, T value, const CPDataEncoding& context)
{
    value = CPSwapIfNeeded(value, context);
    CPStreamWriteBytes(stream, &value, sizeof value);
}

template <class T>
T Get(CPStream& stream, const CPDataEncoding& context)
{
    T value{};
    UInt32 count = sizeof value;
    stream.Read(&value, count);
    if (count != sizeof value)
        throw CPException(eofErr);
    return CPSwapIfNeeded(value, context);
}

[[noreturn]] void Damaged() { throw CPException(kCPStreamVersionError); }

bool Near(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

// --- ZEBCompteTotaux --------------------------------------------------------------------

ZEBCompteTotaux::ZEBCompteTotaux(ZEBCompte& account) : mAccount(account) {}

ZEBCompteTotaux::~ZEBCompteTotaux() = default;

void ZEBCompteTotaux::Attach()
{
    mAccount.AttachListener(this);
    mTitres = mAccount.GetTitres();
    if (mTitres)
        mTitres->AttachListener(this);
    MontantSet report = mAccount.GetReport();
    mCurves[0].SetBase(report.pointe);
    mCurves[1].SetBase(report.pointe + report.engage);
    mCurves[2].SetBase(report.pointe + report.engage + report.prevu);
}

void ZEBCompteTotaux::Detach()
{
    StopListeningToAll();
    mTitres = nullptr;
}

void ZEBCompteTotaux::ResetAll()
{
    mRows.RemoveAll();
    mHasRows = false;
    mRowsBehind = false;
    mCategoriesStale = true;
    mAllocationsStale = true;
    ZEBTotaux::ResetAll();
}

ExtMontantSet ZEBCompteTotaux::GetAffectationTotal(ResID allocation, SInt16 month, SInt16 year)
{
    if (mAllocationsStale)
        CountAllocations();
    const auto it = mAllocations.find({allocation, SInt32(year) * 12 + month - 1});
    return it != mAllocations.end() ? it->second : ExtMontantSet();
}

void ZEBCompteTotaux::CountAllocations()
{
    mAllocationsStale = false;
    mAllocations.clear();
    const auto add = [this](ResID allocation, const Operation& op, double amount) {
        if (amount == 0 || op.status > kOpPointe)
            return;
        const SInt32 at = SInt32(CPGetYear(op.date)) * 12 + CPGetMonth(op.date) - 1;
        mAllocations[{allocation, at}].AddByStatus(OpStatus(op.status), amount >= 0, amount);
    };
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (op.header.deleted)
            continue;
        add(op.affectation, op, op.sousOpsNbr > 0 ? double(op.montant) - double(op.montantSousOp) : double(op.montant));
        if (op.sousOpsNbr <= 0)
            continue;
        SousOperation sop;
        UInt32 sopId = 0;
        for (bool sub = mAccount.FirstSousOperationOf(op, sop, sopId); sub;
             sub = mAccount.NextSousOperationOf(op, sop, sopId))
            if (!sop.header.deleted)
                add(sop.affectation, op, double(sop.montant));
    }
}

void ZEBCompteTotaux::EnsurePart(ZEBTotauxMask part)
{
    const bool categories = (part & kTotauxCategories) != 0;
    if (categories && (mCategoriesStale || !IsPartEnabled(kTotauxCategories))) {
        mCategoriesStale = false;
        if (IsPartEnabled(kTotauxCategories))
            Reset(kTotauxCategories);
        else
            ZEBTotaux::EnablePart(kTotauxCategories);
        Operation op;
        UInt32 id = 0;
        for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
            if (op.header.deleted)
                continue;
            CountOperation(&mAccount, op, 1, kTotauxCategories);
            if (op.sousOpsNbr <= 0)
                continue;
            SousOperation sop;
            UInt32 sopId = 0;
            for (bool sub = mAccount.FirstSousOperationOf(op, sop, sopId); sub;
                 sub = mAccount.NextSousOperationOf(op, sop, sopId))
                CountSubOperation(&mAccount, op, sop, 1, kTotauxCategories);
        }
    }
    if (const ZEBTotauxMask rest = ZEBTotauxMask(part & ~kTotauxCategories))
        ZEBTotaux::EnsurePart(rest);
}

void ZEBCompteTotaux::ResetSecondaryParts()
{
    mPlusValue.Init();
    mSecuritiesComputed = false;
    mTitreMovesValid = false;
}

void ZEBCompteTotaux::ComputeSecondaryParts() { ComputeSecurities(); }

void ZEBCompteTotaux::CollectEntries(std::vector<Entry>& out)
{
    out.clear();
    out.reserve(mAccount.CountOperations());
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        out.push_back({Operation::EffectiveDate(op), op.montant, op.status});
}

MontantSet ZEBCompteTotaux::GetPlusValue()
{
    if (!mSecuritiesComputed)
        ComputeSecurities();
    mGivenGain = mPlusValue;
    mGainGiven = true;
    return mPlusValue;
}

void ZEBCompteTotaux::PublishChangedGain()
{
    // Nothing shows a gain that was never asked for.
    if (!mGainGiven)
        return;
    const MontantSet before = mGivenGain;
    const MontantSet now = GetPlusValue();
    auto differs = [](double a, double b) { return std::fabs(a - b) > 1e-9; };
    if (differs(now.pointe, before.pointe) || differs(now.engage, before.engage) ||
        differs(now.prevu, before.prevu))
        mAccount.PublishPlusValue();
}

void ZEBCompteTotaux::ComputeSecurities()
{
    mPlusValue.Init();
    mSecuritiesComputed = true;
    ZEBCompteTitresSet* titres = mAccount.GetTitres();
    if (titres == nullptr || titres->Count() == 0)
        return;

    // Per security: quantity and invested amount reached at each status level
    // (0 reconciled only, 1 with the committed, 2 with the planned).
    struct Holding {
        double quantity[3] = {};
        double invested[3] = {};
    };
    std::map<ResID, Holding> holdings;
    mAccount.ForEachSecurityMove([&](const ZEBCompte::SecurityMove& op) {
        if (op.titre == 0 || op.status > kOpPointe)
            return;
        Holding& h = holdings[op.titre];
        const int from = op.status == kOpPointe ? 0 : op.status == kOpEngage ? 1 : 2;
        for (int level = from; level < 3; ++level) {
            h.quantity[level] += op.quantity;
            h.invested[level] += op.montant;
        }
    });

    double gain[3] = {};
    const SInt16 count = titres->Count();
    for (SInt16 i = 1; i <= count; ++i) {
        const ResID tid = titres->IdAt(i, false);
        Titre t;
        if (!titres->SafeReadRecord(tid, t))
            continue;
        const double quote = t.coursVente != 0 ? double(t.coursVente) : t.coursAchat;
        if (quote == 0)
            continue;
        const Holding& h = holdings[tid];
        for (int level = 0; level < 3; ++level) {
            const double quantity = t.initialQuantity + h.quantity[level];
            const double invested = t.initialSolde + h.invested[level];
            gain[level] += quantity * quote - invested;
        }
    }
    mPlusValue.pointe = gain[0];
    mPlusValue.engage = gain[1] - gain[0];
    mPlusValue.prevu = gain[2] - gain[1];
}

void ZEBCompteTotaux::SetListRows(const CPArray_T<ListDataItem>& rows)
{
    mRows.RemoveAll();
    mRows.AppendArray(rows);
    mHasRows = true;
    mRowsBehind = false;
}

bool ZEBCompteTotaux::TakeListRows(CPArray_T<ListDataItem>& out, bool* changedSince)
{
    if (!mHasRows)
        return false;
    out.RemoveAll();
    out.AppendArray(mRows);
    mRows.RemoveAll();
    mHasRows = false;
    if (changedSince)
        *changedSince = mRowsBehind;
    mRowsBehind = false;
    return true;
}

void ZEBCompteTotaux::Changed()
{
    if (mBatchDepth > 0) {
        mChangedInBatch = true;
        return;
    }
    Broadcast(kTotauxChanged);
}

void ZEBCompteTotaux::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == kZEBCompteMessage && broadcaster == &mAccount) {
        switch (code) {
        case kCompteSousOperationAdded:
        case kCompteSousOperationModified:
        case kCompteSousOperationDeleted:
            mCategoriesStale = true;
            mAllocationsStale = true;
            Changed();
            break;
        case kCompteOperationAdded:
        case kCompteOperationModified:
        case kCompteOperationDeleted:
            // Rows kept lack an operation added since and may misplace one changed;
            // those of an operation gone are dropped when they come back.
            if (code != kCompteOperationDeleted && mHasRows)
                mRowsBehind = true;
            mCategoriesStale = true;
            mAllocationsStale = true;
            InvalidateCurves();
            mSecuritiesComputed = false;
            mTitreMovesValid = false;
            Changed();
            break;
        case kCompteBeginChanges:
            ++mBatchDepth;
            break;
        case kCompteEndChanges:
            if (mBatchDepth > 0 && --mBatchDepth == 0) {
                if (mChangedInBatch) {
                    mChangedInBatch = false;
                    Broadcast(kTotauxChanged);
                }
                if (mQuotesChangedInBatch) {
                    mQuotesChangedInBatch = false;
                    PublishChangedGain();
                }
            }
            break;
        default:
            break;
        }
        return;
    }
    if (kind == kCPResourceSetMessage && broadcaster == mTitres && code >= kCPResourceSetAdded &&
        code <= kCPResourceSetRemoved) {
        mSecuritiesComputed = false;
        mTitreMovesValid = false;
        Broadcast(kTotauxSecuritiesChanged);
        if (mBatchDepth > 0)
            mQuotesChangedInBatch = true;
        else
            PublishChangedGain();
    }
}

// --- Stream -----------------------------------------------------------------------------
//
// Version 1, numbers in the context's order:
//   UInt32 'ZTOT', UInt16 version, UInt16 parts (1 curves, 2 list rows),
//   UInt16 live operations, 3 doubles total by status (what the curves were made from),
//   curves: 3 times { UInt32 n, n times { UInt32 date, double cumul } },
//   rows: UInt32 n, n list rows of 10 bytes,
//   UInt32 'ztot'.

namespace {
constexpr UInt16 kPartCurves = 1;
constexpr UInt16 kPartRows = 2;
constexpr UInt32 kItemBytes = 12;
}

void ZEBCompteTotaux::Write(CPStream& stream, const CPDataEncoding& context)
{
    EnsureCurves();
    const MontantSet total = mAccount.GetTotal();
    const bool rows = mHasRows && !mRowsBehind;
    const UInt16 parts = UInt16(kPartCurves | (rows ? kPartRows : 0));
    Put<UInt32>(stream, kStreamMark, context);
    Put<UInt16>(stream, kStreamVersion, context);
    Put<UInt16>(stream, parts, context);
    Put<UInt16>(stream, mAccount.CountOperations(), context);
    Put<double>(stream, total.prevu, context);
    Put<double>(stream, total.engage, context);
    Put<double>(stream, total.pointe, context);
    for (const TresorCumul& curve : mCurves) {
        Put<UInt32>(stream, curve.Count(), context);
        for (const TresorCumul::Item& item : curve.Items()) {
            Put<UInt32>(stream, item.date, context);
            Put<double>(stream, item.cumul, context);
        }
    }
    if (rows) {
        Put<UInt32>(stream, mRows.GetCount(), context);
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
            ListDataItem row = mRows.GetItem(i);
            ListDataItem::ToFormat(row, context);
            CPStreamWriteBytes(stream, &row, sizeof row);
        }
    }
    Put<UInt32>(stream, kStreamEndMark, context);
}

void ZEBCompteTotaux::Read(CPStream& stream, const CPDataEncoding& context)
{
    if (Get<UInt32>(stream, context) != kStreamMark)
        Damaged();
    if (Get<UInt16>(stream, context) != kStreamVersion)
        Damaged();
    const UInt16 parts = Get<UInt16>(stream, context);
    if ((parts & kPartCurves) == 0 || (parts & ~(kPartCurves | kPartRows)) != 0)
        Damaged();
    const UInt16 operations = Get<UInt16>(stream, context);
    MontantSet total;
    total.prevu = Get<double>(stream, context);
    total.engage = Get<double>(stream, context);
    total.pointe = Get<double>(stream, context);
    const MontantSet now = mAccount.GetTotal();
    if (operations != mAccount.CountOperations() || !Near(total.prevu, now.prevu) ||
        !Near(total.engage, now.engage) || !Near(total.pointe, now.pointe))
        Damaged();

    std::vector<TresorCumul::Item> curves[3];
    for (auto& items : curves) {
        const UInt32 n = Get<UInt32>(stream, context);
        if (UInt64(n) * kItemBytes > stream.GetLength() - stream.GetPosition())
            Damaged();
        items.resize(n);
        UInt32 available = 0;
        if (const unsigned char* at = stream.BytesAtPosition(available); at && n > 0) {
            // In place: the check above keeps the n items inside the bytes.
            for (UInt32 i = 0; i < n; ++i, at += kItemBytes) {
                UInt32 date;
                double cumul;
                std::memcpy(&date, at, sizeof date);
                std::memcpy(&cumul, at + sizeof date, sizeof cumul);
                items[i].date = CPSwapIfNeeded(date, context);
                items[i].cumul = CPSwapIfNeeded(cumul, context);
                if (i > 0 && items[i].date <= items[i - 1].date)
                    Damaged();
            }
            stream.SetPosition(SInt32(UInt64(n) * kItemBytes), kCPFromMark);
            continue;
        }
        for (UInt32 i = 0; i < n; ++i) {
            items[i].date = Get<UInt32>(stream, context);
            items[i].cumul = Get<double>(stream, context);
            if (i > 0 && items[i].date <= items[i - 1].date)
                Damaged();
        }
    }
    CPArray_T<ListDataItem> rows(50);
    if (parts & kPartRows) {
        const UInt32 n = Get<UInt32>(stream, context);
        if (UInt64(n) * sizeof(ListDataItem) > stream.GetLength() - stream.GetPosition())
            Damaged();
        for (UInt32 i = 0; i < n; ++i) {
            ListDataItem row;
            UInt32 count = sizeof row;
            stream.Read(&row, count);
            if (count != sizeof row)
                Damaged();
            ListDataItem::FromFormat(row, context);
            rows.AddItem(row);
        }
    }
    if (Get<UInt32>(stream, context) != kStreamEndMark)
        Damaged();

    for (int i = 0; i < 3; ++i)
        mCurves[i].SetItems(std::move(curves[i]));
    mCurvesComputed = true;
    mRows.RemoveAll();
    mRows.AppendArray(rows);
    mHasRows = (parts & kPartRows) != 0;
    mRowsBehind = false;
}
