#include "account/exchange/ZEB3CompteCopyMaker.h"

#include <memory>

#include "account/ZEB3Compte.h"
#include "account/ZEB3CompteFormat.h"
#include "account/exchange/ZEB3ScanSlots.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "storage/CMacFileStream.h"

namespace {

// Turns a broadcaster off for a scope and puts its flag back on every way out.
class BroadcastOff {
public:
    explicit BroadcastOff(CPBroadcaster& b) : mB(b), mWas(b.SetBroadcastEnabled(false)) {}
    ~BroadcastOff() { mB.SetBroadcastEnabled(mWas); }
    BroadcastOff(const BroadcastOff&) = delete;
    BroadcastOff& operator=(const BroadcastOff&) = delete;

private:
    CPBroadcaster& mB;
    bool mWas;
};

} // namespace

ZEB3CompteCopyMaker::ZEB3CompteCopyMaker(ZEB3Compte& source, CPDialDialog* progress)
    : ZEBMacCompteCopyMaker(source, progress), mSource3(source)
{
}

ZEB3CompteCopyMaker::~ZEB3CompteCopyMaker() = default;

// --- Walks of the source file ------------------------------------------------------------

void ZEB3CompteCopyMaker::LoadSource()
{
    mRecords.clear();
    mLoaded = true;
    CMacFileStream* stream = mSource3.GetDataStream();
    if (!stream)
        return;
    const UInt32 length = stream->GetLength();
    if (length <= kZEB3HeaderSize)
        return;
    const UInt32 whole = (length - kZEB3HeaderSize) / kZEB3SlotSize * kZEB3SlotSize;
    mRecords.resize(whole);
    stream->SetPosition(SInt32(kZEB3HeaderSize), kCPFromStart);
    UInt32 count = whole;
    stream->Read(mRecords.data(), count);
}

bool ZEB3CompteCopyMaker::Scan(SInt32 id, bool sousOperations, DataID number, SInt32& found) const
{
    const SInt64 next = SInt64(id) + kZEB3SlotSize - kZEB3HeaderSize;
    UInt64 offset = 0;
    if (!ZEB3ScanSlots(mRecords, next < 0 ? 0 : UInt64(next), sousOperations, number, offset))
        return false;
    found = SInt32(kZEB3HeaderSize + offset);
    return true;
}

bool ZEB3CompteCopyMaker::FirstSourceOperation(Operation& out, SInt32& id)
{
    LoadSource();
    id = SInt32(kZEB3HeaderSize - kZEB3SlotSize);
    return NextSourceOperation(out, id);
}

bool ZEB3CompteCopyMaker::NextSourceOperation(Operation& out, SInt32& id)
{
    SInt32 found = 0;
    if (!Scan(id, false, 0, found))
        return false;
    GetSourceOperation(found, out);
    id = found;
    return true;
}

bool ZEB3CompteCopyMaker::FirstSourceSousOperation(DataID number, SousOperation& out, SInt32& id)
{
    if (!mLoaded)
        LoadSource();
    id = SInt32(kZEB3HeaderSize - kZEB3SlotSize);
    return NextSourceSousOperation(number, out, id);
}

bool ZEB3CompteCopyMaker::NextSourceSousOperation(DataID number, SousOperation& out, SInt32& id)
{
    SInt32 found = 0;
    if (!Scan(id, true, number, found))
        return false;
    GetSourceSousOperation(found, out);
    id = found;
    return true;
}

void ZEB3CompteCopyMaker::GetSourceOperation(SInt32 id, Operation& out)
{
    const SInt64 offset = SInt64(id) - kZEB3HeaderSize;
    if (offset < 0 || offset % kZEB3SlotSize != 0 || UInt64(offset) + kZEB3SlotSize > mRecords.size() ||
        mRecords[size_t(offset) + kZEB3SlotTypeOffset] != kCompteDataOperation)
        throw CPException(351, 12);
    ConvertOperationFromDisk(mRecords.data() + offset, out);
}

void ZEB3CompteCopyMaker::GetSourceSousOperation(SInt32 id, SousOperation& out)
{
    const SInt64 offset = SInt64(id) - kZEB3HeaderSize;
    if (offset < 0 || offset % kZEB3SlotSize != 0 || UInt64(offset) + kZEB3SlotSize > mRecords.size() ||
        mRecords[size_t(offset) + kZEB3SlotTypeOffset] != kCompteDataSousOperation)
        throw CPException(351, 12);
    ConvertSousOperationFromDisk(mRecords.data() + offset, out);
}

// --- Bookkeeping ---------------------------------------------------------------------------

void ZEB3CompteCopyMaker::ResetBookkeeping()
{
    mCount = mRecentCount = 0;
    mSums.Init();
    mRecentSums.Init();
    mFirstRecent = mAfterLast = 0;
}

void ZEB3CompteCopyMaker::AddDestOperation(Operation& op, UInt32& outId)
{
    ZEBMacCompteCopyMaker::AddDestOperation(op, outId);
    if (!mBookkeeping)
        return;
    ++mCount;
    mSums.AddByStatus(op.status, op.montant);
    if (mHistoryDate != 0 && CPCompareDates(op.date, mHistoryDate, false) >= 0) {
        ++mRecentCount;
        mRecentSums.AddByStatus(op.status, op.montant);
        if (mFirstRecent == 0)
            mFirstRecent = outId;
    }
    mAfterLast = outId + kZEB3SlotSize;
}

void ZEB3CompteCopyMaker::AddDestSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId)
{
    ZEBMacCompteCopyMaker::AddDestSousOperation(operationId, sop, outId);
    // A sub-operation stays on its operation's side of the history cut.
    if (mBookkeeping)
        mAfterLast = outId + kZEB3SlotSize;
}

void ZEB3CompteCopyMaker::BalanceReport(const MontantSet& sourceTotals)
{
    // The balances of the copy are those of the source: report and total together, the
    // securities' gain being recomputed from the copied operations.
    MontantSet report = mDest->GetReport();
    const MontantSet total = mDest->GetTotal();
    report.prevu += ConvertAmount(sourceTotals.prevu) - (report.prevu + total.prevu);
    report.engage += ConvertAmount(sourceTotals.engage) - (report.engage + total.engage);
    report.pointe += ConvertAmount(sourceTotals.pointe) - (report.pointe + total.pointe);
    mDest->SetReport(report);
}

// --- Copies --------------------------------------------------------------------------------

void ZEB3CompteCopyMaker::CopyWithHistory(ZEB3Compte& destination, DeviseCode target, CPDate historyDate)
{
    const MontantSet sourceTotals = MontantSet::Sum(mSource.GetReport(), mSource.GetTotal());
    {
        BroadcastOff quiet(destination);
        ResetBookkeeping();
        mBookkeeping = true;
        struct Stop {
            bool& flag;
            ~Stop() { flag = false; }
        } stop{mBookkeeping};
        CopyIntoFileAccount(destination, target, historyDate);

        if (historyDate != 0) {
            if (mCount == 0)
                destination.SetHistory(0, kZEB3HeaderSize, 0, MontantSet());
            else if (mRecentCount > 0)
                destination.SetHistory(historyDate, mFirstRecent, UInt16(mRecentCount), mRecentSums);
            else
                destination.SetHistory(historyDate, mAfterLast, 0, MontantSet());
        }
        BalanceReport(sourceTotals);
    }
    destination.SetReloadFlag();
    if (target != 0)
        mSource3.SetConvertedFlag();
}

void ZEB3CompteCopyMaker::CopyIntoAccount(ZEBCompte& destination, DeviseCode target)
{
    const MontantSet sourceTotals = MontantSet::Sum(mSource.GetReport(), mSource.GetTotal());
    ZEBMacCompteCopyMaker::CopyIntoAccount(destination, target);
    BalanceReport(sourceTotals);
    if (target != 0)
        mSource3.SetConvertedFlag();
}

// --- The account's entries -----------------------------------------------------------------

void ZEB3Compte::CopyIntoAccount(ZEB3Compte& destination, CPDialDialog* progress, DeviseCode currency,
                                 CPDate historyDate)
{
    CPBusyCursor busy;
    ZEB3CompteCopyMaker maker(*this, progress);
    maker.CopyWithHistory(destination, currency, historyDate);
}

void ZEB3Compte::CopyIntoOpenAccount(ZEBCompte& destination, CPDialDialog* progress, DeviseCode currency)
{
    CPBusyCursor busy;
    ZEB3CompteCopyMaker maker(*this, progress);
    maker.CopyIntoAccount(destination, currency);
}

void ZEB3Compte::CopyInto(const CPFileSpec& spec, CPDialDialog* progress, DeviseCode currency, CPDate historyDate)
{
    auto fail = []() {
        CPAlertFromList(351, 31);
        throw CPException(SInt16(0));
    };
    // Never over the account's own file.
    if (IsFile(spec))
        fail();
    Str255 name = {};
    CPGetFileName(spec, name, true);
    // Hidden while it is written, so that a copy cut short is never taken for an account.
    PString tempName(PString("."), name);
    tempName += PString(".part");
    CPFileSpec temp = spec;
    if (!CPSetFileName(temp, tempName))
        fail();
    CPDeleteFile(temp);
    try {
        std::unique_ptr<ZEB3Compte> copy(ZEB3Compte::New(mContainer, nullptr, temp, false));
        copy->Open(true, true, false);
        CopyIntoAccount(*copy, progress, currency, historyDate);
    } catch (...) {
        CPDeleteFile(temp);
        throw;
    }
    const bool placed = CPFileExists(spec) ? CPReplaceFile(spec, temp) : CPRenameFile(temp, name);
    if (!placed) {
        CPDeleteFile(temp);
        fail();
    }
}
