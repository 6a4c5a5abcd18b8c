// ZEB3Compte: an account stored in a 'CPT3' file. The header and every slot live in
// memory and each change is written to disk before the call returns; the saved totals
// sit in a trailer that is present only while the file is closed. The resource sets are
// its own, over the side resource file.
//
// Opening is careful: until it succeeds nothing is written, so a wrong password, a
// declined repair or an unknown version leave both files untouched, and a damaged slot
// area is mended only with the user's consent.
#pragma once

#include <array>
#include <unordered_map>

#include <functional>
#include <memory>
#include <vector>

#include "account/ZEBCarbonCompte.h"
#include "account/ZEB3CompteFormat.h"
#include "account/ZEB3CompteSlotScan.h"
#include "account/ZEB3CompteUnfinished.h"
#include "records/ZEBTotaux.h"

class ZEB3Compte : public ZEBCarbonCompte {
public:
    // The account on a file; nothing is opened or read yet. With noTrailer, closing
    // writes no trailer (the next opening then recomputes the totals).
    static ZEB3Compte* New(ZEBContainer* container, void* owner, const CPFileSpec& spec, bool noTrailer);
    // What the header of a closed account file gives: its balances carried over and by
    // status, and whether they may be behind its slots (a recomputation asked, or the
    // file left open by a killed session); false when the file has no sound header.
    static bool ReadFileTotals(const CPFileSpec& spec, MontantSet& report, MontantSet& total, bool& recompute);
    // Closes the account: the trailer and the named records are written when the
    // opening had succeeded.
    ~ZEB3Compte() override;

    // create: makes the file (creator 'Zeb3', type 'CPT3', with its resource fork);
    // keepTrailer: the persisted totals are taken when valid and recent. Failures
    // throw CPException, or the bare code 0 when the user cancelled.
    void Open(bool create, bool skipHook, bool keepTrailer, bool unused = false) override;

    // --- Resource sets ------------------------------------------------------------------
    CPResourceSet* GetResIndexes() const override { return mHier; }
    ZEBComptePreferencesSet* GetPreferencesSet() const override { return mPrefs; }
    ZEBCompteCategoriesSet* GetCategories() const override { return mCategories; }
    ZEBCompteAffectationsSet* GetAffectations() const override { return mAffectations; }
    ZEBCompteChequiersSet* GetChequiers() const override { return mChequiers; }
    ZEBCompteTargetsSet* GetTargets() const override { return mTargets; }
    ZEBCompteModesSet* GetModes() const override { return mModes; }
    ZEBCompteOpAutosSet* GetOpAutos() const override { return mOpAutos; }
    ZEBCompteOpGeneratesSet* GetOpGenerates() const override { return mOpGenerates; }
    ZEBCompteAutosSsOpsSet* GetAutosSsOps() const override { return mAutosSsOps; }
    ZEBCompteOpPredsSet* GetOpPreds() const override { return mOpPreds; }
    ZEBComptePredSsOpsSet* GetPredSsOps() const override { return mPredSsOps; }
    ZEBCompteSsOpPredsSet* GetSsOpPreds() const override { return mSsOpPreds; }
    ZEBCompteDicoSet* GetDico() const override { return mDico; }
    ZEBCompteTitresSet* GetTitres() const override { return mTitres; }
    ZEBCompteLibellesSet* GetLibelles() const override { return mLibelles; }
    CPResourceSet* GetFilters() const override { return mFilters; }
    CPResourceSet* GetFiltersSets() const override { return mFiltersSets; }
    CPResourceSet* GetSelections() const override { return mSelections; }
    ZEBCompteEventsSet* GetEvents() const override { return mEvents; }
    ZEBCompteSimulationsSet* GetSimulations() const override { return mSimulations; }
    ZEBPlacementEmpruntSet* GetPlacementsEmprunts() const override { return mPlacements; }
    ZEBCompteListColumnsSet* GetListColumns() const override { return mListColumns; }
    ZEBModuleDisplayPrefsSet* GetModuleDisplayPrefs() const override { return mModuleDisplay; }
    ZEBCompteTauxTVASet* GetTauxTVA() const override { return mTauxTVA; }
    ZEBTablePrefsSet* GetTablePrefs() const override { return mTablePrefs; }
    ZEBPageSetupSet* GetPageSetups() const override { return mPageSetups; }
    ZEBWindowPosSet* GetWindowPositions() const override { return mWindowPositions; }
    ZEBCompteNotesTextSet* GetNotesText() const override { return mNotesText; }
    ZEBCompteNotesStyleSet* GetNotesStyleSet() const override { return mNotesStyle; }
    ZEBSmallNotesTextSet* GetSmallNotesText() const override { return mSmallNotesText; }
    ZEBSmallNotesStyleSet* GetSmallNotesStyle() const override { return mSmallNotesStyle; }
    ZEBSmallNotesInfosSet* GetSmallNotesInfos() const override { return mSmallNotesInfos; }

    // --- What an opening reads back -------------------------------------------------------
    // The checks the opening makes of the records it reads: a record that fails one is
    // damage, which the opening offers to repair. Whoever stores outside data stores only
    // what passes them.
    // An operation: its date from 1905, a label of printable characters within its
    // field, an amount below 1e13, a status, month and flags within their ranges.
    static bool IsSoundOperation(const Operation& op);
    // A sub-operation: its label, amount and month.
    static bool IsSoundSousOperation(const SousOperation& sop);
    // The account's currency: none, or four characters from 0x20 to 0x7E.
    static bool IsSoundCurrency(DeviseCode code);
    // An amount of the header (the carried-forward amounts) or of a record.
    static bool IsSoundAmount(double amount);

    // --- Store --------------------------------------------------------------------------
    // Refuses, with a message and before writing anything, an addition that would take
    // the 16-bit number counter past 65535.
    void AddOperation(Operation& op, UInt32& outId, bool keepNumber = false) override;
    // The header held back while only operations numbered above its counter (and their
    // sub-operations) are appended or rewritten; any other write writes it first.
    void BeginHeaderBatch() override;
    void EndHeaderBatch() override;
    // The slots a whole change rewrites are kept as they were, with the header and the
    // area's size, in ZEB3CompteUnfinished's record before their first write (the
    // header's own write begins the record too); the record goes at the change's end. An opening that finds one for this file puts
    // them back before it reads the file's records (nothing is written before the
    // opening has succeeded).
    void BeginWholeChange() override;
    void EndWholeChange() override;
    // The other account's change joins this one's: each record names this change's
    // commit marker, whose list is written before the other account's first write; at
    // the outermost end the marker is committed, then the records go (see
    // ZEB3CompteUnfinished).
    void JoinWholeChange(ZEBCompte& other) override;
    void CommitWholeChange() override;
    void NoteWholeChangeEvent(const CPFileSpec& account, ResID id, const PString& name) override;
    void RefuseWholeChange() override;
    // An account built aside for its group, to be taken in at its place: what its whole
    // changes write in other accounts (transfers' counterparts, events) stays held at
    // their end, its marker beside the place, until the group took it in. The held
    // changes taken: each to be settled once, kept when the group took the account in
    // (its marker committed), else put back.
    void HoldChangesUntilTakenIn(const CPFileSpec& place);
    std::vector<std::function<void(bool takenIn)>> TakeHeldChanges();
    void ModifyOperation(UInt32 id, Operation& op) override;
    void DeleteOperation(UInt32 id) override;
    void GetOperation(UInt32 id, Operation& out) override;
    void GetOperationFields(UInt32 id, const OperationFields& fields, Operation& out) override;
    void ForeseeOperationFields(UInt32 id, const OperationFields& fields) override;
    bool FirstOperation(Operation& out, UInt32& outId) override;
    bool NextOperation(Operation& out, UInt32& id) override;
    void AddSousOperation(UInt32 operationId, SousOperation& sop, UInt32& outId) override;
    // Written, with the operation's summaries, before 'CPTE' 10 goes out.
    void ModifySousOperation(UInt32 operationId, SousOperation& sop, UInt32 id) override;
    void DeleteSousOperation(UInt32 operationId, UInt32 id) override;
    bool ReviveOperation(UInt32 id, const Operation& record) override;
    bool ReviveSousOperation(UInt32 operationId, UInt32 id, const SousOperation& record) override;
    void GetSousOperation(UInt32 id, SousOperation& out) override;
    bool FirstSousOperation(DataID operationNumber, SousOperation& out, UInt32& outId) override;
    bool NextSousOperation(DataID operationNumber, SousOperation& out, UInt32& id) override;
    // The totals' figures of every live operation (then of its live sub-operations
    // when asked), read off the slots in one pass, or given again while the area has
    // not been written since.
    void GetOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations) const;
    // The header's modification stamp: the first write of the last session that wrote
    // the file, or this one's.
    CPDate GetLastFileChange() const override { return mInfos.header.modification; }
    // As the operations' walk finds it, read off the slots.
    // Read off the slots in one pass, no operation converted whole.
    // The walk is kept (its items in the schedule's order) until the area is written, the
    // operation thresholds or the zone change.
    bool WalkScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled) override;
    bool WalkOrderedScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                       std::shared_ptr<const ZEBEcheancierRun>& run, CPDate& lastReconciled,
                                       bool& found) override;
    // Read off the slots whose flag is set, or as the opening's check found them.
    void ForEachSecurityMove(const std::function<void(const SecurityMove&)>& visit) override;
    // Every live operation with its live sub-operations, as FirstOperation, NextOperation
    // and the sub-operations' walk give them, read off the slots in one pass into records
    // reused from one operation to the next (the visitor changes nothing in the account).
    void ForEachStoredOperation(ZEBStoredFields fields, const ZEBTotauxOperationVisitor& visit) const;
    void ReadOperationFigures(ZEBOperationFiguresList& out, bool withSubOperations) const;
    // The records of ForEachStoredOperation's figures, read in one pass, kept until the
    // area is written.
    const ZEBRecordFiguresList& GetRecordFigures() const;
    // The stamp of GetRecordFigures' list as it stands: the same while the list stays
    // as it is, never given to another list (of any account).
    UInt64 GetRecordFiguresStamp() const;
    // Every live sub-operation in file order, in one pass over the store.
    void ForEachSousOperation(const std::function<void(const SousOperation&, UInt32 id)>& visit);

    // --- Storage steps ------------------------------------------------------------------
    void ReadPrefRecords() override;
    void WritePrefRecords() override;
    virtual void CreateEmptyData();
    // The header of a new file: the group's currency, a recomputation asked.
    void PrepareEmptyHeader();
    // The header's kind and modification stamped, as every write of it does.
    void StampHeader();
    virtual void VerifyRecords(bool keepTrailer);
    // A copy of the damaged file beside it, "<name> (endommagé)"; its name, empty when
    // it could not be made.
    PString KeepDamagedOriginal();
    virtual void Maintain();
    virtual void ReadData();
    virtual bool ReadTrailer();
    virtual void WriteTrailer();
    void WriteHeader() override;
    // The file part of adding a record: the 256-byte slot appended to the data fork and
    // to the records area; answers its id.
    virtual UInt32 AppendOperationRecord(const Operation& op);
    virtual UInt32 AppendSousOperationRecord(const SousOperation& sop);

    // --- Copies (account/exchange/ZEB3CompteCopyMaker.h) --------------------------------
    // The copy is made under a hidden temporary name beside spec and takes spec's place
    // once it is whole; a failed copy removes it.
    void CopyInto(const CPFileSpec& spec, CPDialDialog* progress, DeviseCode currency, CPDate historyDate) override;
    // Into an open, empty account, with conversion and history cut.
    virtual void CopyIntoAccount(ZEB3Compte& destination, CPDialDialog* progress, DeviseCode currency,
                                 CPDate historyDate);
    void CopyIntoOpenAccount(ZEBCompte& destination, CPDialDialog* progress, DeviseCode currency) override;
    // The history of a copy: the slots before firstRecentId become the history ones
    // (still in the file, no longer records of the account), with its date, and the
    // header's count and totals become those of the records after them.
    void SetHistory(CPDate date, UInt32 firstRecentId, UInt16 count, const MontantSet& total);
    // The next opening recomputes the totals.
    void SetReloadFlag();
    // The account has been converted into another currency (asked about at opening).
    void SetConvertedFlag();

    // The id of the first loaded slot (512 + the history length) and the bytes loaded.
    UInt32 GetFirstId() const;
    UInt32 GetRecordsAreaSize() const;
    const CompteInfos& GetInfos() const { return mInfos; }

protected:
    ZEB3Compte(ZEBContainer* container, void* owner, const CPFileSpec& spec, bool noTrailer);

    CompteInfos& HeaderInfos() override { return mInfos; }
    // The stream of the data fork, made at each opening.
    virtual std::unique_ptr<CMacFileStream> NewDataStream(const CPFileSpec& spec) const;
    // From the slots' amounts, statuses and modes, without converting the records.
    void RecomputeSides() override;

private:
    void OpenReferenceSideFile();
    // The resource fork; a damaged one is repaired once the user accepts.
    void OpenResourceForkOrRepair(bool create);
    // Asks about the repair once per opening (a refusal throws the bare code 0) and
    // keeps the damaged files beside the account.
    void AcceptRepair();
    void CreateSets();
    void DeleteSets();
    // The slot of an id given by the store for that kind; CPException 351/12 otherwise.
    const unsigned char* SlotOf(UInt32 id, CompteFileDataType kind) const;
    void WriteOperationRecord(UInt32 id, const Operation& op);
    void WriteSousOperationRecord(UInt32 id, const SousOperation& sop);
    void WriteAt(UInt32 offset, const void* bytes, UInt32 size);
    // The header after a change of the operations' count or totals: held back in a batch
    // while every slot written since the header's last write is a new record's.
    void WriteCountsHeader();
    // Before a slot's write at offset in the area: a write that is not a new record's
    // writes a held header first.
    void NoteSlotWrite(UInt32 offset, const unsigned char* slot, UInt32 size);
    // The batch ended whatever its depth: the header written when it waited or carries
    // the batch's flag.
    void EndHeaderBatchNow();
    UInt32 AppendSlot(const void* bytes, UInt32 size);
    // Offset in the area of the next live record of a kind after start; false at the
    // end record or the end of the area.
    bool ScanOperations(UInt32 start, UInt32& outOffset) const;
    bool ScanSousOperations(UInt32 start, DataID number, UInt32& outOffset) const;
    // The offsets of the sub-operation slots of each operation number, in area order,
    // brought up to the end of the area (of that size) before each use; forgotten when
    // the area is replaced or cut, or a slot's kind or operation changes.
    void IndexSousOperations() const { IndexSousOperations(GetRecordsAreaSize()); }
    void IndexSousOperations(UInt32 size) const;
    void ForgetSousOperationsIndex() const;
    // The indexed slots of an operation number; null when it has none.
    const std::vector<UInt32>* IndexedSousOperations(UInt32 number) const
    {
        const UInt32 list = number < mSousHeads.size() ? mSousHeads[number] : 0;
        return list != 0 ? &mSousLists[list - 1] : nullptr;
    }
    void DisposeTrailer();
    // Before a write at offset in the area: inside a whole change, the slot there as it
    // was (the record begun at the change's first write, of a slot or of the header).
    void KeepBeforeWriting(UInt32 offset);
    void BeginWholeRecord();
    void EndWholeChangeNow();
    // Whether the change under way reaches accounts outside this one's folder.
    bool HoldsChange() const;
    static void SettleHeldChange(const std::string& marker, bool takenIn) noexcept;
    // The events that changes which did not commit posted here, taken away.
    void DropUncommittedEvents(const std::string& path);
    // The owner's marker list written again with what its change now spans.
    void WriteWholeMarker(ZEB3Compte& owner, ZEB3Compte* member);
    // The change's state reset; its record removed (committed) or left for the next
    // opening to decide.
    void FinishWholeChange(bool committed);
    // The data file's device and inode; false when unknown.
    bool GetDataFileIdentity(UInt64& device, UInt64& inode) const;
    // At the opening's read: the record of a change a kill left unfinished, when it was
    // made for this file, applied to the header block read (then to the area); after
    // the opening's checks: the slots put back written, the record removed.
    bool TakeUnfinishedChange(unsigned char (&block)[kZEB3HeaderSize]);
    void SettleUnfinishedChange();
    // One call of the store, whole or absent: when it fails (a full disk), the slots it
    // rewrote, the area's size and the header are put back as it found them, in memory
    // and in the file, with writes that need no room (in place, or a cut); calls made
    // inside it belong to it.
    class StoreChange {
    public:
        explicit StoreChange(ZEB3Compte& account);
        ~StoreChange();
        StoreChange(const StoreChange&) = delete;
        StoreChange& operator=(const StoreChange&) = delete;

    private:
        ZEB3Compte& mAccount;
        int mExceptions;
    };
    struct StoreChangeState {
        int depth = 0;
        CompteInfos infos;
        UInt32 areaSize = 0;
        UInt64 headerWrites = 0;
        bool reloadRaised = false;
        bool headerHeld = false;
        bool onlyNewSince = true;
        UInt32 writtenCounter = 0;
        UInt32 writtenAreaSize = 0;
        std::unordered_map<UInt32, std::array<unsigned char, kZEB3SlotSize>> keptSlots;   // by offset in the area
    };
    // 'CPTE' code with the operation and the sub-operation as stored.
    void AnnounceSousOperation(SInt32 code, UInt32 operationId, UInt32 id);
    // Before a write at offset in the area: inside a store call, the slot as it was.
    void KeepForStoreChange(UInt32 offset);
    void PutBackStoreChange() noexcept;
    // A whole change that could not be taken back (refused, or not committed): what its
    // record kept put back in memory (its operations announced again) and in the file.
    // When the file refuses that, the record stays for the next opening and what is owed
    // is written before any other write of the account, which is refused meanwhile.
    void PutBackWholeChange() noexcept;
    void RestoreRecordedState(const ZEB3CompteUnfinished::Found& state);
    // The file as the state says (its slots, its area's end, its header); false, the
    // error kept, when it cannot be written.
    bool WriteRecordedState(const ZEB3CompteUnfinished::Found& state) noexcept;
    // Before a write: the state still owed written first; throws when it cannot be.
    void PayPutBack();
    // Before any write to the data file: the mark that the account is open, once.
    void MarkOpenBeforeWriting()
    {
        if (mUntouched)
            WriteHeader();
    }

    CompteInfos mInfos;
    Handle mArea = nullptr;       // the data fork from 512 + H to the last slot
    Handle mTrailer = nullptr;    // end record and totals found at opening
    bool mNoTrailer;
    bool mRepaired = false;       // the user accepted a repair at this opening
    bool mHeaderDamaged = false;  // the header read failed its checks and was mended
    PString mKeptName;            // the damaged original's name, empty when not kept
    // Opened and nothing written yet: the file is still as the last close left it, its
    // trailer included. The first write cuts the trailer and writes the header (the mark
    // that the account is open) before its own bytes; a close finds nothing to write.
    bool mUntouched = false;
    int mHeaderBatch = 0;
    bool mHeaderHeld = false;        // a header write waits for the batch's end
    bool mReloadRaised = false;      // the batch set the header's recomputation flag
    bool mOnlyNewSince = true;       // only new records written since the header's last write
    UInt32 mWrittenCounter = 0;      // the number counter of the header last written
    UInt32 mWrittenAreaSize = 0;     // the area's size at that write
    std::vector<unsigned char> mOpenedTotals;   // the trailer's totals part found at opening
    unsigned char mWrittenHeader[kZEB3HeaderSize] = {};   // the header block last written
    UInt64 mHeaderWrites = 0;
    // The whole change under way: its depth, whether it has written, the area's size
    // then, the slots kept, its record.
    int mWholeDepth = 0;
    int mWholeExceptions = 0;   // in flight when the outermost change began
    bool mWholeWritten = false;
    UInt32 mWholeAreaSize = 0;
    std::vector<bool> mWholeKept;
    std::unique_ptr<ZEB3CompteUnfinished> mUnfinished;
    // The commit marker the change's record names; the account whose change this one
    // joined, or the accounts that joined this one's; whether its list is written.
    std::string mWholeMarker;
    ZEB3Compte* mJointOwner = nullptr;
    std::vector<ZEB3Compte*> mJoined;
    std::vector<ZEB3CompteUnfinished::MarkerEvent> mWholeEvents;   // posted into closed accounts
    bool mMarkerWritten = false;
    bool mMarkerCommitted = false;
    bool mWholeRefused = false;
    // Built aside: the place its held changes' markers wait for, and those changes.
    std::string mHoldPlace;
    std::vector<std::string> mHeld;
    // The held changes whose writes this account's record keeps (open until settled).
    std::vector<std::string> mHeldIn;
    StoreChangeState mStoreChange;
    // What a refused change left to write back (the file then holds something else); the
    // record it came from stays beside the file until it is written.
    std::unique_ptr<ZEB3CompteUnfinished::Found> mOwed;
    bool mOwedRecord = false;
    OSErr mOwedError = 0;
    // Found at opening: a change to undo (its record), or a record of another file.
    std::unique_ptr<ZEB3CompteUnfinished::Found> mUndoAtOpening;
    bool mForeignUnfinished = false;
    std::string mMarkerAtOpening;   // the marker the record found names
    // By operation number: 1 + the index of its list in mSousLists, 0 for none (numbers
    // rise with the area, so a walk reads this table in order).
    mutable std::vector<UInt32> mSousHeads;
    mutable std::vector<std::vector<UInt32>> mSousLists;
    mutable UInt32 mIndexedSize = 0;   // the area indexed so far
    mutable bool mIndexEnded = false;  // an end record stops the index (and the scans)
    // The sides of the live operations as the opening's check met them, used by the
    // opening's sides while no record was written since.
    using OpenSide = ZEB3SlotScan::Side;
    std::vector<OpenSide> mOpenSides;
    ExtMontant mOpenAllSides;
    ExtMontant mOpenReconciledSides;
    // The check of the area read ahead with it, until VerifyRecords takes it.
    std::unique_ptr<ZEB3SlotScan> mReadAheadScan;
    UInt64 mRecordWrites = 0;          // every write to the area or its replacement
    UInt64 mOpenSidesWrites = ~UInt64(0);
    // The operations moving a security as the opening's check met them, while no record
    // was written since.
    std::vector<ZEB3SlotScan::Security> mOpenSecurities;
    UInt64 mOpenSecuritiesWrites = ~UInt64(0);
    // The live operations as the opening's check met them, for the schedule's first walk
    // while no record was written since (let go once it is made).
    std::vector<ZEB3SlotScan::Live> mOpenOperations;
    UInt64 mOpenOperationsWrites = ~UInt64(0);
    // The two above let go (the area is written).
    void ForgetOpenReadings();
    // The figures last read, with and without the sub-operations, and the area's
    // writes and size they were read at.
    struct KeptFigures {
        ZEBOperationFiguresList list;
        UInt64 writes = ~UInt64(0);
        UInt32 size = 0;
    };
    mutable KeptFigures mKeptFigures[2];
    struct KeptRecordFigures {
        ZEBRecordFiguresList list;
        UInt64 writes = ~UInt64(0);
        UInt32 size = 0;
        UInt64 stamp = 0;
    };
    mutable KeptRecordFigures mKeptRecordFigures;
    // The schedule's walk as last read, with the area's writes and size, the zone and the
    // operation thresholds it was read at; its items (when asked for) in the schedule's
    // order with their keys (shared with a schedule being built), and their places in the
    // walk.
    struct KeptScheduleWalk {
        UInt64 writes = ~UInt64(0);
        UInt32 size = 0;
        unsigned zone = 0;
        bool found = false;
        CPDate last = 0;
        bool withItems = false;
        Boolean hasPositive = 0, hasNegative = 0;
        double positive = 0, negative = 0;
        std::shared_ptr<const ZEBEcheancierRun> run;
        std::vector<UInt32> places;
    };
    KeptScheduleWalk mKeptWalk;
    // The walk read off the slots, in their order.
    bool ReadScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                          std::vector<ZEBUserEcheancierItem>& out, CPDate& lastReconciled);
    // mKeptWalk brought up to date for these settings; false when it cannot be kept.
    bool KeepScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations);
    // Its walk, order and items made from ReadScheduleWalk's.
    void KeepReadScheduleWalk(const ZEBCompteEcheancierPrefs& settings, bool withOperations);
    // Over the opening's reading: the places in mOpenOperations of the operations that
    // give items, and the latest reconciled date (false when none is reconciled).
    bool PickOpenScheduleOperations(const ZEBCompteEcheancierPrefs& settings, bool withOperations,
                                    std::vector<UInt32>& picked, CPDate& lastReconciled) const;
    void MakeOpenScheduleItem(const ZEB3SlotScan::Live& operation, ZEBUserEcheancierItem& item) const;

    std::vector<std::unique_ptr<CPResourceSet>> mSets;   // creation order
    CPResourceSet* mHier = nullptr;
    ZEBComptePreferencesSet* mPrefs = nullptr;
    ZEBCompteCategoriesSet* mCategories = nullptr;
    ZEBCompteAffectationsSet* mAffectations = nullptr;
    ZEBCompteTargetsSet* mTargets = nullptr;
    ZEBCompteTauxTVASet* mTauxTVA = nullptr;
    ZEBCompteModesSet* mModes = nullptr;
    ZEBCompteChequiersSet* mChequiers = nullptr;
    ZEBCompteAutosSsOpsSet* mAutosSsOps = nullptr;
    ZEBCompteOpAutosSet* mOpAutos = nullptr;
    ZEBCompteOpGeneratesSet* mOpGenerates = nullptr;
    ZEBComptePredSsOpsSet* mPredSsOps = nullptr;
    ZEBCompteOpPredsSet* mOpPreds = nullptr;
    ZEBCompteSsOpPredsSet* mSsOpPreds = nullptr;
    ZEBCompteDicoSet* mDico = nullptr;
    ZEBCompteTitresSet* mTitres = nullptr;
    ZEBCompteLibellesSet* mLibelles = nullptr;
    CPResourceSet* mFilters = nullptr;
    CPResourceSet* mFiltersSets = nullptr;
    CPResourceSet* mSelections = nullptr;
    ZEBCompteEventsSet* mEvents = nullptr;
    ZEBCompteSimulationsSet* mSimulations = nullptr;
    ZEBPlacementEmpruntSet* mPlacements = nullptr;
    ZEBCompteListColumnsSet* mListColumns = nullptr;
    ZEBModuleDisplayPrefsSet* mModuleDisplay = nullptr;
    ZEBTablePrefsSet* mTablePrefs = nullptr;
    ZEBWindowPosSet* mWindowPositions = nullptr;
    ZEBPageSetupSet* mPageSetups = nullptr;
    ZEBCompteNotesTextSet* mNotesText = nullptr;
    ZEBCompteNotesStyleSet* mNotesStyle = nullptr;
    ZEBSmallNotesTextSet* mSmallNotesText = nullptr;
    ZEBSmallNotesStyleSet* mSmallNotesStyle = nullptr;
    ZEBSmallNotesInfosSet* mSmallNotesInfos = nullptr;
};
