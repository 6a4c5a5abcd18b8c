#include "account/ZEB3Compte.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <unordered_map>

#include <sys/stat.h>
#include <unistd.h>

#include "account/ZEB3ComptePrefetch.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTotaux.h"
#include "account/ZEBContainer.h"
#include "account/ZEBDamagedAccount.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteFiltersSetsSet.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "account/sets/ZEBCompteRecordSet_T.h"
#include "account/sets/ZEBCompteResIndexesSet.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPDateZoneStamp.h"
#include "core/files/CPFileOperations.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPPasswordScrambler.h"
#include "core/CPStatus.h"
#include "core/files/CPTemporaryFiles.h"
#include "records/OperationFields.h"
#include "records/RecordConversion.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"

namespace {

// The accounts whose records keep the writes of changes held for their group, by marker.
std::unordered_map<std::string, std::vector<ZEB3Compte*>> gHeldMembers;

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Maintenance runs at least every 30 days.
constexpr UInt32 kMaintenanceInterval = 2592000;
// Header totals may drift from the records by this much before the file counts as
// damaged (the comparison allows for the rounding of the sums).
constexpr double kTotalTolerance = 0.1 + 1e-9;
// Offsets inside a slot, in disk form.
constexpr UInt32 kTypeOffset = 4;
constexpr UInt32 kDeletedOffset = 5;
constexpr UInt32 kNumberOffset = 14;
constexpr UInt32 kParentOffset = 18;     // sub-operation: its operation's number
constexpr UInt32 kAmountOffset = 124;    // operation: montant
constexpr UInt32 kModeOffset = 152;      // operation: mode
constexpr UInt32 kStatusOffset = 166;    // operation: status
constexpr UInt32 kSecurityFlagOffset = offsetof(Operation, isATitre);
constexpr UInt32 kLastNumber = 0xFFFF;   // autoIncrement is 16 bits
// How far ahead of the check the slots' cache lines are fetched.
constexpr UInt32 kPrefetchAhead = 8 * kZEB3SlotSize;

UInt32 Load32(const unsigned char* p) { return UInt32(p[0]) << 24 | UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3]; }
UInt16 Load16(const unsigned char* p) { return UInt16(p[0] << 8 | p[1]); }
double LoadDouble(const unsigned char* p)
{
    std::uint64_t bits;
    std::memcpy(&bits, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        bits = __builtin_bswap64(bits);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// What an operation's slot brings to its security's holding, as its record reads.
ZEB3SlotScan::Security ScannedSecurity(const unsigned char* slot)
{
    return {LoadDouble(slot + offsetof(Operation, quantity)), LoadDouble(slot + kAmountOffset),
            ResID(Load16(slot + offsetof(Operation, titre))), slot[kStatusOffset]};
}

ZEBCompte::SecurityMove SecurityOf(const unsigned char* slot)
{
    const ZEB3SlotScan::Security s = ScannedSecurity(slot);
    return {s.titre, s.status, s.quantity, s.amount};
}

// A Pascal text of at most max bytes that holds no control character.
bool IsText(const unsigned char* text, size_t max)
{
    if (text[0] > max)
        return false;
    for (size_t i = 1; i <= text[0]; ++i)
        if (text[i] < 0x20 || text[i] == 0x7F)
            return false;
    return true;
}

bool IsAmount(double amount) { return std::isfinite(amount) && std::fabs(amount) < 1e13; }

// The dates an account holds: from 1905 to the end of the date's range (2040).
bool IsAccountDate(CPDate date)
{
    static const CPDate first = CPMakeDate(1, 1, 1905);
    return date >= first;
}

// Whether a live slot's fields pass their checks.
bool IsSoundSlot(const unsigned char* slot, unsigned char type)
{
    if (type == kCompteDataOperation) {
        Operation op;
        ConvertOperationFromDisk(slot, op);
        return ZEB3Compte::IsSoundOperation(op);
    }
    SousOperation sop;
    ConvertSousOperationFromDisk(slot, sop);
    return ZEB3Compte::IsSoundSousOperation(sop);
}

// The file or its resource side file cannot be written: a write-protected file or a
// read-only volume.
bool IsWriteProtected(const CPFileSpec& spec)
{
    const std::string path = StringWithFileSpec(spec);
    for (const std::string& p : {path, path + kCPResourceSideSuffix}) {
        if (::access(p.c_str(), F_OK) != 0)
            continue;
        if (::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            return true;
    }
    return false;
}

UInt32 LoadDate(const unsigned char* p) { return Load32(p); }

bool Near(const MontantSet& a, const MontantSet& b, double tolerance)
{
    return std::fabs(a.prevu - b.prevu) <= tolerance && std::fabs(a.engage - b.engage) <= tolerance &&
           std::fabs(a.pointe - b.pointe) <= tolerance;
}

// Whether a header that disagrees with the slots (live operations and their totals
// computed from them) is only behind by one write: every live slot whole and sound, and
// one operation slot written at or after the header's last write that accounts for the
// difference (an addition, a deletion, or a change of its fields).
bool IsInterruptedWrite(const unsigned char* area, UInt32 end, const CompteInfos& header, UInt32 live,
                        const MontantSet& totals, double tolerance)
{
    const SInt64 difference = SInt64(live) - SInt64(header.nbOfOperations);
    if (difference < -1 || difference > 1)
        return false;
    const CPDate written = header.header.modification;
    bool explained = false;
    for (UInt32 pos = 0; pos + kZEB3SlotSize <= end; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        const unsigned char type = slot[kTypeOffset];
        const bool deleted = slot[kDeletedOffset] != 0;
        if (!deleted && !IsSoundSlot(slot, type))
            return false;
        if (explained || type != kCompteDataOperation || LoadDate(slot + 10) < written ||
            Load32(slot + kNumberOffset) == 0)
            continue;
        MontantSet one;
        one.AddByStatus(OpStatus(slot[kStatusOffset]), LoadDouble(slot + kAmountOffset));
        if (difference == 0)
            explained = true;   // a change: what it replaced is no longer on disk
        else if (difference == 1 && !deleted)
            explained = Near(totals, MontantSet::Sum(header.total, one), tolerance);
        else if (difference == -1 && deleted)
            explained = Near(totals, MontantSet::Difference(header.total, one), tolerance);
    }
    return explained;
}

// Whether a header that disagrees with the slots is the one a batch of additions held
// back: it asks for a recomputation (the batch sets the flag in its first write), the
// slots from some point to the end are all operations numbered above its counter (or
// sub-operations of such) written at or after it, none before that point is, and its
// count and totals are exactly those of the slots before it; every live slot whole and
// sound.
bool IsInterruptedBatch(const unsigned char* area, UInt32 end, const CompteInfos& header, double tolerance)
{
    if (header.reload != 1)
        return false;
    const UInt32 counter = header.autoIncrement;
    const CPDate written = header.header.modification;
    auto fresh = [&](const unsigned char* slot) {
        const unsigned char type = slot[kTypeOffset];
        return type == kCompteDataOperation       ? Load32(slot + kNumberOffset) > counter
               : type == kCompteDataSousOperation ? Load16(slot + kParentOffset) > counter
                                                  : false;
    };
    UInt32 first = end;
    while (first >= kZEB3SlotSize && fresh(area + first - kZEB3SlotSize))
        first -= kZEB3SlotSize;
    if (first == end)
        return false;
    MontantSet before;
    UInt32 live = 0;
    for (UInt32 pos = 0; pos + kZEB3SlotSize <= end; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        const unsigned char type = slot[kTypeOffset];
        const bool deleted = slot[kDeletedOffset] != 0;
        if (!deleted && !IsSoundSlot(slot, type))
            return false;
        if (pos >= first) {
            if (LoadDate(slot + 10) < written)
                return false;
            continue;
        }
        if (fresh(slot))
            return false;
        if (type == kCompteDataOperation && !deleted && Load32(slot + kNumberOffset) != 0) {
            before.AddByStatus(OpStatus(slot[kStatusOffset]), LoadDouble(slot + kAmountOffset));
            ++live;
        }
    }
    return live == header.nbOfOperations && Near(before, header.total, tolerance);
}

bool IsFlag(Boolean b) { return b <= 1; }

bool IsAmountSet(const MontantSet& m) { return IsAmount(m.prevu) && IsAmount(m.engage) && IsAmount(m.pointe); }

// The bytes of the password field after its text: our writer leaves them zero.
bool IsPasswordField(const CompteInfos& infos)
{
    for (size_t i = size_t(infos.passWord[0]) + 1; i < sizeof infos.passWord; ++i)
        if (infos.passWord[i] != 0)
            return false;
    return infos.crypt <= 1;
}

bool IsHistoryOffset(CPDataSize offset, UInt32 length)
{
    return offset >= 0 && offset % CPDataSize(kZEB3SlotSize) == 0 &&
           UInt64(kZEB3HeaderSize) + UInt64(offset) <= length;
}

// Whether the 512-byte header block of a file of that length passes its checks: its
// head, version, flags, amounts, history length, currency, password field and the
// bytes written as zeros.
bool IsSoundHeader(const unsigned char (&block)[kZEB3HeaderSize], const CompteInfos& infos, UInt32 length)
{
    if (infos.header.marker != kCompteDataMarker || infos.header.type != kCompteDataInfos || infos.header.deleted ||
        infos.fileVersion != kZEB3FileVersion || infos.creatorAppVersion > kZEB3AppVersion ||
        infos.modificationAppVersion > kZEB3AppVersion)
        return false;
    if (!IsFlag(infos.autoGenerate) || !IsFlag(infos.linked) || !IsFlag(infos.compteTVA) ||
        !IsFlag(infos.compteTitres) || !IsFlag(infos.reload) || !IsFlag(infos.converted) ||
        !IsFlag(infos.compteNoPiece) || block[365] != 0)
        return false;
    if (!IsAmountSet(infos.report) || !IsAmountSet(infos.total) || !IsAmount(infos.tvaTotaux.ht) ||
        !IsAmount(infos.tvaTotaux.tva))
        return false;
    if (!IsHistoryOffset(infos.historiqueOffset, length) || !ZEB3Compte::IsSoundCurrency(infos.devise) || !IsPasswordField(infos))
        return false;
    for (UInt32 i = kZEB3InfosWritten; i < kZEB3HeaderSize; ++i)
        if (block[i] != 0)
            return false;
    return true;
}

// A damaged header's fields that fail their checks go back to their defaults; the
// counters and totals are recomputed from the slots afterwards.
void MendHeader(const unsigned char (&)[kZEB3HeaderSize], CompteInfos& infos, UInt32 length)
{
    CompteInfos defaults;
    InitHeaderRecord(defaults);
    infos.header.marker = kCompteDataMarker;
    infos.header.type = kCompteDataInfos;
    infos.header.deleted = 0;
    infos.fileVersion = kZEB3FileVersion;
    if (infos.creatorAppVersion > kZEB3AppVersion)
        infos.creatorAppVersion = kZEB3AppVersion;
    infos.modificationAppVersion = kZEB3AppVersion;
    auto mend = [](Boolean& flag, Boolean fallback) {
        if (!IsFlag(flag))
            flag = fallback;
    };
    mend(infos.autoGenerate, defaults.autoGenerate);
    mend(infos.linked, defaults.linked);
    mend(infos.compteTVA, defaults.compteTVA);
    mend(infos.compteTitres, defaults.compteTitres);
    mend(infos.converted, defaults.converted);
    mend(infos.compteNoPiece, defaults.compteNoPiece);
    infos.pad365 = 0;
    if (!IsAmountSet(infos.report))
        infos.report = MontantSet();
    infos.total = MontantSet();
    if (!IsAmount(infos.tvaTotaux.ht) || !IsAmount(infos.tvaTotaux.tva))
        infos.tvaTotaux = defaults.tvaTotaux;
    if (!IsHistoryOffset(infos.historiqueOffset, length)) {
        infos.historiqueOffset = 0;
        infos.historiqueDate = 0;
    }
    if (!ZEB3Compte::IsSoundCurrency(infos.devise))
        infos.devise = 0;
    // A password whose field is damaged cannot be told from the damage: it goes, and
    // the damaged original kept beside the account still holds it.
    if (!IsPasswordField(infos)) {
        CPWipeSecret(infos.passWord, sizeof infos.passWord);
        infos.crypt = defaults.crypt;
    }
    infos.reload = 1;
}

[[noreturn]] void ThrowReadProblem() { throw CPException(351, 12); }

// A failure inside AddOperation, as one CPException with its code and message.
[[noreturn]] void RethrowAsException()
{
    try {
        throw;
    } catch (const CPException& e) {
        throw CPException(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        throw CPException(code);
    } catch (...) {
        throw CPException(-1);
    }
}

PString MessageWithLabel(SInt16 index, const Operation& op)
{
    PString text(351, index);
    Str255 label;
    label[0] = std::min<UInt8>(op.libelle[0], 99);
    std::memcpy(label + 1, op.libelle + 1, label[0]);
    CPReplacePlaceholders(text, label);
    return text;
}

void WriteStream(CPStream& stream, UInt32 offset, const void* bytes, UInt32 size)
{
    UInt32 count = size;
    stream.WriteAt(offset, bytes, count);
}

} // namespace

ZEB3Compte* ZEB3Compte::New(ZEBContainer* container, void* owner, const CPFileSpec& spec, bool noTrailer)
{
    return new ZEB3Compte(container, owner, spec, noTrailer);
}

bool ZEB3Compte::ReadFileTotals(const CPFileSpec& spec, MontantSet& report, MontantSet& total, bool& recompute)
{
    try {
        unsigned char block[kZEB3HeaderSize] = {};
        unsigned char last[kZEB3SlotSize] = {};
        UInt32 length = 0;
        bool endsWithSlot = false;
        CompteInfos infos;
        CPReadFromFile(spec, [&](CPFileStream& stream) {
            length = stream.GetLength();
            UInt32 count = sizeof block;
            stream.Read(block, count);
            ZEB3CompteInfos disk;
            std::memcpy(disk.bytes, block, sizeof disk.bytes);
            ConvertHeaderFromDisk(disk, infos);
            // The first write of a session cuts the trailer, the close writes it again:
            // a file that ends on its last slot was left open.
            const UInt32 first = kZEB3HeaderSize + UInt32(std::max<CPDataSize>(infos.historiqueOffset, 0));
            if (length == first) {
                endsWithSlot = true;
            } else if (length > first && (length - first) % kZEB3SlotSize == 0) {
                stream.SetPosition(SInt32(length - kZEB3SlotSize), kCPFromStart);
                count = sizeof last;
                stream.Read(last, count);
                endsWithSlot = IsSoundSlot(last, last[kTypeOffset]);
            }
        });
        if (infos.fileVersion != kZEB3FileVersion || !IsSoundHeader(block, infos, length))
            return false;
        report = infos.report;
        total = infos.total;
        recompute = infos.reload != 0 || endsWithSlot;
        return true;
    } catch (...) {
        return false;
    }
}

ZEB3Compte::ZEB3Compte(ZEBContainer* container, void* owner, const CPFileSpec& spec, bool noTrailer)
    : ZEBCarbonCompte(container, owner, spec), mNoTrailer(noTrailer)
{
    InitHeaderRecord(mInfos);
}

ZEB3Compte::~ZEB3Compte()
{
    if (!mHeldIn.empty()) {
        // Closed while held: its record stays, and the marker decides at its next opening.
        for (const std::string& marker : mHeldIn)
            std::erase(gHeldMembers[marker], this);
        mHeldIn.clear();
        mUnfinished->Leave();
        mWholeWritten = false;
    }
    EndWholeChangeNow();
    try {
        Close();
    } catch (...) {
    }
    DeleteModules();
    {
        // What the records and the sets store at the close reaches the resource file in
        // one write.
        CPResourceStorageBatch batch(mOpened ? &mMainStorage : nullptr);
        if (mOpened) {
            try {
                EndHeaderBatchNow();
                WriteTrailer();
            } catch (...) {
            }
            try {
                WritePrefRecords();
            } catch (...) {
            }
        }
        mTotaux->Detach();
        DeleteSets();
        try {
            batch.End();
        } catch (...) {
        }
    }
    mSideStream.reset();
    mDataStream.reset();
    mMainStorage.SetRefNum(kResFileNotOpened);
    mReferenceStorage.SetRefNum(kResFileNotOpened);
    CPDisposeHandle(&mArea);
    DisposeTrailer();
}

// --- What an opening reads back ---------------------------------------------------------

bool ZEB3Compte::IsSoundOperation(const Operation& op)
{
    return IsAccountDate(op.date) && IsText(op.libelle, sizeof op.libelle - 1) && IsAmount(op.montant) &&
           op.status <= 2 && op.mois <= 12 && op.fictive <= 1 && op.isATitre <= 1 &&
           (op.datePointe == 0 || IsAccountDate(op.datePointe));
}

bool ZEB3Compte::IsSoundSousOperation(const SousOperation& sop)
{
    return IsText(sop.libelle, sizeof sop.libelle - 1) && IsAmount(sop.montant) && sop.mois <= 12;
}

bool ZEB3Compte::IsSoundCurrency(DeviseCode code)
{
    if (code == 0)
        return true;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned char c = (code >> shift) & 0xFF;
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

bool ZEB3Compte::IsSoundAmount(double amount) { return IsAmount(amount); }

// --- Opening ----------------------------------------------------------------------------

std::unique_ptr<CMacFileStream> ZEB3Compte::NewDataStream(const CPFileSpec& spec) const
{
    return std::make_unique<CMacFileStream>(spec);
}

void ZEB3Compte::Open(bool create, bool skipHook, bool keepTrailer, bool)
{
    mDataStream = NewDataStream(mSpec);
    if (mDataStream->IsLocked() || (!create && IsWriteProtected(mSpec)))
        throw CPException(351, 10);
    if (create) {
        // The data file appears with its header, so that a kill from here on leaves an
        // empty account that opens (its header asks for a recomputation).
        PrepareEmptyHeader();
        unsigned char block[kZEB3HeaderSize];
        MakeHeaderBlock(mInfos, block);
        mDataStream->CreateWith(kZEB3FileCreator, kZEB3FileType, false, true,
                                std::string_view(reinterpret_cast<const char*>(block), sizeof block), false);
        // A new file has no change under way: a record of an earlier file of that name goes.
        ZEB3CompteUnfinished::Remove(StringWithFileSpec(mSpec));
    }
    mDataStream->Open(kCPReadWritePermission);
    // Our write lock keeps every other writer out: rewrites of this account that a kill
    // cut short left temporaries nobody uses any more.
    CPRemoveStaleTemporaries(StringWithFileSpec(mSpec));
    OpenResourceForkOrRepair(create);
    OpenReferenceSideFile();
    CreateSets();
    ReadPrefRecords();
    if (create)
        CreateEmptyData();
    else
        ReadData();
    VerifyRecords(keepTrailer);
    // Nothing is written while nothing changes (see mUntouched).
    mUntouched = !create;
    SettleUnfinishedChange();
    bool changed = create || mRepaired;

    AttachTotals();
    if (mContainer)
        mContainer->RegisterAccount(this);
    if (!skipHook)
        DidOpen();

    const CPDate now = CPGetCurrentDate();
    const bool due = mInfos.lastReloadDate == 0 || now > mInfos.lastReloadDate + kMaintenanceInterval ||
                     mInfos.lastReloadDate + kMaintenanceInterval < mInfos.lastReloadDate;
    if (!keepTrailer || mRepaired || mInfos.reload || due || !ReadTrailer()) {
        mInfos.reload = 0;
        mInfos.lastReloadDate = now;
        Maintain();
        mTotaux->ResetAll();
        mTotaux->RecomputeAll();
        changed = true;
    }
    DisposeTrailer();

    if (mInfos.converted && !CPAskYesNoFromList(432, 5)) {
        mInfos.converted = 0;
        changed = true;
    }
    RecomputeSides();
    if (changed)
        WriteHeader();
    mOpened = true;
    mOpenedScheduleStamp = mScheduleStamp;
    if (!skipHook)
        if (const ZEBCompteOpenedHook hook = ZEBGetCompteOpenedHook()) {
            try {
                hook(*this);
            } catch (...) {
            }
        }
}

void ZEB3Compte::OpenResourceForkOrRepair(bool create)
{
    try {
        mMainStorage.SetRefNum(mDataStream->OpenResourceFork(kCPReadWritePermission));
        return;
    } catch (const CPException& e) {
        if (create || (e.GetCode() != mapReadErr && e.GetCode() != eofErr))
            throw;
    }
    // A damaged resource fork: what can be read of it is kept, the rest goes.
    AcceptRepair();
    CPFileSpec side;
    if (!CPGetResourceSideFile(mSpec, side))
        throw CPException(351, 12);
    UInt32 dropped = 0;
    if (const OSErr error = CPSalvageResourceFile(StringWithFileSpec(side), &dropped))
        throw CPException(error);
    mMainStorage.SetRefNum(mDataStream->OpenResourceFork(kCPReadWritePermission));
}

void ZEB3Compte::AcceptRepair()
{
    if (mRepaired)
        return;
    if (!ZEBConfirmAccountRepair(mSpec))
        throw SInt16(0);
    mRepaired = true;
    // The damaged files are kept whole beside the account before anything changes.
    mKeptName = KeepDamagedOriginal();
}

void ZEB3Compte::OpenReferenceSideFile()
{
    CPFileSpec side;
    if (!CPGetAliasSideFile(mSpec, side) || !CPFileExists(side))
        return;
    try {
        auto stream = std::make_unique<CMacFileStream>(side);
        const SInt32 ref = stream->OpenResourceFile(kCPReadWritePermission, false);
        if (ref == kResFileNotOpened)
            return;
        mReferenceStorage.SetRefNum(ref);
        mSideStream = std::move(stream);
    } catch (...) {
        mReferenceStorage.SetRefNum(kResFileNotOpened);
    }
}

void ZEB3Compte::CreateSets()
{
    CPResourceStorage* s = &mMainStorage;
    auto keep = [this](auto* set) {
        mSets.emplace_back(set);
        return set;
    };
    // Ordered sets take their ordering once built; it reads their order from HIER.
    auto ordered = [this](auto* set) {
        mSets.emplace_back(set);
        set->AttachIndex();
        return set;
    };
    mHier = keep(new ZEBCompteResIndexesSet(this, s));
    mPrefs = keep(new ZEBComptePreferencesSet(this, s));
    mCategories = ordered(new ZEBCompteCategoriesSet(this, s));
    mAffectations = ordered(new ZEBCompteAffectationsSet(this, s));
    mTargets = ordered(new ZEBCompteTargetsSet(this, s));
    mTauxTVA = ordered(new ZEBCompteTauxTVASet(this, s));
    mModes = ordered(new ZEBCompteModesSet(this, s));
    mChequiers = ordered(new ZEBCompteChequiersSet(this, s));
    mAutosSsOps = keep(new ZEBCompteAutosSsOpsSet(this, s));
    mOpAutos = ordered(new ZEBCompteOpAutosSet(this, s, mAutosSsOps));
    mOpGenerates = ordered(new ZEBCompteOpGeneratesSet(this, s));
    mPredSsOps = keep(new ZEBComptePredSsOpsSet(this, s));
    mOpPreds = ordered(new ZEBCompteOpPredsSet(this, s, mPredSsOps));
    mSsOpPreds = ordered(new ZEBCompteSsOpPredsSet(this, s));
    mDico = ordered(new ZEBCompteDicoSet(this, s));
    mTitres = ordered(new ZEBCompteTitresSet(this, s));
    mLibelles = ordered(new ZEBCompteLibellesSet(this, s));
    mFilters = ordered(new ZEBCompteFiltersSet(this, this, s));
    mFiltersSets = ordered(new ZEBCompteFiltersSetsSet(this, s, mFilters));
    mSelections = ordered(new ZEBCompteSelectionsSet(this, this, s));
    mEvents = keep(new ZEBCompteEventsSet(this, s));
    mSimulations = ordered(new ZEBCompteSimulationsSet(this, s));
    mPlacements = keep(new ZEBPlacementEmpruntSet(s));
    mListColumns = ordered(new ZEBCompteListColumnsSet(this, s));
    mModuleDisplay = keep(new ZEBModuleDisplayPrefsSet(s));
    mTablePrefs = keep(new ZEBTablePrefsSet(s));
    mWindowPositions = keep(new ZEBWindowPosSet(s));
    mPageSetups = keep(new ZEBPageSetupSet(s));
    mNotesText = keep(new ZEBCompteNotesTextSet(this, s));
    mNotesStyle = keep(new ZEBCompteNotesStyleSet(this, s));
    mSmallNotesText = keep(new ZEBSmallNotesTextSet(s));
    mSmallNotesStyle = keep(new ZEBSmallNotesStyleSet(s));
    mSmallNotesInfos = keep(new ZEBSmallNotesInfosSet(s));
}

void ZEB3Compte::DeleteSets()
{
    // Last made, first gone: HIER, which keeps the orders of the others, goes last.
    while (!mSets.empty())
        mSets.pop_back();
    mHier = nullptr;
    mPrefs = nullptr;
    mCategories = nullptr;
    mAffectations = nullptr;
    mTargets = nullptr;
    mTauxTVA = nullptr;
    mModes = nullptr;
    mChequiers = nullptr;
    mAutosSsOps = nullptr;
    mOpAutos = nullptr;
    mOpGenerates = nullptr;
    mPredSsOps = nullptr;
    mOpPreds = nullptr;
    mSsOpPreds = nullptr;
    mDico = nullptr;
    mTitres = nullptr;
    mLibelles = nullptr;
    mFilters = nullptr;
    mFiltersSets = nullptr;
    mSelections = nullptr;
    mEvents = nullptr;
    mSimulations = nullptr;
    mPlacements = nullptr;
    mListColumns = nullptr;
    mModuleDisplay = nullptr;
    mTablePrefs = nullptr;
    mWindowPositions = nullptr;
    mPageSetups = nullptr;
    mNotesText = nullptr;
    mNotesStyle = nullptr;
    mSmallNotesText = nullptr;
    mSmallNotesStyle = nullptr;
    mSmallNotesInfos = nullptr;
}

void ZEB3Compte::ReadPrefRecords() { ReadNamedRecords(); }

void ZEB3Compte::WritePrefRecords()
{
    if (mPrefs == nullptr)
        return;
    WriteNamedRecords();
    ZEBCarbonCompte::WritePrefRecords();
}

void ZEB3Compte::PrepareEmptyHeader()
{
    ZEBCompteGroup* group = GetGroup();
    mInfos.devise = group ? group->GetReferenceCurrency() : 0;
    mInfos.reload = 1;
    StampHeader();
}

void ZEB3Compte::CreateEmptyData()
{
    PrepareEmptyHeader();
    WriteHeader();
    CPDisposeHandle(&mArea);
    mArea = CPNewHandle(0);
    ++mRecordWrites;
    ForgetSousOperationsIndex();
}

void ZEB3Compte::ReadData()
{
    mReadAheadScan.reset();
    unsigned char block[kZEB3HeaderSize] = {};
    mDataStream->SetPosition(0, kCPFromStart);
    UInt32 count = sizeof block;
    mDataStream->Read(block, count);
    if (count < kZEB3InfosSize)
        throw CPException(eofErr);
    // The header on disk, which a whole change begun before any write keeps.
    std::memcpy(mWrittenHeader, block, sizeof block);
    // A change a kill left unfinished: the file is read as it was before it.
    const bool undo = TakeUnfinishedChange(block);
    ZEB3CompteInfos disk;
    std::memcpy(disk.bytes, block, sizeof disk.bytes);
    ConvertHeaderFromDisk(disk, mInfos);
    UInt32 length = mDataStream->GetLength();
    if (undo)
        length = std::min<UInt32>(length, GetFirstId() + mUndoAtOpening->areaSize);
    // A whole head with another version is a newer file, not a damaged one.
    const bool wholeHead = mInfos.header.marker == kCompteDataMarker && mInfos.header.type == kCompteDataInfos &&
                           mInfos.header.deleted == 0;
    if (wholeHead && mInfos.fileVersion != kZEB3FileVersion)
        throw CPException(351, 11);
    mHeaderDamaged = !IsSoundHeader(block, mInfos, length);
    if (mHeaderDamaged)
        MendHeader(block, mInfos, length);
    if (!CheckPassword())
        throw SInt16(0);

    if (mInfos.historiqueOffset < 0 || UInt64(kZEB3HeaderSize) + UInt64(mInfos.historiqueOffset) > length)
        throw CPException(eofErr);
    const UInt32 first = GetFirstId();
    CPDisposeHandle(&mArea);
    ForgetSousOperationsIndex();
    ++mRecordWrites;
    // Read ahead with other accounts opened together, when the file is still the same.
    if (!undo) {
        mArea = ZEB3ComptePrefetch::Take(mDataStream->GetForkRef(), first, length, mReadAheadScan);
        if (mArea)
            return;
    }
    // Every byte is read from the file (a short read leaves zeros).
    mArea = CPNewHandleUncleared(length - first);
    if (length > first) {
        mDataStream->SetPosition(SInt32(first), kCPFromStart);
        UInt32 n = length - first;
        CPHandleLock lock(mArea);
        mDataStream->Read(lock.Ptr(), n);
        if (n < length - first)
            std::memset(lock.Ptr() + n, 0, length - first - n);
    }
    if (undo) {
        const UInt32 size = GetRecordsAreaSize();
        for (const auto& [offset, slot] : mUndoAtOpening->kept)
            if (offset % kZEB3SlotSize == 0 && offset <= size && size - offset >= kZEB3SlotSize)
                std::memcpy(*mArea + offset, slot.data(), kZEB3SlotSize);
    }
}

bool ZEB3Compte::TakeUnfinishedChange(unsigned char (&block)[kZEB3HeaderSize])
{
    mUndoAtOpening.reset();
    mForeignUnfinished = false;
    mMarkerAtOpening.clear();
    const std::string path = StringWithFileSpec(mSpec);
    auto found = std::make_unique<ZEB3CompteUnfinished::Found>();
    if (!ZEB3CompteUnfinished::Read(path, *found)) {
        mForeignUnfinished = ::access(ZEB3CompteUnfinished::PathFor(path).c_str(), F_OK) == 0;
        return false;
    }
    mMarkerAtOpening = found->marker;
    // A change of several accounts that was committed is the file as it stands.
    if (ZEB3CompteUnfinished::IsCommitted(found->marker)) {
        mForeignUnfinished = true;
        return false;
    }
    // Made for this file: the same file, the header of the same account written since,
    // an area that the file still holds.
    ZEB3CompteInfos disk, kept;
    std::memcpy(disk.bytes, block, sizeof disk.bytes);
    std::memcpy(kept.bytes, found->header.data(), sizeof kept.bytes);
    CompteInfos now, before;
    ConvertHeaderFromDisk(disk, now);
    ConvertHeaderFromDisk(kept, before);
    UInt64 device = 0, inode = 0;
    const UInt64 end = UInt64(kZEB3HeaderSize) + UInt64(std::max<CPDataSize>(before.historiqueOffset, 0)) +
                       found->areaSize;
    if (!GetDataFileIdentity(device, inode) || device != found->device || inode != found->inode ||
        before.header.marker != kCompteDataMarker || now.header.creation != before.header.creation ||
        now.header.modification < before.header.modification ||
        found->areaSize % kZEB3SlotSize != 0 || end > mDataStream->GetLength()) {
        mForeignUnfinished = true;
        return false;
    }
    std::memcpy(block, found->header.data(), kZEB3HeaderSize);
    mUndoAtOpening = std::move(found);
    return true;
}

void ZEB3Compte::SettleUnfinishedChange()
{
    if (mUndoAtOpening) {
        // The slots put back, the file cut after the records, the header as read.
        const UInt32 first = GetFirstId();
        const UInt32 size = GetRecordsAreaSize();
        for (const auto& [offset, slot] : mUndoAtOpening->kept)
            if (offset % kZEB3SlotSize == 0 && offset <= size && size - offset >= kZEB3SlotSize)
                WriteStream(*mDataStream, first + offset, *mArea + offset, kZEB3SlotSize);
        mDataStream->SetLength(first + size);
        WriteHeader();
    }
    const std::string path = StringWithFileSpec(mSpec);
    if (mUndoAtOpening || mForeignUnfinished)
        ZEB3CompteUnfinished::Remove(path);
    mUndoAtOpening.reset();
    mForeignUnfinished = false;
    DropUncommittedEvents(path);
    // The markers no record needs any more: this record's, and those a kill left beside.
    ZEB3CompteUnfinished::SettleMarker(mMarkerAtOpening);
    mMarkerAtOpening.clear();
    ZEB3CompteUnfinished::SettleMarkersBeside(path);
}

void ZEB3Compte::DropUncommittedEvents(const std::string& path)
{
    CPResourceSet* events = GetEvents();
    for (const auto& [marker, posted] : ZEB3CompteUnfinished::UncommittedEventsFor(path)) {
        // Only the record the change posted: its id may have served another since.
        for (const ZEB3CompteUnfinished::MarkerEvent& event : posted) {
            if (!events || !events->Exists(ResID(event.id)))
                continue;
            Str255 name;
            name[0] = 0;
            events->GetName(ResID(event.id), name);
            if (PString(name).ToUTF8() == event.name)
                events->Remove(ResID(event.id));
        }
        ZEB3CompteUnfinished::ForgetMarkerEvents(marker, path);
    }
}

bool ZEB3Compte::GetDataFileIdentity(UInt64& device, UInt64& inode) const
{
    struct stat st;
    if (!mDataStream || ::fstat(mDataStream->GetForkRef(), &st) != 0)
        return false;
    device = UInt64(st.st_dev);
    inode = UInt64(st.st_ino);
    return true;
}

void ZEB3SlotScan::AddSide(double amount, ResID mode, UInt8 status)
{
    allSides.AddSigned(amount);
    if (status == kOpPointe)
        reconciledSides.AddSigned(amount);
    if (status == kOpEngage && mode != 0)
        sides.push_back({amount, mode, status});
}

void ZEB3ScanSlots(const unsigned char* area, UInt32 size, ZEB3SlotScan& out, CPDialDialog* progress)
{
    out = ZEB3SlotScan();
    out.end = size;
    out.operations.reserve(size / kZEB3SlotSize);
    // The bar moves only when the percentage does: it is told only then.
    int shown = -1;
    for (UInt32 pos = 0; pos < size; pos += kZEB3SlotSize) {
        const UInt32 left = size - pos;
        if (left < kZEB3HeadSize) {
            out.cutShort = true;
            out.end = pos;
            break;
        }
        // The head's fields straight from the disk bytes (big-endian); the lines
        // of the slots a few ahead are asked for meanwhile.
        const unsigned char* slot = area + pos;
        if (left > kPrefetchAhead + kZEB3SlotSize) {
            __builtin_prefetch(slot + kPrefetchAhead);
            __builtin_prefetch(slot + kPrefetchAhead + kAmountOffset);
            __builtin_prefetch(slot + kPrefetchAhead + kModeOffset);
        }
        const unsigned char type = slot[kTypeOffset];
        if (Load32(slot) != kCompteDataMarker ||
            (type != kCompteDataEnd && type != kCompteDataOperation && type != kCompteDataSousOperation)) {
            out.broken.push_back(pos);
            continue;
        }
        if (type == kCompteDataEnd) {
            out.endRecord = true;
            out.end = pos;
            break;
        }
        if (left < kZEB3SlotSize) {
            out.cutShort = true;
            out.end = pos;
            break;
        }
        out.wholeEnd = pos + kZEB3SlotSize;
        if (type == kCompteDataSousOperation)
            out.highestNumber = std::max<UInt32>(out.highestNumber, Load16(slot + kParentOffset));
        if (type == kCompteDataOperation) {
            const DataID number = Load32(slot + kNumberOffset);
            out.highestNumber = std::max<DataID>(out.highestNumber, number);
            if (!slot[kDeletedOffset] && number != 0) {
                const double amount = LoadDouble(slot + kAmountOffset);
                out.totals.AddByStatus(slot[kStatusOffset], amount);
                out.AddSide(amount, ResID(Load16(slot + kModeOffset)), slot[kStatusOffset]);
                if (slot[kSecurityFlagOffset])
                    out.securities.push_back(ScannedSecurity(slot));
                out.operations.push_back({amount, number, Load32(slot + offsetof(Operation, date)),
                                          Load32(slot + offsetof(Operation, datePointe)),
                                          (pos / kZEB3SlotSize) << 8 | slot[kStatusOffset]});
                ++out.live;
            }
        }
        if (progress) {
            const int percent = int(UInt64(pos) * 100 / size);
            if (percent != shown) {
                shown = percent;
                progress->SetProgress(percent);
            }
        }
    }
}

void ZEB3Compte::VerifyRecords(bool keepTrailer)
{
    const UInt32 size = GetRecordsAreaSize();
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    ZEB3SlotScan scan;
    {
        mOpenSidesWrites = ~UInt64(0);
        mOpenSecuritiesWrites = ~UInt64(0);
        mOpenOperationsWrites = ~UInt64(0);
        CPDialDialog progress(PString(353, 76), 0, 60);
        // Checked with its read ahead, over the same bytes.
        if (std::unique_ptr<ZEB3SlotScan> ahead = std::move(mReadAheadScan))
            scan = std::move(*ahead);
        else
            ZEB3ScanSlots(area, size, scan, &progress);
        progress.SetProgress(100);
    }
    mOpenSides = std::move(scan.sides);
    mOpenSecurities = std::move(scan.securities);
    mOpenOperations = std::move(scan.operations);
    mOpenAllSides = scan.allSides;
    mOpenReconciledSides = scan.reconciledSides;
    MontantSet totals = scan.totals;
    UInt32 live = scan.live;
    const UInt32 highestNumber = scan.highestNumber;
    UInt32 end = scan.end;
    const bool endRecord = scan.endRecord;
    const bool cutShort = scan.cutShort;
    std::vector<UInt32>& broken = scan.broken;
    const UInt32 wholeEnd = scan.wholeEnd;

    // Without an end record after them, the broken slots at the end are a damaged end of
    // the area (its last slots or the trailer that followed them): the area stops before.
    bool brokenEnd = false;
    if (!endRecord && !broken.empty() && broken.back() >= wholeEnd) {
        while (!broken.empty() && broken.back() >= wholeEnd)
            broken.pop_back();
        end = wholeEnd;
        brokenEnd = true;
    }
    const bool damaged = mHeaderDamaged || brokenEnd || !broken.empty();

    const MontantSet header = mInfos.total;
    const UInt32 headerCount = mInfos.nbOfOperations;
    const bool disagree = std::fabs(totals.prevu - header.prevu) > kTotalTolerance ||
                          std::fabs(totals.engage - header.engage) > kTotalTolerance ||
                          std::fabs(totals.pointe - header.pointe) > kTotalTolerance ||
                          live != mInfos.nbOfOperations;
    UInt32 dropped = 0;
    PString keptName;
    // What a kill between an operation's slot and the header's write leaves, or in a batch
    // of additions whose header waited for its end, is no damage: the header is
    // recomputed from the slots without a word.
    const bool interrupted = disagree && !cutShort && !endRecord && !damaged &&
                             (IsInterruptedWrite(area, end, mInfos, live, totals, kTotalTolerance) ||
                              IsInterruptedBatch(area, end, mInfos, kTotalTolerance));
    const bool repairing = (disagree && !interrupted) || cutShort || damaged || mRepaired;
    if (repairing) {
        // Once the damaged file is kept, the slots whose fields fail their checks leave
        // the account.
        AcceptRepair();
        keptName = mKeptName;
        unsigned char* writable = reinterpret_cast<unsigned char*>(*mArea);
        for (UInt32 pos : broken) {
            unsigned char* slot = writable + pos;
            // What may have been a live operation counts as dropped.
            if (slot[kTypeOffset] != kCompteDataSousOperation && !(slot[kTypeOffset] == kCompteDataOperation &&
                                                                   slot[kDeletedOffset] == 1))
                ++dropped;
            std::memset(slot, 0, kZEB3SlotSize);
            const UInt32 marker = kCompteDataMarker;
            for (int i = 0; i < 4; ++i)
                slot[i] = static_cast<unsigned char>(marker >> (24 - 8 * i));
            slot[kTypeOffset] = kCompteDataOperation;
            slot[kDeletedOffset] = 1;
            WriteStream(*mDataStream, GetFirstId() + pos, slot, kZEB3SlotSize);
            ++mRecordWrites;
        }
        for (UInt32 pos = 0; pos + kZEB3SlotSize <= end; pos += kZEB3SlotSize) {
            unsigned char* slot = writable + pos;
            const unsigned char type = slot[kTypeOffset];
            if (slot[kDeletedOffset] || (type != kCompteDataOperation && type != kCompteDataSousOperation))
                continue;
            if (IsSoundSlot(slot, type))
                continue;
            slot[kDeletedOffset] = 1;
            WriteStream(*mDataStream, GetFirstId() + pos + kDeletedOffset, slot + kDeletedOffset, 1);
            ++mRecordWrites;
            if (type == kCompteDataOperation)
                ++dropped;
        }
        {
            ForgetSousOperationsIndex();
            totals = MontantSet();
            live = 0;
            ZEB3SlotScan sides;
            for (UInt32 pos = 0; pos + kZEB3SlotSize <= end; pos += kZEB3SlotSize) {
                const unsigned char* slot = area + pos;
                if (slot[kTypeOffset] != kCompteDataOperation || slot[kDeletedOffset] ||
                    Load32(slot + kNumberOffset) == 0)
                    continue;
                const double amount = LoadDouble(slot + kAmountOffset);
                totals.AddByStatus(slot[kStatusOffset], amount);
                sides.AddSide(amount, ResID(Load16(slot + kModeOffset)), slot[kStatusOffset]);
                if (slot[kSecurityFlagOffset])
                    sides.securities.push_back(ScannedSecurity(slot));
                sides.operations.push_back({amount, Load32(slot + kNumberOffset),
                                            Load32(slot + offsetof(Operation, date)),
                                            Load32(slot + offsetof(Operation, datePointe)),
                                            (pos / kZEB3SlotSize) << 8 | slot[kStatusOffset]});
                ++live;
            }
            mOpenSides = std::move(sides.sides);
            mOpenSecurities = std::move(sides.securities);
            mOpenOperations = std::move(sides.operations);
            mOpenAllSides = sides.allSides;
            mOpenReconciledSides = sides.reconciledSides;
        }
    }

    // Accepted (or sound): the trailer and anything incomplete leave the records area;
    // the file loses them with the first write (MarkOpenBeforeWriting).
    DisposeTrailer();
    if (endRecord && keepTrailer)
        mTrailer = CPNewHandleFromBytes(area + end, size - end);
    mOpenedTotals.clear();
    if (endRecord && size - end >= sizeof(ZEB3CompteDataHeader::bytes))
        mOpenedTotals.assign(area + end + sizeof(ZEB3CompteDataHeader::bytes), area + size);
    if (end != size) {
        ForgetSousOperationsIndex();
        CPSetHandleSize(mArea, end);
    }
    mInfos.total = totals;
    mInfos.nbOfOperations = UInt16(live);
    mOpenSidesWrites = mRecordWrites;
    mOpenSecuritiesWrites = mRecordWrites;
    mOpenOperationsWrites = mRecordWrites;
    // Operations lost at the end of the area: what a sound header counted and is gone.
    if (repairing && !mHeaderDamaged && headerCount > live && headerCount - live > dropped)
        dropped = headerCount - live;
    // Numbers stay unique even when the header missed the last additions.
    if (mHeaderDamaged)
        mInfos.autoIncrement = UInt16(std::min<UInt32>(highestNumber + 1, kLastNumber));
    else if (highestNumber != 0 && highestNumber >= mInfos.autoIncrement)
        mInfos.autoIncrement = UInt16(std::min<UInt32>(highestNumber + 1, kLastNumber));
    if (repairing) {
        PString message = PString::FromUTF8(dropped == 0   ? "Le compte est réparé : aucune opération n'a été retirée."
                                            : dropped == 1 ? "Le compte est réparé : 1 opération endommagée a été retirée."
                                                           : "Le compte est réparé : ^1 opérations endommagées ont été "
                                                             "retirées.");
        CPReplacePlaceholders(message, PString::FromUTF8(std::to_string(dropped)));
        message += keptName.IsEmpty()
                       ? PString::FromUTF8(" L'original endommagé n'a pas pu être gardé.")
                       : PString::FromUTF8(" L'original endommagé est gardé à côté du compte sous le nom « ") + keptName +
                             PString::FromUTF8(" ».");
        CPAlert(message);
    }
}

PString ZEB3Compte::KeepDamagedOriginal()
{
    // "<name> (endommagé).<extension>", numbered when that name is taken.
    CPFileSpec folder;
    if (!CPGetParentFolder(mSpec, folder))
        return PString();
    Str255 base = {}, whole = {};
    CPGetFileName(mSpec, base, false);
    CPGetFileName(mSpec, whole, true);
    const std::string extension = PString(whole).ToUTF8().substr(PString(base).ToUTF8().size());
    for (int n = 1; n < 100; ++n) {
        const std::string name = PString(base).ToUTF8() + " (endommagé" + (n > 1 ? " " + std::to_string(n) : "") +
                                 ")" + extension;
        const PString candidate = PString::FromUTF8(name);
        CPFileSpec target;
        CPMakeFileSpec(folder, candidate, target);
        if (CPFileExists(target))
            continue;
        try {
            if (CPCopyFile(mSpec, folder, candidate))
                return candidate;
        } catch (...) {
        }
        return PString();
    }
    return PString();
}

void ZEB3Compte::Maintain()
{
    struct Summary {
        SInt16 count = 0;
        double amount = 0;
        double vat = 0;
    };
    std::unordered_map<DataID, Summary> summaries;
    SousOperation sop;
    UInt32 offset = 0;
    for (UInt32 start = 0; ScanSousOperations(start, DataID(-1), offset); start = offset + kZEB3SlotSize) {
        ConvertSousOperationFromDisk(*mArea + offset, sop);
        Summary& s = summaries[sop.operation];
        ++s.count;
        s.amount += sop.montant;
        s.vat += sop.montantTva;
    }

    Operation op;
    bool amountsChanged = false;
    for (UInt32 start = 0; ScanOperations(start, offset); start = offset + kZEB3SlotSize) {
        ConvertOperationFromDisk(*mArea + offset, op);
        bool changed = false;
        if (op.fictive && std::fabs(op.montant) >= 0.0001) {
            op.montant = 0;
            op.montantOrigine = 0;
            op.deviseOrigine = 0;
            changed = true;
            amountsChanged = true;
        }
        if (op.isATitre && op.titre == 0) {
            op.isATitre = 0;
            changed = true;
        }
        Summary s;
        const DataID number = op.header.dataID;   // a packed field: find takes a reference
        if (number <= 0xFFFF) {
            auto it = summaries.find(number);
            if (it != summaries.end())
                s = it->second;
        }
        if (s.count != op.sousOpsNbr || s.amount != op.montantSousOp || s.vat != op.montantTvaSousOp) {
            op.sousOpsNbr = s.count;
            op.montantSousOp = s.amount;
            op.montantTvaSousOp = s.vat;
            changed = true;
        }
        if (changed)
            WriteOperationRecord(GetFirstId() + offset, op);
    }

    // Cleared amounts leave the header's totals too, or the next opening would find
    // them in disagreement with the records.
    if (amountsChanged) {
        MontantSet total;
        for (UInt32 start = 0; ScanOperations(start, offset); start = offset + kZEB3SlotSize) {
            ConvertOperationFromDisk(*mArea + offset, op);
            total.AddByStatus(op.status, op.montant);
        }
        mInfos.total = total;
    }
}

bool ZEB3Compte::ReadTrailer()
{
    if (mTrailer == nullptr)
        return false;
    try {
        CPHandleBytesStream stream(mTrailer, false);   // the totals read in place
        ZEB3CompteDataHeader disk;
        UInt32 count = sizeof disk.bytes;
        stream.Read(disk.bytes, count);
        if (count != sizeof disk.bytes)
            throw CPException(eofErr);
        CompteDataHeader end;
        ConvertRecordHeadFromDisk(disk, end);
        mTotaux->Read(stream, CPDataEncoding::Native());
        return true;
    } catch (...) {
        DisposeTrailer();
        return false;
    }
}

void ZEB3Compte::WriteTrailer()
{
    if (mNoTrailer || !mDataStream)
        return;
    CPHandleStream buffer;
    ZEB3CompteDataHeader end;
    MakeEndRecord(end);
    CPStreamWriteBytes(buffer, end.bytes, sizeof end.bytes);
    mTotaux->Write(buffer, CPDataEncoding::Native());
    if (mUntouched) {
        // The file still ends with the trailer it was opened with: kept when it says the
        // same (its end record's dates aside).
        CPHandleLock lock(buffer.GetHandle());
        const unsigned char* totals = reinterpret_cast<const unsigned char*>(lock.Ptr()) + sizeof end.bytes;
        const size_t length = buffer.GetLength() - sizeof end.bytes;
        if (length == mOpenedTotals.size() && std::equal(totals, totals + length, mOpenedTotals.begin()))
            return;
        MarkOpenBeforeWriting();
    }

    // Nothing at the close while a refused change is owed: the next opening puts it back.
    PayPutBack();
    // The trailer follows the last slot, whatever the file held beyond it.
    const UInt32 at = GetFirstId() + GetRecordsAreaSize();
    mDataStream->SetLength(at);
    CPHandleLock lock(buffer.GetHandle());
    WriteStream(*mDataStream, at, lock.Ptr(), buffer.GetLength());
}

void ZEB3Compte::DisposeTrailer() { CPDisposeHandle(&mTrailer); }

void ZEB3Compte::WriteHeader()
{
    PayPutBack();
    // A whole change keeps the header it rewrites too.
    BeginWholeRecord();
    if (mUntouched) {
        // The first write of the session: the file holds the header and the slots only
        // while the account is open.
        mUntouched = false;
        const UInt32 records = GetFirstId() + GetRecordsAreaSize();
        if (mDataStream->GetLength() != records)
            mDataStream->SetLength(records);
    }
    StampHeader();
    unsigned char block[kZEB3HeaderSize];
    MakeHeaderBlock(mInfos, block);
    WriteStream(*mDataStream, 0, block, sizeof block);
    std::memcpy(mWrittenHeader, block, sizeof block);
    ++mHeaderWrites;
    mHeaderHeld = false;
    mOnlyNewSince = true;
    mWrittenCounter = mInfos.autoIncrement;
    mWrittenAreaSize = GetRecordsAreaSize();
}

void ZEB3Compte::StampHeader()
{
    mInfos.header.type = kCompteDataInfos;
    mInfos.header.deleted = 0;
    mInfos.header.modification = CPGetCurrentDate();
    mInfos.modificationAppVersion = kZEB3AppVersion;
}

void ZEB3Compte::WriteCountsHeader()
{
    if (mHeaderBatch > 0 && mOnlyNewSince && !mUntouched) {
        if (mInfos.reload == 0) {
            // The first header held back: the one on disk asks for a recomputation until
            // the batch's end.
            mInfos.reload = 1;
            mReloadRaised = true;
            WriteHeader();
            return;
        }
        mHeaderHeld = true;
        return;
    }
    if (mHeaderBatch == 0 && mStoreChange.depth > 0 && !mUntouched) {
        // The slot went in: the change is there. A header the disk refuses now waits for
        // the next write, which writes it first (an opening takes a header one write
        // behind its slots).
        try {
            WriteHeader();
        } catch (...) {
            mHeaderHeld = true;
        }
        return;
    }
    WriteHeader();
}

void ZEB3Compte::NoteSlotWrite(UInt32 offset, const unsigned char* slot, UInt32 size)
{
    // New: beyond the area the header on disk covers, an operation numbered above its
    // counter or a sub-operation of one.
    if (mHeaderBatch > 0 && offset >= mWrittenAreaSize && offset % kZEB3SlotSize == 0 && size > kParentOffset + 1) {
        const unsigned char type = slot[kTypeOffset];
        if ((type == kCompteDataOperation && Load32(slot + kNumberOffset) > mWrittenCounter) ||
            (type == kCompteDataSousOperation && Load16(slot + kParentOffset) > mWrittenCounter))
            return;
    }
    if (mHeaderHeld)
        WriteHeader();
    mOnlyNewSince = false;
}

void ZEB3Compte::BeginWholeChange()
{
    if (mWholeDepth++ == 0) {
        if (mWholeMarker.empty())
            mWholeMarker = ZEB3CompteUnfinished::NewMarker(mHoldPlace.empty() ? StringWithFileSpec(mSpec) : mHoldPlace);
        mWholeExceptions = std::uncaught_exceptions();
    }
}

void ZEB3Compte::EndWholeChange()
{
    if (mWholeDepth > 0 && --mWholeDepth == 0) {
        // Left by a failure: what is not taken back by then is put back from the record.
        if (std::uncaught_exceptions() > mWholeExceptions && !mJointOwner && !mMarkerCommitted)
            mWholeRefused = true;
        EndWholeChangeNow();
    }
}

void ZEB3Compte::JoinWholeChange(ZEBCompte& other)
{
    if (mWholeDepth == 0)
        return;
    ZEB3Compte* owner = mJointOwner ? mJointOwner : this;
    auto* member = dynamic_cast<ZEB3Compte*>(&other);
    if (!member || member == owner || member->mJointOwner == owner)
        return;
    if (member->mWholeDepth > 0 || member->mJointOwner) {
        CPLog("ZEB3Compte : an account already in a change of its own cannot join another");
        return;
    }
    // The list first: once the other account's record names the marker, the marker can
    // go only when that record has.
    WriteWholeMarker(*owner, member);
    owner->mJoined.push_back(member);
    member->mJointOwner = owner;
    member->mWholeMarker = owner->mWholeMarker;
    ++member->mWholeDepth;   // held until the owner's change ends
}

void ZEB3Compte::WriteWholeMarker(ZEB3Compte& owner, ZEB3Compte* member)
{
    std::vector<std::string> accounts{StringWithFileSpec(owner.mSpec)};
    for (const ZEB3Compte* joined : owner.mJoined)
        accounts.push_back(StringWithFileSpec(joined->mSpec));
    if (member)
        accounts.push_back(StringWithFileSpec(member->mSpec));
    if (!ZEB3CompteUnfinished::WriteMarker(owner.mWholeMarker, accounts, owner.mWholeEvents, owner.mHoldPlace))
        throw CPException(CPErrnoToOSErr(errno));
    owner.mMarkerWritten = true;
}

void ZEB3Compte::NoteWholeChangeEvent(const CPFileSpec& account, ResID id, const PString& name)
{
    if (mWholeDepth == 0)
        return;
    ZEB3Compte& owner = mJointOwner ? *mJointOwner : *this;
    ZEB3CompteUnfinished::MarkerEvent event;
    event.account = StringWithFileSpec(account);
    event.id = id;
    event.name = name.ToUTF8();
    owner.mWholeEvents.push_back(event);
    try {
        WriteWholeMarker(owner, nullptr);
    } catch (...) {
        owner.mWholeEvents.pop_back();
        throw;
    }
}

void ZEB3Compte::RefuseWholeChange()
{
    if (mWholeDepth == 0)
        return;
    ZEB3Compte& owner = mJointOwner ? *mJointOwner : *this;
    if (!owner.mMarkerCommitted)
        owner.mWholeRefused = true;
}

void ZEB3Compte::CommitWholeChange()
{
    if (mJointOwner || mWholeDepth != 1 || !mMarkerWritten || mMarkerCommitted || HoldsChange())
        return;
    if (!ZEB3CompteUnfinished::CommitMarker(mWholeMarker))
        throw CPException(CPErrnoToOSErr(errno));
    mMarkerCommitted = true;
}

void ZEB3Compte::FinishWholeChange(bool committed)
{
    if (!mHeldIn.empty() && mUnfinished && mUnfinished->IsOpen()) {
        // Its record keeps the held changes' writes too: it goes with them.
        mWholeDepth = 0;
        mWholeMarker.clear();
        return;
    }
    mHeldIn.clear();
    mWholeDepth = 0;
    mWholeWritten = false;
    mWholeKept.clear();
    if (mUnfinished) {
        if (committed)
            mUnfinished->End();
        else
            mUnfinished->Leave();
    }
    mWholeMarker.clear();
}

void ZEB3Compte::EndWholeChangeNow()
{
    if (ZEB3Compte* owner = mJointOwner) {
        // Closed inside the change it joined: its record stays, and the marker decides
        // at its next opening.
        owner->mJoined.erase(std::remove(owner->mJoined.begin(), owner->mJoined.end(), this), owner->mJoined.end());
        mJointOwner = nullptr;
        FinishWholeChange(false);
        return;
    }
    const std::string marker = mWholeMarker;
    bool committed = !mWholeRefused;
    // Reaching the group's accounts from an account not yet taken in: held, its marker
    // committed once the group took it in.
    const bool hold = committed && !mMarkerCommitted && HoldsChange();
    if (committed && !hold && mMarkerWritten && !mMarkerCommitted && !ZEB3CompteUnfinished::CommitMarker(marker)) {
        committed = false;
        CPLog("ZEB3Compte : a change of several accounts could not be committed");
    }
    const std::vector<ZEB3Compte*> joined = std::move(mJoined);
    mJoined.clear();
    const std::string folder = FolderOfPath(StringWithFileSpec(mSpec));
    for (ZEB3Compte* member : joined) {
        member->mJointOwner = nullptr;
        if (hold && FolderOfPath(StringWithFileSpec(member->mSpec)) != folder && member->mUnfinished &&
            member->mUnfinished->IsOpen()) {
            // Its record stays open until the change is settled.
            member->mHeldIn.push_back(marker);
            gHeldMembers[marker].push_back(member);
            member->mWholeDepth = 0;
            member->mWholeMarker.clear();
            continue;
        }
        // Not taken back by its steps: put back from the records in every account, now, or
        // by their next openings when the files refuse it.
        if (!committed)
            member->PutBackWholeChange();
        member->FinishWholeChange(committed);
    }
    if (!committed)
        PutBackWholeChange();
    FinishWholeChange(committed);
    if (hold) {
        mHeld.push_back(marker);   // live until settled
    } else if (!marker.empty()) {
        ZEB3CompteUnfinished::ForgetMarker(marker);
        if (mMarkerWritten)
            ZEB3CompteUnfinished::SettleMarker(marker);
    }
    mMarkerWritten = false;
    mMarkerCommitted = false;
    mWholeRefused = false;
    mWholeEvents.clear();
}

bool ZEB3Compte::HoldsChange() const
{
    if (mHoldPlace.empty() || !mMarkerWritten)
        return false;
    const std::string folder = FolderOfPath(StringWithFileSpec(mSpec));
    return !mWholeEvents.empty() || std::any_of(mJoined.begin(), mJoined.end(), [&](const ZEB3Compte* member) {
               return FolderOfPath(StringWithFileSpec(member->mSpec)) != folder;
           });
}

void ZEB3Compte::HoldChangesUntilTakenIn(const CPFileSpec& place) { mHoldPlace = StringWithFileSpec(place); }

std::vector<std::function<void(bool)>> ZEB3Compte::TakeHeldChanges()
{
    std::vector<std::function<void(bool)>> out;
    for (const std::string& marker : mHeld)
        out.push_back([marker](bool takenIn) { SettleHeldChange(marker, takenIn); });
    mHeld.clear();
    return out;
}

void ZEB3Compte::SettleHeldChange(const std::string& marker, bool takenIn) noexcept
{
    const auto found = gHeldMembers.find(marker);
    std::vector<ZEB3Compte*> members;
    if (found != gHeldMembers.end()) {
        members = std::move(found->second);
        gHeldMembers.erase(found);
    }
    // Not committed though the group took the account in: the group's next opening
    // commits it; till then the records stay and the marker is kept.
    const bool committed = takenIn && ZEB3CompteUnfinished::CommitMarker(marker);
    if (takenIn && !committed)
        CPLog("ZEB3Compte : a change held for its group could not be committed");
    for (ZEB3Compte* member : members) {
        std::erase(member->mHeldIn, marker);
        if (takenIn && !committed) {
            if (member->mHeldIn.empty()) {
                member->mUnfinished->Leave();
                member->FinishWholeChange(false);
            }
            continue;
        }
        if (!takenIn) {
            member->mHeldIn.clear();   // put back whole: every held change with it
            member->PutBackWholeChange();
        } else if (!member->mHeldIn.empty()) {
            continue;   // its record stays for the others
        }
        member->FinishWholeChange(committed);
    }
    if (takenIn && !committed)
        return;
    ZEB3CompteUnfinished::ForgetMarker(marker);
    ZEB3CompteUnfinished::SettleMarker(marker);
}

void ZEB3Compte::BeginWholeRecord()
{
    if (mWholeDepth == 0 || mWholeWritten)
        return;
    // The file as the change's first write finds it: the header last written, the area's
    // size.
    mWholeWritten = true;
    mWholeAreaSize = GetRecordsAreaSize();
    mWholeKept.assign(mWholeAreaSize / kZEB3SlotSize, false);
    if (!mUnfinished)
        mUnfinished = std::make_unique<ZEB3CompteUnfinished>();
    UInt64 device = 0, inode = 0;
    errno = 0;
    if (!GetDataFileIdentity(device, inode) ||
        !mUnfinished->Begin(StringWithFileSpec(mSpec), device, inode, mWholeAreaSize, mWrittenHeader, mWholeMarker)) {
        // Without its record the change could not go whole: refused before its first write.
        const int error = errno != 0 ? errno : EIO;
        mWholeWritten = false;
        CPLog("ZEB3Compte : the record of a whole change could not be written");
        throw CPException(CPErrnoToOSErr(error));
    }
}

void ZEB3Compte::KeepBeforeWriting(UInt32 offset)
{
    if (mWholeDepth == 0)
        return;
    BeginWholeRecord();
    if (!mUnfinished || !mUnfinished->IsOpen())
        return;
    const UInt32 index = offset / kZEB3SlotSize;
    if (index >= mWholeKept.size() || mWholeKept[index])
        return;
    errno = 0;
    if (!mUnfinished->Keep(index * kZEB3SlotSize, reinterpret_cast<const unsigned char*>(*mArea) + index * kZEB3SlotSize)) {
        // Not kept, not written: the change is refused here, whole up to this slot.
        const int error = errno != 0 ? errno : EIO;
        CPLog("ZEB3Compte : the record of a whole change could not be written");
        throw CPException(CPErrnoToOSErr(error));
    }
    mWholeKept[index] = true;
}

void ZEB3Compte::BeginHeaderBatch() { ++mHeaderBatch; }

void ZEB3Compte::EndHeaderBatch()
{
    if (mHeaderBatch > 0 && --mHeaderBatch == 0)
        EndHeaderBatchNow();
}

void ZEB3Compte::EndHeaderBatchNow()
{
    mHeaderBatch = 0;
    if (mReloadRaised) {
        mInfos.reload = 0;
        mReloadRaised = false;
        WriteHeader();
    } else if (mHeaderHeld) {
        WriteHeader();
    }
}

ZEB3Compte::StoreChange::StoreChange(ZEB3Compte& account)
    : mAccount(account), mExceptions(std::uncaught_exceptions())
{
    StoreChangeState& state = mAccount.mStoreChange;
    if (state.depth++ > 0)
        return;
    state.infos = mAccount.mInfos;
    state.areaSize = mAccount.GetRecordsAreaSize();
    state.headerWrites = mAccount.mHeaderWrites;
    state.reloadRaised = mAccount.mReloadRaised;
    state.headerHeld = mAccount.mHeaderHeld;
    state.onlyNewSince = mAccount.mOnlyNewSince;
    state.writtenCounter = mAccount.mWrittenCounter;
    state.writtenAreaSize = mAccount.mWrittenAreaSize;
    state.keptSlots.clear();
}

ZEB3Compte::StoreChange::~StoreChange()
{
    StoreChangeState& state = mAccount.mStoreChange;
    if (--state.depth > 0)
        return;
    if (std::uncaught_exceptions() > mExceptions)
        mAccount.PutBackStoreChange();
    state.keptSlots.clear();
}

void ZEB3Compte::KeepForStoreChange(UInt32 offset)
{
    StoreChangeState& state = mStoreChange;
    if (state.depth == 0 || offset >= state.areaSize || offset % kZEB3SlotSize != 0 ||
        GetRecordsAreaSize() - offset < kZEB3SlotSize || state.keptSlots.count(offset))
        return;
    std::array<unsigned char, kZEB3SlotSize>& kept = state.keptSlots[offset];
    std::memcpy(kept.data(), *mArea + offset, kZEB3SlotSize);
}

void ZEB3Compte::PutBackStoreChange() noexcept
{
    StoreChangeState& state = mStoreChange;
    // In memory first, whatever the file takes.
    for (const auto& [offset, slot] : state.keptSlots)
        std::memcpy(*mArea + offset, slot.data(), kZEB3SlotSize);
    const bool cut = GetRecordsAreaSize() > state.areaSize;
    if (cut)
        CPSetHandleSize(mArea, state.areaSize);
    bool whole = true;
    try {
        for (const auto& [offset, slot] : state.keptSlots)
            WriteStream(*mDataStream, GetFirstId() + offset, slot.data(), kZEB3SlotSize);
        if (cut)
            mDataStream->SetLength(GetFirstId() + state.areaSize);
    } catch (...) {
        whole = false;
    }
    mInfos = state.infos;
    mReloadRaised = state.reloadRaised;
    mHeaderHeld = state.headerHeld;
    mOnlyNewSince = state.onlyNewSince;
    mWrittenCounter = state.writtenCounter;
    mWrittenAreaSize = state.writtenAreaSize;
    ForgetSousOperationsIndex();
    if (!mOpenOperations.empty() || !mOpenSecurities.empty())
        ForgetOpenReadings();   // the slots they read were put back
    // A header the change wrote gives way to the one of the records put back.
    if (whole && mHeaderWrites != state.headerWrites) {
        try {
            WriteHeader();
        } catch (...) {
            whole = false;
        }
    }
    ++mRecordWrites;
    if (whole)
        return;
    CPLog("ZEB3Compte : a refused change could not be put back whole");
    if (mWholeDepth > 0) {
        // Its whole change puts back everything from its record.
        RefuseWholeChange();
        return;
    }
    // Owed: written before anything else of the account.
    if (!mOwed) {
        mOwed = std::make_unique<ZEB3CompteUnfinished::Found>();
        unsigned char block[kZEB3HeaderSize];
        MakeHeaderBlock(mInfos, block);
        std::memcpy(mOwed->header.data(), block, sizeof block);
        mOwed->areaSize = state.areaSize;
        for (const auto& [offset, slot] : state.keptSlots)
            mOwed->kept.emplace_back(offset, slot);
        mOwedError = dskFulErr;
    }
}

void ZEB3Compte::PutBackWholeChange() noexcept
{
    if (!mUnfinished || !mUnfinished->IsOpen())
        return;   // the change wrote nothing here
    auto state = std::make_unique<ZEB3CompteUnfinished::Found>();
    bool read = false;
    try {
        read = ZEB3CompteUnfinished::Read(StringWithFileSpec(mSpec), *state);
    } catch (...) {
    }
    if (read) {
        try {
            RestoreRecordedState(*state);
        } catch (...) {
            CPLog("ZEB3Compte : a refused change could not be put back in memory");
        }
        if (WriteRecordedState(*state)) {
            mUnfinished->End();
            return;
        }
    }
    // The next opening puts it back; this session writes it first, or nothing.
    CPLog("ZEB3Compte : a refused change could not be put back whole, its record stays");
    mUnfinished->Leave();
    if (read) {
        mOwed = std::move(state);
        mOwedError = mOwedError != 0 ? mOwedError : OSErr(dskFulErr);
    } else {
        mOwed = std::make_unique<ZEB3CompteUnfinished::Found>();
        mOwed->areaSize = ~UInt32(0);   // unknown: nothing is written any more
        mOwedError = ioErr;
    }
    mOwedRecord = true;
}

void ZEB3Compte::RestoreRecordedState(const ZEB3CompteUnfinished::Found& state)
{
    const UInt32 size = GetRecordsAreaSize();
    if (state.areaSize > size || state.areaSize % kZEB3SlotSize != 0)
        return;
    // The slots as they are now, of those the record puts back or cuts.
    std::vector<std::pair<UInt32, std::array<unsigned char, kZEB3SlotSize>>> now;
    auto keepNow = [&](UInt32 offset) {
        std::array<unsigned char, kZEB3SlotSize> slot;
        std::memcpy(slot.data(), *mArea + offset, kZEB3SlotSize);
        now.emplace_back(offset, slot);
    };
    for (const auto& [offset, slot] : state.kept)
        if (offset % kZEB3SlotSize == 0 && offset + kZEB3SlotSize <= state.areaSize)
            keepNow(offset);
    for (UInt32 offset = state.areaSize; offset + kZEB3SlotSize <= size; offset += kZEB3SlotSize)
        keepNow(offset);
    CPSetHandleSize(mArea, state.areaSize);
    for (const auto& [offset, slot] : state.kept)
        if (offset % kZEB3SlotSize == 0 && offset + kZEB3SlotSize <= state.areaSize)
            std::memcpy(*mArea + offset, slot.data(), kZEB3SlotSize);
    ZEB3CompteInfos disk;
    std::memcpy(disk.bytes, state.header.data(), sizeof disk.bytes);
    ConvertHeaderFromDisk(disk, mInfos);
    std::memcpy(mWrittenHeader, state.header.data(), sizeof mWrittenHeader);
    mHeaderHeld = false;
    mReloadRaised = false;
    mOnlyNewSince = true;
    mWrittenCounter = mInfos.autoIncrement;
    mWrittenAreaSize = state.areaSize;
    ForgetSousOperationsIndex();
    if (!mOpenOperations.empty() || !mOpenSecurities.empty())
        ForgetOpenReadings();   // the slots they read were put back
    ++mRecordWrites;
    // The operations told as they come back, so that what shows them follows.
    const UInt32 first = GetFirstId();
    auto live = [](const unsigned char* slot) {
        return slot && slot[kTypeOffset] == kCompteDataOperation && slot[kDeletedOffset] == 0;
    };
    BeginChanges();
    for (const auto& [offset, slot] : now) {
        const unsigned char* back = offset < state.areaSize ? reinterpret_cast<const unsigned char*>(*mArea) + offset
                                                             : nullptr;
        if (!live(slot.data()) && !live(back))
            continue;
        if (back && std::memcmp(back, slot.data(), kZEB3SlotSize) == 0)
            continue;
        Operation was, is;
        if (live(slot.data()))
            ConvertOperationFromDisk(slot.data(), was);
        if (live(back))
            ConvertOperationFromDisk(back, is);
        if (live(slot.data()) && live(back))
            OperationModified(first + offset, was, is);
        else if (live(slot.data()))
            OperationDeleted(first + offset, was);
        else
            OperationAdded(first + offset, is);
    }
    mTotaux->ResetAll();
    EndChanges();
}

bool ZEB3Compte::WriteRecordedState(const ZEB3CompteUnfinished::Found& state) noexcept
{
    try {
        if (state.areaSize == ~UInt32(0))
            throw CPException(ioErr);
        const UInt32 first = GetFirstId();
        for (const auto& [offset, slot] : state.kept)
            if (offset % kZEB3SlotSize == 0 && offset + kZEB3SlotSize <= state.areaSize)
                WriteStream(*mDataStream, first + offset, slot.data(), kZEB3SlotSize);
        mDataStream->SetLength(first + state.areaSize);
        WriteStream(*mDataStream, 0, state.header.data(), kZEB3HeaderSize);
        return true;
    } catch (const CPException& e) {
        mOwedError = e.GetCode();
    } catch (SInt16 code) {
        mOwedError = code;
    } catch (...) {
        mOwedError = ioErr;
    }
    return false;
}

void ZEB3Compte::PayPutBack()
{
    if (!mOwed)
        return;
    if (!WriteRecordedState(*mOwed))
        throw CPException(mOwedError != 0 ? mOwedError : OSErr(dskFulErr));
    if (mOwedRecord)
        ZEB3CompteUnfinished::Remove(StringWithFileSpec(mSpec));
    mOwed.reset();
    mOwedRecord = false;
    mOwedError = 0;
}

UInt32 ZEB3Compte::GetFirstId() const { return kZEB3HeaderSize + UInt32(std::max<CPDataSize>(mInfos.historiqueOffset, 0)); }

UInt32 ZEB3Compte::GetRecordsAreaSize() const { return mArea ? CPGetHandleSize(mArea) : 0; }

// --- Slots ------------------------------------------------------------------------------

const unsigned char* ZEB3Compte::SlotOf(UInt32 id, CompteFileDataType kind) const
{
    const UInt32 first = GetFirstId();
    const UInt32 size = GetRecordsAreaSize();
    if (id < first || (id - first) % kZEB3SlotSize != 0 || id - first >= size ||
        size - (id - first) < kZEB3SlotSize)
        ThrowReadProblem();
    const unsigned char* slot = reinterpret_cast<const unsigned char*>(*mArea) + (id - first);
    if (slot[kTypeOffset] != kind)
        ThrowReadProblem();
    return slot;
}

void ZEB3Compte::ForgetOpenReadings()
{
    mOpenOperations.clear();
    mOpenOperations.shrink_to_fit();
    mOpenOperationsWrites = ~UInt64(0);
    mOpenSecurities.clear();
    mOpenSecurities.shrink_to_fit();
    mOpenSecuritiesWrites = ~UInt64(0);
}

void ZEB3Compte::WriteAt(UInt32 offset, const void* bytes, UInt32 size)
{
    PayPutBack();
    if (!mOpenOperations.empty() || !mOpenSecurities.empty())
        ForgetOpenReadings();
    MarkOpenBeforeWriting();
    NoteSlotWrite(offset, static_cast<const unsigned char*>(bytes), size);
    KeepBeforeWriting(offset);
    KeepForStoreChange(offset);
    WriteStream(*mDataStream, GetFirstId() + offset, bytes, size);
    const unsigned char* slot = reinterpret_cast<const unsigned char*>(*mArea) + offset;
    const unsigned char* next = static_cast<const unsigned char*>(bytes);
    if (offset < mIndexedSize &&
        (size <= kParentOffset + 1 || slot[kTypeOffset] != next[kTypeOffset] ||
         std::memcmp(slot + kParentOffset, next + kParentOffset, 2) != 0))
        ForgetSousOperationsIndex();
    std::memcpy(*mArea + offset, bytes, size);
    ++mRecordWrites;
}

void ZEB3Compte::WriteOperationRecord(UInt32 id, const Operation& op)
{
    ZEB3Operation disk;
    ConvertOperationToDisk(op, disk);
    WriteAt(id - GetFirstId(), disk.bytes, sizeof disk.bytes);
}

void ZEB3Compte::WriteSousOperationRecord(UInt32 id, const SousOperation& sop)
{
    ZEB3SousOperation disk;
    ConvertSousOperationToDisk(sop, disk);
    WriteAt(id - GetFirstId(), disk.bytes, sizeof disk.bytes);
}

UInt32 ZEB3Compte::AppendSlot(const void* bytes, UInt32 size)
{
    unsigned char slot[kZEB3SlotSize] = {};
    std::memcpy(slot, bytes, size);
    PayPutBack();
    if (!mOpenOperations.empty() || !mOpenSecurities.empty())
        ForgetOpenReadings();
    MarkOpenBeforeWriting();
    const UInt32 offset = GetRecordsAreaSize();
    NoteSlotWrite(offset, slot, kZEB3SlotSize);
    KeepBeforeWriting(offset);
    const UInt32 id = GetFirstId() + offset;
    CPSetHandleSize(mArea, offset + kZEB3SlotSize);
    ++mRecordWrites;
    try {
        WriteStream(*mDataStream, id, slot, sizeof slot);
    } catch (...) {
        SetHandleSize(mArea, offset);
        ForgetSousOperationsIndex();
        throw;
    }
    std::memcpy(*mArea + offset, slot, sizeof slot);
    return id;
}

UInt32 ZEB3Compte::AppendOperationRecord(const Operation& op)
{
    ZEB3Operation disk;
    ConvertOperationToDisk(op, disk);
    return AppendSlot(disk.bytes, sizeof disk.bytes);
}

UInt32 ZEB3Compte::AppendSousOperationRecord(const SousOperation& sop)
{
    ZEB3SousOperation disk;
    ConvertSousOperationToDisk(sop, disk);
    return AppendSlot(disk.bytes, sizeof disk.bytes);
}

bool ZEB3Compte::ScanOperations(UInt32 start, UInt32& outOffset) const
{
    const UInt32 size = GetRecordsAreaSize();
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    for (UInt32 pos = start; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char type = area[pos + kTypeOffset];
        if (type == kCompteDataEnd)
            return false;
        if (type == kCompteDataOperation && !area[pos + kDeletedOffset] && Load32(area + pos + kNumberOffset) != 0) {
            outOffset = pos;
            return true;
        }
    }
    return false;
}

void ZEB3Compte::ForgetSousOperationsIndex() const
{
    mSousHeads.clear();
    mSousLists.clear();
    mIndexedSize = 0;
    mIndexEnded = false;
}

void ZEB3Compte::IndexSousOperations(UInt32 size) const
{
    if (mIndexedSize > size)
        ForgetSousOperationsIndex();
    if (mIndexEnded)
        return;
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    UInt32 pos = mIndexedSize;
    for (; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char type = area[pos + kTypeOffset];
        if (type == kCompteDataEnd) {
            mIndexEnded = true;
            break;
        }
        if (type == kCompteDataSousOperation) {
            const UInt16 parent = Load16(area + pos + kParentOffset);
            if (parent >= mSousHeads.size())
                mSousHeads.resize(size_t(parent) + 1, 0);
            if (mSousHeads[parent] == 0) {
                mSousLists.emplace_back();
                mSousHeads[parent] = UInt32(mSousLists.size());
            }
            mSousLists[mSousHeads[parent] - 1].push_back(pos);
        }
    }
    mIndexedSize = pos;
}

// number -1 takes the live sub-operations of every operation.
bool ZEB3Compte::ScanSousOperations(UInt32 start, DataID number, UInt32& outOffset) const
{
    const UInt32 size = GetRecordsAreaSize();
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    if (number != DataID(-1)) {
        if (number > 0xFFFF || size == 0)
            return false;
        IndexSousOperations(size);
        const std::vector<UInt32>* list = IndexedSousOperations(number);
        if (!list)
            return false;
        const std::vector<UInt32>& slots = *list;
        for (auto s = std::lower_bound(slots.begin(), slots.end(), start); s != slots.end(); ++s) {
            if (!area[*s + kDeletedOffset]) {
                outOffset = *s;
                return true;
            }
        }
        return false;
    }
    for (UInt32 pos = start; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char type = area[pos + kTypeOffset];
        if (type == kCompteDataEnd)
            return false;
        if (type == kCompteDataSousOperation && !area[pos + kDeletedOffset] &&
            (number == DataID(-1) || DataID(Load16(area + pos + kParentOffset)) == number)) {
            outOffset = pos;
            return true;
        }
    }
    return false;
}

void ZEB3Compte::RecomputeSides()
{
    BeginSides();
    if (mOpenSidesWrites == mRecordWrites) {
        // Nothing written since the opening's check: its sums, and its committed
        // operations with a mode in the same order.
        SetSides(mOpenAllSides, mOpenReconciledSides);
        for (const OpenSide& side : mOpenSides)
            AddToCardOutstanding(side.amount, side.mode);
        mOpenSides.clear();
        mOpenSides.shrink_to_fit();
        mOpenSidesWrites = ~UInt64(0);
        return;
    }
    mOpenSides.clear();
    mOpenSides.shrink_to_fit();
    if (!mArea)
        return;
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    UInt32 offset = 0;
    for (UInt32 start = 0; ScanOperations(start, offset); start = offset + kZEB3SlotSize) {
        const unsigned char* slot = area + offset;
        AddToSides(LoadDouble(slot + kAmountOffset), slot[kStatusOffset], ResID(Load16(slot + kModeOffset)));
    }
}

// --- Store ------------------------------------------------------------------------------

void ZEB3Compte::GetOperation(UInt32 id, Operation& out) { ConvertOperationFromDisk(SlotOf(id, kCompteDataOperation), out); }

void ZEB3Compte::GetOperationFields(UInt32 id, const OperationFields& fields, Operation& out)
{
    fields.Read(SlotOf(id, kCompteDataOperation), kZEB3DiskFormat, out);
}

void ZEB3Compte::ForeseeOperationFields(UInt32 id, const OperationFields& fields)
{
    const UInt32 first = GetFirstId();
    if (mArea && id >= first && id - first < GetRecordsAreaSize() && GetRecordsAreaSize() - (id - first) >= kZEB3SlotSize)
        fields.Foresee(reinterpret_cast<const unsigned char*>(*mArea) + (id - first));
}

void ZEB3Compte::GetSousOperation(UInt32 id, SousOperation& out)
{
    ConvertSousOperationFromDisk(SlotOf(id, kCompteDataSousOperation), out);
}

namespace {

// A walk converts whole slots in area order: the lines of the slot some way ahead are
// asked for meanwhile, so that the walk does not wait on each page of a large area.
constexpr UInt32 kWalkAhead = 8 * kZEB3SlotSize;

void PrefetchAhead(Handle area, UInt32 offset)
{
    const UInt32 size = CPGetHandleSize(area);
    const UInt32 ahead = offset + kWalkAhead;
    if (ahead < size && size - ahead >= kZEB3SlotSize) {
        const unsigned char* slot = reinterpret_cast<const unsigned char*>(*area) + ahead;
        for (UInt32 line = 0; line < kZEB3SlotSize; line += 64)
            __builtin_prefetch(slot + line);
    }
}

} // namespace

bool ZEB3Compte::WalkScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                        std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled)
{
    if (!mArea)
        return ZEBCompte::WalkScheduleOperations(settings, withOperations, out, lastReconciled);
    if (!KeepScheduleWalk(settings, withOperations))
        return ReadScheduleWalk(settings, withOperations, out, lastReconciled);
    const KeptScheduleWalk& kept = mKeptWalk;
    if (withOperations && kept.run) {
        // Back in the walk's order.
        const std::vector<ZEBUserEcheancierItem>& items = kept.run->items;
        const size_t base = out.size();
        out.resize(base + items.size());
        for (size_t i = 0; i < items.size(); ++i)
            out[base + kept.places[i]] = items[i];
    }
    if (kept.found)
        lastReconciled = kept.last;
    return kept.found;
}

bool ZEB3Compte::WalkOrderedScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                               std::shared_ptr<const ZEBEcheancierRun>& run, CPDate& lastReconciled,
                                               bool& found)
{
    if (!mArea || !KeepScheduleWalk(settings, withOperations))
        return false;
    const KeptScheduleWalk& kept = mKeptWalk;
    run = withOperations ? kept.run : nullptr;
    found = kept.found;
    if (found)
        lastReconciled = kept.last;
    return true;
}

bool ZEB3Compte::KeepScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations)
{
    KeptScheduleWalk& kept = mKeptWalk;
    const unsigned zone = CPDateZoneStamp();
    if (zone == 0)
        return false;
    const UInt32 size = GetRecordsAreaSize();
    if (kept.writes == mRecordWrites && kept.size == size && kept.zone == zone &&
        (!withOperations ||
         (kept.withItems && kept.hasPositive == settings.hasSeuilOpPositif &&
          kept.hasNegative == settings.hasSeuilOpNegatif && kept.positive == double(settings.seuilOpPositif) &&
          kept.negative == double(settings.seuilOpNegatif))))
        return true;
    kept.writes = ~UInt64(0);
    if (withOperations && mOpenOperationsWrites == mRecordWrites) {
        // Nothing written since the opening's check: the items put in order by keys made
        // from what it read, then each made once, in its place.
        std::vector<UInt32> picked;
        CPDate last = 0;
        kept.found = PickOpenScheduleOperations(settings, true, picked, last);
        kept.last = kept.found ? last : 0;
        auto run = std::make_shared<ZEBEcheancierRun>();
        {
            CPDateZoneHold hold;
            ZEBEcheancierKeys maker;
            std::vector<ZEBEcheancierKey> made(picked.size());
            for (size_t i = 0; i < picked.size(); ++i) {
                const ZEB3SlotScan::Live& o = mOpenOperations[picked[i]];
                ZEBUserEcheancierItem item;
                MakeOperationItem(o.number, o.date, o.valued, o.Status(), o.amount, nullptr, item);
                made[i] = maker.WithoutAccount(item);
            }
            ZEBEcheancierKeys::Order(made, kept.places, run->keys);
        }
        // The slots are read in the items' order: each one's label asked for ahead.
        constexpr size_t kAhead = 16;
        const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
        run->items.reserve(picked.size());
        for (size_t i = 0; i < kept.places.size(); ++i) {
            if (i + kAhead < kept.places.size())
                __builtin_prefetch(area + mOpenOperations[picked[kept.places[i + kAhead]]].Place() +
                                   offsetof(Operation, libelle));
            MakeOpenScheduleItem(mOpenOperations[picked[kept.places[i]]], run->items.emplace_back());
        }
        kept.run = std::move(run);
    } else {
        KeepReadScheduleWalk(settings, withOperations);
    }
    kept.withItems = withOperations;
    kept.hasPositive = settings.hasSeuilOpPositif;
    kept.hasNegative = settings.hasSeuilOpNegatif;
    kept.positive = double(settings.seuilOpPositif);
    kept.negative = double(settings.seuilOpNegatif);
    kept.places.shrink_to_fit();
    // The opening's reading served the walk kept now.
    if (withOperations) {
        mOpenOperations.clear();
        mOpenOperations.shrink_to_fit();
        mOpenOperationsWrites = ~UInt64(0);
    }
    kept.writes = mRecordWrites;
    kept.size = size;
    kept.zone = zone;
    return true;
}

void ZEB3Compte::KeepReadScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations)
{
    KeptScheduleWalk& kept = mKeptWalk;
    std::vector<ZEBUserEcheancierItem> walked;
    // Room for every operation: only the pages the items fill are ever touched.
    if (withOperations)
        walked.reserve(CountOperations());
    CPDate last = 0;
    kept.found = ReadScheduleWalk(settings, withOperations, walked, last);
    kept.last = kept.found ? last : 0;
    kept.run.reset();
    kept.places.clear();
    if (withOperations) {
        auto run = std::make_shared<ZEBEcheancierRun>();
        CPDateZoneHold hold;
        ZEBEcheancierKeys maker;
        maker.Order(walked.data(), walked.size(), kept.places, run->keys);
        run->items.reserve(walked.size());
        for (UInt32 at : kept.places)
            run->items.push_back(walked[at]);
        kept.run = std::move(run);
    }
}

void ZEB3Compte::ForEachSecurityMove(const std::function<void(const SecurityMove&)>& visit)
{
    if (!mArea) {
        ZEBCompte::ForEachSecurityMove(visit);
        return;
    }
    if (mOpenSecuritiesWrites == mRecordWrites) {
        // Nothing written since the opening's check: what it found.
        for (const ZEB3SlotScan::Security& s : mOpenSecurities)
            visit({s.titre, s.status, s.quantity, s.amount});
        return;
    }
    if (!mOpenSecurities.empty()) {
        mOpenSecurities.clear();
        mOpenSecurities.shrink_to_fit();
    }
    // ScanOperations' walk with the flag's byte read off the slot.
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    const UInt32 size = GetRecordsAreaSize();
    for (UInt32 pos = 0; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        const unsigned char type = slot[kTypeOffset];
        if (type == kCompteDataEnd)
            break;
        if (type == kCompteDataOperation && !slot[kDeletedOffset] && Load32(slot + kNumberOffset) != 0 &&
            slot[kSecurityFlagOffset] != 0)
            visit(SecurityOf(slot));
    }
}

bool ZEB3Compte::PickOpenScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                            std::vector<UInt32>& picked, CPDate& lastReconciled) const
{
    bool found = false;
    CPDate last = 0;
    const std::vector<ZEB3SlotScan::Live>& live = mOpenOperations;
    for (size_t i = 0; i < live.size(); ++i) {
        const ZEB3SlotScan::Live& o = live[i];
        if (o.Status() == kOpPointe) {
            const CPDate reconciled = o.valued != 0 ? o.valued : o.date;
            if (IsLaterReconciledDay(reconciled, last, found))
                last = reconciled;
            found = true;
            continue;
        }
        if (withOperations && PassesOperationThresholds(settings, o.amount))
            picked.push_back(UInt32(i));
    }
    if (found)
        lastReconciled = last;
    return found;
}

void ZEB3Compte::MakeOpenScheduleItem(const ZEB3SlotScan::Live& o, ZEBUserEcheancierItem& item) const
{
    const unsigned char* slot = reinterpret_cast<const unsigned char*>(*mArea) + o.Place();
    MakeOperationItem(o.number, o.date, o.valued, o.Status(), o.amount, slot + offsetof(Operation, libelle), item);
}

bool ZEB3Compte::ReadScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                  std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled)
{
    bool found = false;
    CPDate last = 0;
    CPDateZoneHold zone;
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    const UInt32 size = GetRecordsAreaSize();
    if (mOpenOperationsWrites == mRecordWrites) {
        // Nothing written since the opening's check: what it read of each operation, the
        // slot itself read only for an item's label.
        std::vector<UInt32> picked;
        found = PickOpenScheduleOperations(settings, withOperations, picked, last);
        out.reserve(out.size() + picked.size());
        for (UInt32 at : picked)
            MakeOpenScheduleItem(mOpenOperations[at], out.emplace_back());
        if (found)
            lastReconciled = last;
        return found;
    }
    // ScanOperations' walk, in one loop; the lines read of each slot asked for well
    // ahead, past the pages the processor follows by itself.
    constexpr UInt32 kAhead = 24 * kZEB3SlotSize;
    for (UInt32 pos = 0; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        if (size - pos > kAhead + kZEB3SlotSize) {
            __builtin_prefetch(slot + kAhead);
            __builtin_prefetch(slot + kAhead + kAmountOffset);
            __builtin_prefetch(slot + kAhead + kStatusOffset);
        }
        const unsigned char type = slot[kTypeOffset];
        if (type == kCompteDataEnd)
            break;
        if (type != kCompteDataOperation || slot[kDeletedOffset] || Load32(slot + kNumberOffset) == 0)
            continue;
        const OpStatus status = slot[kStatusOffset];
        const CPDate date = Load32(slot + offsetof(Operation, date));
        const CPDate valued = Load32(slot + offsetof(Operation, datePointe));
        if (status == kOpPointe) {
            const CPDate reconciled = valued != 0 ? valued : date;
            if (IsLaterReconciledDay(reconciled, last, found))
                last = reconciled;
            found = true;
            continue;
        }
        if (!withOperations)
            continue;
        const double amount = LoadDouble(slot + kAmountOffset);
        if (PassesOperationThresholds(settings, amount))
            MakeOperationItem(Load32(slot + kNumberOffset), date, valued, status, amount,
                              slot + offsetof(Operation, libelle), out.emplace_back());
    }
    if (found)
        lastReconciled = last;
    return found;
}

bool ZEB3Compte::FirstOperation(Operation& out, UInt32& outId)
{
    UInt32 offset = 0;
    if (!mArea || !ScanOperations(0, offset))
        return false;
    PrefetchAhead(mArea, offset);
    ConvertOperationFromDisk(*mArea + offset, out);
    outId = GetFirstId() + offset;
    return true;
}

bool ZEB3Compte::NextOperation(Operation& out, UInt32& id)
{
    const UInt32 first = GetFirstId();
    const UInt32 start = id < first ? 0 : (id - first) / kZEB3SlotSize * kZEB3SlotSize + kZEB3SlotSize;
    UInt32 offset = 0;
    if (!mArea || !ScanOperations(start, offset))
        return false;
    PrefetchAhead(mArea, offset);
    ConvertOperationFromDisk(*mArea + offset, out);
    id = first + offset;
    return true;
}

bool ZEB3Compte::FirstSousOperation(DataID number, SousOperation& out, UInt32& outId)
{
    UInt32 offset = 0;
    if (!mArea || number == DataID(-1) || !ScanSousOperations(0, number, offset))
        return false;
    ConvertSousOperationFromDisk(*mArea + offset, out);
    outId = GetFirstId() + offset;
    return true;
}

bool ZEB3Compte::NextSousOperation(DataID number, SousOperation& out, UInt32& id)
{
    const UInt32 first = GetFirstId();
    const UInt32 start = id < first ? 0 : (id - first) / kZEB3SlotSize * kZEB3SlotSize + kZEB3SlotSize;
    UInt32 offset = 0;
    if (!mArea || number == DataID(-1) || !ScanSousOperations(start, number, offset))
        return false;
    ConvertSousOperationFromDisk(*mArea + offset, out);
    id = first + offset;
    return true;
}

void ZEB3Compte::GetOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations) const
{
    out.clear();
    if (!mArea)
        return;
    KeptFigures& kept = mKeptFigures[withSubOperations ? 1 : 0];
    if (kept.writes == mRecordWrites && kept.size == GetRecordsAreaSize()) {
        out.assign(kept.list.begin(), kept.list.end());
        return;
    }
    ReadOperationFigures(out, withSubOperations);
    kept.writes = ~UInt64(0);
    kept.list.assign(out.begin(), out.end());
    kept.writes = mRecordWrites;
    kept.size = GetRecordsAreaSize();
}

void ZEB3Compte::ReadOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations) const
{
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    if (withSubOperations)
        IndexSousOperations();
    // The slots ScanOperations finds, in one pass.
    const UInt32 size = GetRecordsAreaSize();
    // Written in place: the room of the slots, grown when operations sharing a number
    // (a damaged file) give their sub-operations twice.
    out.resize(size / kZEB3SlotSize);
    size_t count = 0;
    const auto put = [&](const ZEBOperationFigures& f) {
        if (count == out.size()) [[unlikely]]
            out.resize(count * 2 + 16);
        out[count++] = f;
    };
    for (UInt32 pos = 0; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        const unsigned char type = slot[kTypeOffset];
        if (type == kCompteDataEnd)
            break;
        if (type != kCompteDataOperation || slot[kDeletedOffset] || Load32(slot + kNumberOffset) == 0)
            continue;
        const CPDate date = Load32(slot + offsetof(Operation, date));
        const CPDate valued = Load32(slot + offsetof(Operation, datePointe));
        ZEBOperationFigures f{date,
                              valued != 0 ? valued : date,
                              LoadDouble(slot + offsetof(Operation, montant)),
                              LoadDouble(slot + offsetof(Operation, montantSousOp)),
                              ResID(Load16(slot + offsetof(Operation, categorie))),
                              SInt16(Load16(slot + offsetof(Operation, sousOpsNbr))),
                              slot[offsetof(Operation, status)],
                              false,
                              UInt8(Load16(slot + offsetof(Operation, mois)))};
        put(f);
        // The sub-operations as FirstSousOperationOf and NextSousOperationOf give them.
        const UInt32 number = Load32(slot + kNumberOffset);
        if (!withSubOperations || f.subCount <= 0 || number > 0xFFFF)
            continue;
        const std::vector<UInt32>* list = IndexedSousOperations(number);
        if (!list)
            continue;
        f.sub = true;
        f.subAmount = 0;
        f.subCount = 0;
        for (UInt32 s : *list) {
            if (area[s + kDeletedOffset])
                continue;
            f.amount = LoadDouble(area + s + offsetof(SousOperation, montant));
            f.category = ResID(Load16(area + s + offsetof(SousOperation, categorie)));
            put(f);
        }
    }
    out.resize(count);
}

void ZEB3Compte::ForEachSousOperation(const std::function<void(const SousOperation&, UInt32 id)>& visit)
{
    if (!mArea)
        return;
    const UInt32 first = GetFirstId();
    SousOperation sop;
    UInt32 offset = 0;
    for (UInt32 start = 0; ScanSousOperations(start, DataID(-1), offset); start = offset + kZEB3SlotSize) {
        ConvertSousOperationFromDisk(*mArea + offset, sop);
        visit(sop, first + offset);
    }
}

namespace {

// The header and the figures of a stored operation or sub-operation (as the disk
// form's conversion gives them).
void ReadStoredHeader(const unsigned char* slot, CompteDataHeader& header)
{
    static_assert(kZEB3DiskFormat.dateEpoch == CPDataEncoding::Native().dateEpoch, "stored dates read as they are");
    header.marker = Load32(slot + offsetof(CompteDataHeader, marker));
    header.type = slot[offsetof(CompteDataHeader, type)];
    header.deleted = slot[offsetof(CompteDataHeader, deleted)];
    header.creation = Load32(slot + offsetof(CompteDataHeader, creation));
    header.modification = Load32(slot + offsetof(CompteDataHeader, modification));
    header.dataID = Load32(slot + offsetof(CompteDataHeader, dataID));
}

void ReadStoredFigures(const unsigned char* slot, Operation& op)
{
    ReadStoredHeader(slot, op.header);
    op.date = Load32(slot + offsetof(Operation, date));
    op.montant = LoadDouble(slot + offsetof(Operation, montant));
    op.tva = CPResID(Load16(slot + offsetof(Operation, tva)));
    op.montantTva = LoadDouble(slot + offsetof(Operation, montantTva));
    op.sousOpsNbr = SInt16(Load16(slot + offsetof(Operation, sousOpsNbr)));
    op.montantSousOp = LoadDouble(slot + offsetof(Operation, montantSousOp));
    op.mode = CPResID(Load16(slot + offsetof(Operation, mode)));
    op.categorie = CPResID(Load16(slot + offsetof(Operation, categorie)));
    op.mois = CPMonth(Load16(slot + offsetof(Operation, mois)));
    op.status = OpStatus(slot[offsetof(Operation, status)]);
    op.datePointe = Load32(slot + offsetof(Operation, datePointe));
    op.montantTvaSousOp = LoadDouble(slot + offsetof(Operation, montantTvaSousOp));
    op.tiers = CPResID(Load16(slot + offsetof(Operation, tiers)));
    op.affaire = CPResID(Load16(slot + offsetof(Operation, affaire)));
    op.affectation = CPResID(Load16(slot + offsetof(Operation, affectation)));
}

void ReadStoredFigures(const unsigned char* slot, SousOperation& sop)
{
    ReadStoredHeader(slot, sop.header);
    sop.operation = Load16(slot + offsetof(SousOperation, operation));
    sop.montant = LoadDouble(slot + offsetof(SousOperation, montant));
    sop.tva = CPResID(Load16(slot + offsetof(SousOperation, tva)));
    sop.montantTva = LoadDouble(slot + offsetof(SousOperation, montantTva));
    sop.categorie = CPResID(Load16(slot + offsetof(SousOperation, categorie)));
    sop.mois = CPMonth(Load16(slot + offsetof(SousOperation, mois)));
    sop.tiers = CPResID(Load16(slot + offsetof(SousOperation, tiers)));
    sop.affaire = CPResID(Load16(slot + offsetof(SousOperation, affaire)));
    sop.affectation = CPResID(Load16(slot + offsetof(SousOperation, affectation)));
}

// A stored label as the disk form's conversion gives it: Mac Roman, within its field.
template <typename Record>
void ReadStoredLabel(const unsigned char* slot, Record& record)
{
    constexpr UInt8 kCapacity = 99;
    static_assert(sizeof record.libelle > kCapacity);
    std::memcpy(record.libelle, slot + offsetof(Record, libelle), sizeof record.libelle);
    RecordDecodeText(record.libelle, kCapacity, kZEB3DiskFormat);
}

} // namespace

void ZEB3Compte::ForEachStoredOperation(ZEBStoredFields fields, const ZEBTotauxOperationVisitor& visit) const
{
    if (!mArea)
        return;
    const bool whole = fields == ZEBStoredFields::kWhole;
    const bool labels = fields == ZEBStoredFields::kFiguresAndLabels;
    IndexSousOperations();
    const unsigned char* area = reinterpret_cast<const unsigned char*>(*mArea);
    const UInt32 size = GetRecordsAreaSize();
    Operation op;
    SousOperation sop;
    std::vector<SousOperation> sops;
    const std::vector<SousOperation> none;
    // The slots ScanOperations finds, and of each the sub-operations ScanSousOperations finds.
    for (UInt32 pos = 0; pos < size && size - pos >= kZEB3SlotSize; pos += kZEB3SlotSize) {
        const unsigned char* slot = area + pos;
        const unsigned char type = slot[kTypeOffset];
        if (type == kCompteDataEnd)
            break;
        if (type != kCompteDataOperation || slot[kDeletedOffset] || Load32(slot + kNumberOffset) == 0)
            continue;
        if (whole)
            ConvertOperationFromDisk(slot, op);
        else
            ReadStoredFigures(slot, op);
        if (labels)
            ReadStoredLabel(slot, op);
        if (op.header.deleted)
            continue;
        if (op.sousOpsNbr <= 0) {
            visit(op, none);
            continue;
        }
        sops.clear();
        const UInt32 number = op.header.dataID;
        if (const std::vector<UInt32>* list = number <= 0xFFFF ? IndexedSousOperations(number) : nullptr) {
            for (UInt32 s : *list) {
                if (area[s + kDeletedOffset])
                    continue;
                if (whole)
                    ConvertSousOperationFromDisk(area + s, sop);
                else
                    ReadStoredFigures(area + s, sop);
                if (labels)
                    ReadStoredLabel(area + s, sop);
                if (!sop.header.deleted)
                    sops.push_back(sop);
            }
        }
        visit(op, sops);
    }
}

const ZEBRecordFiguresList& ZEB3Compte::GetRecordFigures() const
{
    KeptRecordFigures& kept = mKeptRecordFigures;
    if (kept.writes == mRecordWrites && kept.size == GetRecordsAreaSize())
        return kept.list;
    kept.writes = ~UInt64(0);
    kept.stamp = 0;
    kept.list.clear();
    ForEachStoredOperation(ZEBStoredFields::kFigures, [&](const Operation& op, const std::vector<SousOperation>& sops) {
        kept.list.push_back({op.montant, op.montantTva, op.montantSousOp, op.montantTvaSousOp, op.date, op.categorie,
                             op.affectation, op.mode, op.sousOpsNbr, op.mois, UInt8(op.status), false});
        if (op.sousOpsNbr > 0)
            for (const SousOperation& sop : sops)
                kept.list.push_back({sop.montant, sop.montantTva, 0, 0, op.date, sop.categorie, sop.affectation,
                                     op.mode, 0, sop.mois, UInt8(op.status), true});
    });
    kept.list.shrink_to_fit();
    kept.writes = mRecordWrites;
    kept.size = GetRecordsAreaSize();
    static std::atomic<UInt64> stamps{0};
    kept.stamp = ++stamps;
    return kept.list;
}

UInt64 ZEB3Compte::GetRecordFiguresStamp() const
{
    GetRecordFigures();
    return mKeptRecordFigures.stamp;
}

void ZEB3Compte::AddOperation(Operation& op, UInt32& outId, bool keepNumber)
{
    if (!CanAddOperation(op))
        throw CPException(MessageWithLabel(35, op));
    const UInt32 counter = mInfos.autoIncrement;
    const UInt32 number = keepNumber ? op.header.dataID : counter + 1;
    const UInt32 next = keepNumber ? std::max(counter, number) + 1 : number + 1;
    if (next > kLastNumber || mInfos.nbOfOperations == 0xFFFF)
        throw CPException(MessageWithLabel(38, op));
    try {
        CompteDataHeader& head = op.header;
        head.marker = kCompteDataMarker;
        head.type = kCompteDataOperation;
        head.deleted = 0;
        head.creation = head.modification = CPGetCurrentDate();
        head.dataID = number;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;

        UInt32 id = 0;
        {
            StoreChange change(*this);
            id = AppendOperationRecord(op);
            mInfos.autoIncrement = UInt16(next);
            ++mInfos.nbOfOperations;
            mInfos.total = TotalAfterChange(mInfos.total, nullptr, &op);
            WriteCountsHeader();
        }
        outId = id;
        OperationAdded(id, op);
    } catch (SInt16 code) {
        if (code != 0)
            throw CPException(code);
    } catch (...) {
        RethrowAsException();
    }
}

void ZEB3Compte::ModifyOperation(UInt32 id, Operation& op)
{
    Operation old;
    GetOperation(id, old);
    if (!CanModifyOperation(old, op))
        throw CPException(MessageWithLabel(36, old));
    op.header.marker = kCompteDataMarker;
    op.header.type = kCompteDataOperation;
    op.header.modification = CPGetCurrentDate();
    {
        StoreChange change(*this);
        WriteOperationRecord(id, op);
        SInt32 count = mInfos.nbOfOperations;
        if (!old.header.deleted)
            --count;
        if (!op.header.deleted)
            ++count;
        mInfos.nbOfOperations = UInt16(std::clamp<SInt32>(count, 0, 0xFFFF));
        mInfos.total = TotalAfterChange(mInfos.total, &old, &op);
        WriteCountsHeader();
    }
    OperationModified(id, old, op);
}

void ZEB3Compte::DeleteOperation(UInt32 id)
{
    Operation op;
    GetOperation(id, op);
    if (!CanDeleteOperation(op))
        throw CPException(MessageWithLabel(37, op));
    if (op.header.deleted)
        return;
    std::vector<UInt32> subs;
    SousOperation sop;
    UInt32 sid = 0;
    for (bool more = FirstSousOperationOf(op, sop, sid); more; more = NextSousOperationOf(op, sop, sid))
        subs.push_back(sid);
    // The operation and its sub-operations go together, whatever the moment of a kill.
    std::optional<ZEBCompteWholeChange> whole;
    if (!subs.empty())
        whole.emplace(*this);
    ForgetOperationNotes(id, op);
    for (UInt32 s : subs)
        DeleteSousOperation(id, s);

    // Written first, then announced with the record as it was.
    GetOperation(id, op);
    {
        StoreChange change(*this);
        Operation deleted = op;
        deleted.header.deleted = 1;
        deleted.header.modification = CPGetCurrentDate();
        WriteOperationRecord(id, deleted);
        if (mInfos.nbOfOperations > 0)
            --mInfos.nbOfOperations;
        mInfos.total = TotalAfterChange(mInfos.total, &op, nullptr);
        WriteCountsHeader();
    }
    OperationDeleted(id, op);
}

namespace {

// The operation's summaries with the sub-operation counted in (sign 1) or out (-1).
void CountSousOperation(Operation& op, const SousOperation& sop, int sign)
{
    op.header.type = kCompteDataOperation;
    op.header.modification = CPGetCurrentDate();
    op.sousOpsNbr = SInt16(op.sousOpsNbr + sign);
    op.montantSousOp = op.montantSousOp + sign * sop.montant;
    op.montantTvaSousOp = op.montantTvaSousOp + sign * sop.montantTva;
}

} // namespace

void ZEB3Compte::AnnounceSousOperation(SInt32 code, UInt32 operationId, UInt32 id)
{
    ZEBCompteSousOperationMessage message;
    message.operationId = operationId;
    GetOperation(operationId, message.operation);
    message.sousOperationId = id;
    GetSousOperation(id, message.sousOperation);
    Broadcast(code, &message);
}

void ZEB3Compte::AddSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId)
{
    Operation op;
    GetOperation(operationId, op);
    CompteDataHeader& head = sop.header;
    head.marker = kCompteDataMarker;
    head.type = kCompteDataSousOperation;
    head.deleted = 0;
    // One above the highest number in use: after a deletion the count would give a
    // number a live sub-operation still holds.
    DataID highest = 0;
    {
        SousOperation other;
        UInt32 otherId = 0;
        for (bool more = FirstSousOperationOf(op, other, otherId); more; more = NextSousOperationOf(op, other, otherId))
            if (!other.header.deleted)
                highest = std::max(highest, DataID{other.header.dataID});
    }
    head.dataID = highest + 1;
    head.creation = head.modification = CPGetCurrentDate();
    sop.operation = UInt16(op.header.dataID);

    UInt32 id = 0;
    {
        // The sub-operation and its operation's summaries go together.
        ZEBCompteWholeChange whole(*this);
        StoreChange change(*this);
        id = AppendSousOperationRecord(sop);
        CountSousOperation(op, sop, 1);
        WriteOperationRecord(operationId, op);
    }
    outId = id;
    AnnounceSousOperation(kCompteSousOperationAdded, operationId, id);
}

void ZEB3Compte::ModifySousOperation(UInt32 operationId, SousOperation& sop, UInt32 id)
{
    ZEBCompteSousOperationChangeMessage message;
    message.operationId = operationId;
    message.sousOperationId = id;
    GetOperation(operationId, message.operation);
    GetSousOperation(id, message.before);

    sop.header.marker = kCompteDataMarker;
    sop.header.type = kCompteDataSousOperation;
    sop.header.modification = CPGetCurrentDate();
    {
        // The sub-operation and its operation's summaries go together.
        ZEBCompteWholeChange whole(*this);
        StoreChange change(*this);
        WriteSousOperationRecord(id, sop);

        Operation op = message.operation;
        const SousOperation& old = message.before;
        op.header.type = kCompteDataOperation;
        op.header.modification = CPGetCurrentDate();
        if (!old.header.deleted)
            CountSousOperation(op, old, -1);
        if (!sop.header.deleted)
            CountSousOperation(op, sop, 1);
        WriteOperationRecord(operationId, op);
    }

    message.after = sop;
    Broadcast(kCompteSousOperationModified, &message);
}

void ZEB3Compte::DeleteSousOperation(UInt32 operationId, UInt32 id)
{
    Operation op;
    SousOperation sop;
    GetOperation(operationId, op);
    GetSousOperation(id, sop);
    if (sop.header.deleted)
        return;
    ForgetSousOperationNotes(operationId, id, sop);

    {
        // The sub-operation and its operation's summaries go together.
        ZEBCompteWholeChange whole(*this);
        StoreChange change(*this);
        sop.header.deleted = 1;
        sop.header.modification = CPGetCurrentDate();
        WriteSousOperationRecord(id, sop);
        CountSousOperation(op, sop, -1);
        WriteOperationRecord(operationId, op);
    }
    AnnounceSousOperation(kCompteSousOperationDeleted, operationId, id);
}

bool ZEB3Compte::ReviveOperation(UInt32 id, const Operation& record)
{
    Operation stored;
    GetOperation(id, stored);
    if (!stored.header.deleted || stored.header.dataID != record.header.dataID || record.header.dataID == 0)
        return false;
    Operation op = record;
    op.header.marker = kCompteDataMarker;
    op.header.type = kCompteDataOperation;
    op.header.deleted = 0;
    op.header.modification = CPGetCurrentDate();
    {
        StoreChange change(*this);
        WriteOperationRecord(id, op);
        ++mInfos.nbOfOperations;
        mInfos.total = TotalAfterChange(mInfos.total, nullptr, &op);
        WriteCountsHeader();
    }
    OperationAdded(id, op);
    return true;
}

bool ZEB3Compte::ReviveSousOperation(UInt32 operationId, UInt32 id, const SousOperation& record)
{
    Operation op;
    GetOperation(operationId, op);
    SousOperation stored;
    GetSousOperation(id, stored);
    if (op.header.deleted || !stored.header.deleted || stored.operation != UInt16(op.header.dataID) ||
        stored.header.dataID != record.header.dataID)
        return false;
    {
        // Its rank given to another since: added anew.
        SousOperation other;
        UInt32 otherId = 0;
        for (bool more = FirstSousOperationOf(op, other, otherId); more; more = NextSousOperationOf(op, other, otherId))
            if (DataID{other.header.dataID} == DataID{record.header.dataID})
                return false;
    }
    SousOperation sop = record;
    sop.header.marker = kCompteDataMarker;
    sop.header.type = kCompteDataSousOperation;
    sop.header.deleted = 0;
    sop.header.modification = CPGetCurrentDate();
    sop.operation = UInt16(op.header.dataID);
    {
        // The sub-operation and its operation's summaries go together.
        ZEBCompteWholeChange whole(*this);
        StoreChange change(*this);
        WriteSousOperationRecord(id, sop);
        CountSousOperation(op, sop, 1);
        WriteOperationRecord(operationId, op);
    }
    AnnounceSousOperation(kCompteSousOperationAdded, operationId, id);
    return true;
}

// --- Copies -----------------------------------------------------------------------------

void ZEB3Compte::SetHistory(CPDate date, UInt32 firstRecentId, UInt16 count, const MontantSet& total)
{
    MarkOpenBeforeWriting();   // the file's length is then the records' end
    const UInt32 length = mDataStream->GetLength();
    if (firstRecentId < kZEB3HeaderSize || firstRecentId > length || (firstRecentId - kZEB3HeaderSize) % kZEB3SlotSize)
        ThrowReadProblem();
    // The records area becomes what follows the history, read again from the file.
    Handle area = CPNewHandle(length - firstRecentId);
    try {
        if (length > firstRecentId) {
            mDataStream->SetPosition(SInt32(firstRecentId), kCPFromStart);
            UInt32 n = length - firstRecentId;
            CPHandleLock lock(area);
            mDataStream->Read(lock.Ptr(), n);
        }
    } catch (...) {
        CPDisposeHandle(&area);
        throw;
    }
    CPDisposeHandle(&mArea);
    ForgetSousOperationsIndex();
    mArea = area;
    ++mRecordWrites;
    mInfos.historiqueDate = date;
    mInfos.historiqueOffset = CPDataSize(firstRecentId - kZEB3HeaderSize);
    mInfos.nbOfOperations = count;
    mInfos.total = total;
    WriteHeader();
}

void ZEB3Compte::SetReloadFlag()
{
    mInfos.reload = 1;
    mReloadRaised = false;   // kept after a batch
    WriteHeader();
}

void ZEB3Compte::SetConvertedFlag()
{
    mInfos.converted = 1;
    WriteHeader();
}
