// ZEBSynchroiOSSynchronizer: the phone synchronizer of one group, while its
// synchronisation is on. Every change of the group or of a synchronised account
// becomes an event ("from" 1) appended to the group's events.plist and, unless the
// dispatch is suspended (a phone's change being applied), to every phone's
// "Events/events_01.plist", written under its temporary name. Synchronize reads the
// events the phones left in "Synchros/Desktop/Events" (files "events*.plist" in name
// order, each event marked done as it is handled, a file deleted once all are) and
// rewrites groupe.plist. Reload starts the exchange with every phone again.
//
// It also holds its account filter, its log file and the identifier maps of id.plist:
//
//   { "<account id>": { "<object>": { "localToDistant": { "<local>": distant },
//                                     "distantToLocal": { "<distant>": local } } } }
//
// with scope "0" for the group's objects ("devi", "cate", "affe", "colo", "cpte") and
// an account's own id for its "mode", "auto", "oper" and "ssop". Distant ids from
// -999999 to 999999 are desktop ids and are never looked up. A sub-operation's local
// key is its operation's id × 100 + its number (1 to 99), kept as a 64-bit decimal.
//
// The table is read once, on the first lookup; every change saves the whole file, and
// a change whose save fails is undone so that memory and file agree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/files/CPAtomicFileWriter.h"
#include "core/files/CPFileSpec.h"
#include "storage/CPPropertyList.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBUserSynchronizer.h"

class ZEBCompte;

// Distant ids in this range are the desktop's own.
constexpr SInt64 kZEBSyncDesktopIdLimit = 999999;

class ZEBSynchroiOSSynchronizer : public ZEBUserSynchronizer {
public:
    // Makes the group's folder and "Synchros" when missing, opens events.plist (a
    // damaged one is renamed "events.plist.bak" and a new one started), then
    // Synchronize(true, true).
    explicit ZEBSynchroiOSSynchronizer(ZEBUserPreferences* group);
    // Rewrites groupe.plist when the group's synchronisation is on.
    ~ZEBSynchroiOSSynchronizer() override;

    // --- Reading the phones' events -----------------------------------------------------
    // Nothing unless the group's synchronisation is on; failures are logged, nothing
    // escapes.
    void Synchronize(bool inbound, bool outbound) override;
    // Whether the last Synchronize could not write groupe.plist.
    bool GroupInfoFailed() const { return mGroupInfoFailed; }
    bool IsDispatchSuspended() override { return mDispatchSuspended; }
    void SetDispatchSuspended(bool suspended) { mDispatchSuspended = suspended; }
    void ReadEvents();
    // One file: true when all its events are handled (it is then deleted). The later files
    // are read after one whose events were kept for later or that was set aside, not after
    // one whose marks could not be saved. A file that cannot be read whole (cut, not a
    // property list, above the size a property list may have, an event that is no
    // dictionary) is set aside once the events before the damage are handled: renamed
    // "<name>.illisible" in its folder (then "<name>.illisible-2"...), which no read takes
    // again, and the user told which file it is once the read is over.
    bool ReadEvents(const CPFileSpec& file);
    // The suffix of a file set aside.
    static constexpr const char* kSetAsideSuffix = ".illisible";
    // False at the first element that is no dictionary, or when events were kept for
    // later (an account full). The events are marked done in memory, the file saved once
    // at the end; meanwhile each handled event goes to a journal with what it is about to
    // do, the identifier pairs and the events it recorded, so that a read cut off is taken
    // up again without losing or repeating an event.
    bool ReadEvents(ZEBSynchroiOSExchangeFile& list, const CPFileSpec& file, const CPPlistRef& events);
    void ReadEvent(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event);
    // The exchange with every phone started again: statuses 0, "Events" emptied and
    // "Archives" removed, id.plist, log.txt, data.plist and events.plist removed,
    // data.plist written again, statuses 2. False (logged) at the first failing step.
    bool Reload();

    // --- Writing events -------------------------------------------------------------------
    // From how much of a batch's text on its files are written while it goes on.
    static void SetStreamMinimum(size_t bytes) { sStreamMinimum = bytes; }
    static size_t StreamMinimum() { return sStreamMinimum; }
    // Inside an account's batch of changes ('CPTE' 20 ... 21, nested ones counting as
    // one) the events are kept in order and saved once at its end: events.plist, then
    // each phone's file; the account list is read once per batch.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void BeginEvents() { ++mEventBatch; }
    void EndEvents();
    using ZEBUserSynchronizer::UserColorAdded;
    using ZEBUserSynchronizer::UserColorModified;
    using ZEBUserSynchronizer::UserColorRenamed;
    using ZEBUserSynchronizer::UserColorDeleted;
    using ZEBUserSynchronizer::UserDeviseAdded;
    using ZEBUserSynchronizer::UserDeviseModified;
    using ZEBUserSynchronizer::UserDeviseRenamed;
    using ZEBUserSynchronizer::UserDeviseDeleted;
    using ZEBUserSynchronizer::UserCategorieAdded;
    using ZEBUserSynchronizer::UserCategorieModified;
    using ZEBUserSynchronizer::UserCategorieRenamed;
    using ZEBUserSynchronizer::UserCategorieDeleted;
    using ZEBUserSynchronizer::UserAffectationAdded;
    using ZEBUserSynchronizer::UserAffectationModified;
    using ZEBUserSynchronizer::UserAffectationRenamed;
    using ZEBUserSynchronizer::UserAffectationDeleted;
    using ZEBUserSynchronizer::CompteModeAdded;
    using ZEBUserSynchronizer::CompteModeModified;
    using ZEBUserSynchronizer::CompteModeRenamed;
    using ZEBUserSynchronizer::CompteModeDeleted;
    using ZEBUserSynchronizer::CompteOperationAdded;
    using ZEBUserSynchronizer::CompteOperationModified;
    using ZEBUserSynchronizer::CompteOperationDeleted;
    using ZEBUserSynchronizer::CompteSousOperationAdded;
    using ZEBUserSynchronizer::CompteSousOperationModified;
    using ZEBUserSynchronizer::CompteSousOperationDeleted;

    void UserColorModified(CPResourceSet* set, ResID id, const void* before, const void* after) override;
    void UserColorRenamed(CPResourceSet* set, ResID id) override;
    void UserColorDeleted(CPResourceSet* set, ResID id) override;
    void UserDeviseAdded(CPResourceSet* set, ResID id) override;
    void UserDeviseModified(CPResourceSet* set, ResID id, const void* before, const void* after) override;
    void UserDeviseRenamed(CPResourceSet* set, ResID id) override;
    void UserDeviseDeleted(CPResourceSet* set, ResID id) override;
    void UserCategorieAdded(CPResourceSet* set, ResID id) override;
    void UserCategorieModified(CPResourceSet* set, ResID id, const void* before, const void* after) override;
    void UserCategorieRenamed(CPResourceSet* set, ResID id) override;
    void UserCategorieDeleted(CPResourceSet* set, ResID id) override;
    void UserAffectationAdded(CPResourceSet* set, ResID id) override;
    void UserAffectationModified(CPResourceSet* set, ResID id, const void* before, const void* after) override;
    void UserAffectationRenamed(CPResourceSet* set, ResID id) override;
    void UserAffectationDeleted(CPResourceSet* set, ResID id) override;
    void CompteTypeChanged(ZEBCompte* account) override;
    void CompteBanqueInfosChanged(ZEBCompte* account) override;
    void CompteModeAdded(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteModeModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                            const void* after) override;
    void CompteModeRenamed(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteModeDeleted(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteChequierModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                const void* after) override;
    void CompteOperationAutomatiqueAdded(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteOperationAutomatiqueModified(ZEBCompte* account, CPResourceSet* set, ResID id, const void* before,
                                            const void* after) override;
    void CompteOperationAutomatiqueRenamed(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteOperationAutomatiqueDeleted(ZEBCompte* account, CPResourceSet* set, ResID id) override;
    void CompteOperationAdded(ZEBCompte* account, UInt32 id, const Operation& operation) override;
    void CompteOperationModified(ZEBCompte* account, UInt32 id, const Operation& before,
                                 const Operation& after) override;
    void CompteOperationDeleted(ZEBCompte* account, UInt32 id, const Operation& operation) override;
    void CompteSousOperationAdded(ZEBCompte* account, UInt32 operationId, const Operation& operation, UInt32 id,
                                  const SousOperation& sousOperation) override;
    void CompteSousOperationModified(ZEBCompte* account, UInt32 operationId, const Operation& operation, UInt32 id,
                                     const SousOperation& before, const SousOperation& after) override;
    void CompteSousOperationDeleted(ZEBCompte* account, UInt32 operationId, const Operation& operation, UInt32 id,
                                    const SousOperation& sousOperation) override;

    // "cpte" and the account's three balances ("solF", "solR", "solE") on the event.
    virtual void CompteSoldesChanged(ZEBCompte* account, SInt64 distantAccount, const CPPlistRef& event);
    // The same keys written straight into an event's text.
    void SoldesText(CPPlistXMLDict& event, ZEBCompte* account, SInt64 distantAccount);
    // A ticket deleted: an event for its phone alone, not kept in events.plist.
    virtual void TicketDeleted(const ZEBSynchroiOSSynchro& peer, SInt32 ticketId);
    bool SaveEventsFile();
    // To every phone; false when a send failed (logged, the others still get it).
    bool DispatchEvent(const CPPlistRef& event);
    // Appended to the phone's events_01.plist under its temporary name.
    bool SendEvent(const CPPlistRef& event, const ZEBSynchroiOSSynchro& peer);
    // text: the events as CPPlistElementsToXML wrote them under the root (depth 1), made once
    // for every file they go to; empty to write them here.
    bool SendEvents(const std::vector<CPPlistRef>& events, const ZEBSynchroiOSSynchro& peer,
                    std::string_view text = {});
    // The events of events.plist kept in memory, those of an open batch included (null
    // when none).
    CPPlistRef GetEvents() const;

    // --- Applying the phones' changes: each answers whether it was applied ----------------
    virtual bool UserColorAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserColorModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserColorRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserColorDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserDeviseAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserDeviseModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserDeviseRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserDeviseDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserCategorieAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserCategorieModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserCategorieRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserCategorieDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserAffectationAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserAffectationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserAffectationRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool UserAffectationDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool CompteInfosModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                     const CPPlistRef& data);
    virtual bool CompteModeAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account, const CPPlistRef& event);
    virtual bool CompteModeModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                    const CPPlistRef& event);
    virtual bool CompteModeRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                   const CPPlistRef& event);
    virtual bool CompteModeDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                   const CPPlistRef& event);
    virtual bool CompteOpAutoAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account, const CPPlistRef& event);
    virtual bool CompteOpAutoModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                      const CPPlistRef& event);
    virtual bool CompteOpAutoRenamed(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                     const CPPlistRef& event);
    virtual bool CompteOpAutoDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                     const CPPlistRef& event);
    virtual bool CompteOperationAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                      const CPPlistRef& event);
    virtual bool CompteOperationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                         const CPPlistRef& event);
    virtual bool CompteOperationDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                        const CPPlistRef& event);
    virtual bool CompteSousOperationAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                          SInt64 operation, const CPPlistRef& event);
    virtual bool CompteSousOperationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                             SInt64 operation, const CPPlistRef& event);
    virtual bool CompteSousOperationDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, SInt64 account,
                                            SInt64 operation, const CPPlistRef& event);
    virtual bool GeolocalisationAdded(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool GeolocalisationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    virtual bool GeolocalisationDeleted(ZEBSynchroiOSExchangeFile& list, SInt16 from, const CPPlistRef& event);
    // The list saved as the group's geolocalisations.plist.
    bool SaveGeolocFile(CPPropertyList& plist);

    // An account is synchronised when the group holds it and the account list names it.
    bool IsCompteSynchronized(ZEBCompte* account) override;
    bool GetCompteID(ZEBCompte* account, ResID& outId) override;
    // log.txt of the group folder (made when needed).
    bool GetLogFile(CPFileSpec& out) override;

    // --- Identifier maps -----------------------------------------------------------------
    // True when the table's root is there; id.plist read at the first call. A file that
    // does not read is renamed "id.plist.bak" (logged) and the table starts empty.
    bool LoadIDTable();
    // The two maps of a scope and object, made when missing.
    bool GetObjectIDTables(SInt16 account, const char* object, CPPlistRef& localToDistant,
                           CPPlistRef& distantToLocal);
    // Both pairs set (or removed), then id.plist saved; false, nothing changed, when the
    // save fails.
    bool StoreIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local);
    bool StoreIDs(const char* object, SInt64 distant, SInt64 local) { return StoreIDs(0, object, distant, local); }
    bool RemoveIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local);
    // Between these, changes stay in memory and id.plist is saved once at the outermost
    // end; when that save fails the table is read again from the file.
    void BeginIDChanges() { ++mIDBatch; }
    bool EndIDChanges();
    bool RemoveIDs(const char* object, SInt64 distant, SInt64 local) { return RemoveIDs(0, object, distant, local); }
    // A desktop id is its own local id; another is looked up. False when unmapped or
    // when the local id does not fit the out value.
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt16& outLocal);
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt32& outLocal);
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt64& outLocal);
    bool DistantToLocal(const char* object, SInt64 distant, SInt16& outLocal)
    {
        return DistantToLocal(0, object, distant, outLocal);
    }
    // The out value is the local id itself unless a distant one is stored.
    bool LocalToDistant(SInt16 account, const char* object, SInt64 local, SInt64& outDistant);
    bool LocalToDistant(const char* object, SInt64 local, SInt64& outDistant)
    {
        return LocalToDistant(0, object, local, outDistant);
    }
    // The sub-operation key of an operation's number; false (logged) above 99.
    bool SousOperationKey(UInt32 operationId, UInt32 number, SInt64& outKey);
    // The number of the sub-operation a distant id names, within that operation; false
    // when unmapped or when the key belongs to another operation.
    bool SousOperationNumber(SInt16 account, const char* object, SInt64 distant, UInt32 operationId,
                             UInt32& outNumber);

    // --- Accounts named by the phones ------------------------------------------------------
    // The local id of a distant account id, when the group has that entry (logged when
    // the id does not map).
    bool GetCompte(SInt64 distant, SInt16& outLocal);
    // The same, and its document, opened when needed; false when it cannot be opened.
    bool GetCompte(SInt64 distant, SInt16& outLocal, ZEBCompte*& outAccount);
    // In a journaled read, the pair an addition is about to make written to the journal
    // (with what waited for it) before the group or the account changes.
    void JournalIntent(SInt16 account, const char* object, SInt64 distant, SInt64 local);
    // The pair an event cut off by a kill meant to store for that distant id.
    bool IntendedLocal(SInt16 account, const char* object, SInt64 distant, SInt64& outLocal) const;
    // The same for a record an event is about to remove ('-') or to write ('~'): taken up
    // after a kill, the event records again what it had done before it was cut off.
    void JournalChange(char change, SInt16 account, const char* object, SInt64 distant, SInt64 local);
    bool IntendedChange(char change, SInt16 account, const char* object, SInt64 distant, SInt64 local) const;
    // The local ids of every such change of the scope and object, each once.
    std::vector<SInt64> IntendedChanges(char change, SInt16 account, const char* object) const;
    // An addition of an operation to a full account (distant ids): the event is kept in its
    // file, with every later one of this read on that operation, and the user is told.
    void KeepForLater(SInt64 distantAccount, SInt64 distantOperation, ZEBCompte* account);
    // The deletion event of a record that a phone's event cut off by a kill had removed,
    // recorded again (account: null for the group's records).
    void RecordRemovedAgain(ZEBCompte* account, const char* object, SInt64 distant);
    // What waits for the journal written (before an event changes anything).
    void FlushJournal();

protected:
    bool SaveIDTable();
    // A new event appended to the events array ("from" 1, action, object); null when
    // there is none.
    CPPlistRef NewEvent(const char* action, const char* object);
    CPPlistRef NewData(const CPPlistRef& event);
    // Saves events.plist, runs the base's operation and, unless suspended, sends the
    // event to the phones.
    void Finish(const CPPlistRef& event, const std::function<void()>& base);
    // The same for the last event of the batch's text, which starts at the offset.
    void FinishText(size_t at, const std::function<void()>& base);
    // Room in the batch's text for at least room more bytes (one more event).
    void RoomForEventText(size_t room = 4096);
    // events.plist written: the array's objects, then the events kept as text.
    bool WriteEventsFile();
    void KeepObjectsAsText();
    // The batch's events (as text) at the end of the peer's events_01.plist.
    bool SendEventsText(const ZEBSynchroiOSSynchro& peer, std::string_view text);
    void AccountInfoChanged(ZEBCompte* account, const char* name,
                            void (ZEBSynchroiOSExchangeFile::*write)(const CPPlistRef&, ZEBCompte&),
                            const std::function<void()>& base);
    bool AccountScope(ZEBCompte* account, SInt16& accountId, SInt64& distant);
    void TraceCall(const char* name);
    void SafeLog(const char* message, ConstStr255Param text1 = nullptr, ConstStr255Param text2 = nullptr);
    void OpenEvents();
    // geolocalisations.plist and its "geoloc" array (made when missing); false, logged,
    // when either cannot be had.
    bool OpenPlaces(CPPropertyList& plist, CPPlistRef& places, const char* method);

    std::unique_ptr<ZEBSynchroiOSExchangeFile> mEventsFile;
    CPPlistRef mEventsArray;
    bool mDispatchSuspended = false;
    bool mGroupInfoFailed = false;
    int mEventBatch = 0;
    bool mEventsToSave = false;
    // The events of events.plist after the array's first mEventsHead objects, as the
    // file's text (elements of the array at depth 1); those of the open batch; those of
    // the batch for the phones when they differ (an event not dispatched).
    std::string mEventsTail;
    size_t mEventsHead = 0;
    std::string mBatchText;
    std::string mSendText;
    bool mSendDiffers = false;
    // A large batch's files, written while it goes on: from this much text on, events.plist
    // and each phone's file get their bytes as they come, and the batch's end only adds
    // the last ones. A file that changed meanwhile is written as usual instead.
    static size_t sStreamMinimum;
    struct StreamedFile {
        CPAtomicFileWriter writer;
        std::string after;    // the file's bytes after the batch's text
        std::string target;   // what the writer replaces at the end
    };
    struct StreamedEvents : StreamedFile {
        size_t objects = 0;   // mEventsArray's count and mEventsTail's size when it started
        size_t tail = 0;
    };
    // What a file is, to tell later whether it changed.
    struct FileIdentity {
        bool exists = false;
        UInt64 device = 0, inode = 0, size = 0;
        SInt64 modified = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity IdentityOf(const std::string& path);
    struct StreamedPeer : StreamedFile {
        std::string key;
        std::string source;   // the peer's file, and what it was when the stream started
        FileIdentity identity;
    };
    void StartStreams();
    // The hidden temporaries of events.plist and of the phones' files a killed session left.
    void RemoveStaleTemporaries(const CPFileSpec& events);
    void FeedStreams(bool all);
    void DropStreams();
    // The batch's text sent to the peer through its stream, or as usual when its file
    // changed since the stream started.
    bool SendStreamed(const ZEBSynchroiOSSynchro& peer, StreamedPeer& stream, std::string_view text);
    std::unique_ptr<StreamedEvents> mEventsStream;
    std::vector<std::unique_ptr<StreamedPeer>> mPeerStreams;
    size_t mStreamed = 0;   // bytes of mBatchText given to the streams
    bool mStreamTried = false;
    // Inside a batch: each account's id and whether it is listed, asked once.
    struct ListedAccount {
        ZEBCompte* account;
        ResID id;
        bool listed;
    };
    std::vector<ListedAccount> mListedInBatch;

    // The journal of a read of the phones' events: beside the group folder's files, what
    // each handled event changed in the id maps and in events.plist, then its index.
    std::string JournalPath();
    // The pairs and events of a journal left by a read cut off put in their files, and the
    // events it had handled in the same file as it was (all: every one); false when a
    // journal is there and could not be taken up (it is left for the next time).
    bool RecoverJournal(const CPFileSpec& file, std::vector<size_t>& done, bool& all);
    // append: after the marks RecoverJournal kept.
    bool OpenJournal(const CPFileSpec& file, bool append);
    // The event's part appended to what waits for the journal's next write.
    void JournalEvent(size_t index);
    void JournalAllDone();
    // The events of a file in the usual form read one at a time from its bytes.
    bool ReadEventsAt(ZEBSynchroiOSExchangeFile& list, const CPFileSpec& file, const std::string& bytes,
                      const std::vector<size_t>& places, const std::vector<size_t>& recovered, bool all);
    void HandleEvent(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event);
    // The same; true when the event asked to be kept for later.
    bool HandleKept(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event);
    void StartJournaledRead();
    // True when id.plist, events.plist and the journal took everything.
    bool EndJournaledRead();
    size_t mJournalHeader = 0;
    std::vector<ZEBSynchroiOSSynchro> mReadingPeerList;
    void CloseJournal(bool remove);
    void JournalIDs(char kind, SInt16 account, const char* object, SInt64 distant, SInt64 local);
    // In a journaled read, id.plist is written at the first change, later ones deferred.
    bool IDsDeferred() const { return mJournalFd < 0 || mJournalIDWritten; }
    const std::vector<ZEBSynchroiOSSynchro>* mReadingPeers = nullptr;   // while a file is read
    int mJournalFd = -1;
    bool mJournalIDWritten = false;
    bool mJournalFailed = false;
    std::string mJournalPending;
    size_t mJournalText = 0;   // bytes of mBatchText already in the journal
    size_t mJournalEnd = 0;    // the journal's length
    char* mJournalMap = nullptr;   // a window of the journal file's shared mapping, if any
    size_t mJournalMapAt = 0, mJournalMapSize = 0;
    // The mapping let go, the file cut to its length.
    void UnmapJournal();
    // The journal's line telling what events.plist is before the read's events are
    // written to it: a later events.plist holds them already.
    std::string EventsFileMark();
    // The accounts whose header waits for the end of the read (their local ids).
    std::vector<SInt16> mHeaderBatched;
    // The pairs the events cut off by a kill meant to store, as the journal kept them.
    struct Intent {
        SInt16 account;
        std::string object;
        SInt64 distant, local;
    };
    std::vector<Intent> mIntents;
    bool mEventsSaved = true;  // the last batch's end wrote events.plist
    // The accounts found full in a read of the phones' files (distant ids), with their names
    // and how many events were kept for each; whether the event handled asked to be kept;
    // whether the last file read to its end kept some.
    struct FullAccount {
        SInt64 distant;
        PString name;
        size_t kept;
        std::unordered_set<SInt64> operations;   // the distant ids of the operations kept
    };
    std::vector<FullAccount> mFullAccounts;
    bool mKeepEvent = false;
    bool mEventsKept = false;
    // True when the event is on an operation kept for later (counted as kept).
    bool KeptForLater(const CPPlistRef& event);
    // Once a read of the phones' files is over: the user told of the full accounts.
    void TellFullAccounts();
    // The events the disk refused to store (the first one, and every one after it in the
    // files read, which keep them for the next synchronisation); told once the read is
    // over with the disk's sentence.
    size_t mRefusedByDisk = 0;
    OSErr mRefusedCode = 0;       // why the first of them was refused
    bool mStoreRefused = false;   // the event under way met a refused write
    void NoteStoreRefused(int error);
    bool mAccountShut = false;    // the event under way names an account that does not open
    bool mEventsWait = false;     // the later events of the read wait, in their order
    void TellDiskFull();
    // The file renamed aside (logged); its new path, or the reason it could not be, kept
    // for the user.
    void SetAside(const CPFileSpec& file);
    struct SetAsideFile {
        std::string name, folder, kept;   // kept: the new name, empty when not renamed
    };
    std::vector<SetAsideFile> mSetAside;
    bool mFileSetAside = false;   // the last file read was set aside
    void TellSetAside();

    std::unique_ptr<ZEBSynchroiOSExchangeFile> mIDTable;
    CPPlistRef mIDRoot;
    int mIDBatch = 0;
    bool mIDDirty = false;
    // The maps of the last scopes and objects asked for, while the root is the same.
    struct IDMaps {
        CPPlistRef root;
        SInt16 account = 0;
        std::string object;
        UInt64 tag = 0;   // ObjectTag(object)
        CPPlistRef localToDistant, distantToLocal;
    };
    static constexpr size_t kKeptMaps = 8;
    std::vector<IDMaps> mLastMaps;
    // An object's name in a word, compared first: its length (set) and first seven bytes.
    static UInt64 ObjectTag(const char* object, size_t& length);
    // The kept maps of a scope and object of the current table (null when not kept).
    const IDMaps* KeptMaps(SInt16 account, const char* object) const;
};

// The first "^n" of the text replaced by the first value, then the first "^m" by the
// second, within 255 characters.
PString ZEBSyncFillPlaceholders(ConstStr255Param text, char n, ConstStr255Param value, char m,
                                ConstStr255Param value2);

// A batch of identifier changes for a scope.
class ZEBSyncIDChanges {
public:
    explicit ZEBSyncIDChanges(ZEBSynchroiOSSynchronizer* synchronizer) : mSynchronizer(synchronizer)
    {
        if (mSynchronizer)
            mSynchronizer->BeginIDChanges();
    }
    ~ZEBSyncIDChanges()
    {
        if (mSynchronizer)
            mSynchronizer->EndIDChanges();
    }
    ZEBSyncIDChanges(const ZEBSyncIDChanges&) = delete;
    ZEBSyncIDChanges& operator=(const ZEBSyncIDChanges&) = delete;

private:
    ZEBSynchroiOSSynchronizer* mSynchronizer;
};

// geolocalisations.plist opened into the list when it exists, else a new empty root;
// false without the group folder or a root.
bool ZEBSyncOpenGeolocFile(ZEBSynchroiOSSynchronizer* synchronizer, CPPropertyList& plist, CPPlistRef& root);
