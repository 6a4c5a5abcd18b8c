// The phone synchronizer's events: those it writes for the phones, the reading of
// those the phones left, and the reset of the exchange.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPLargePages.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSync.h"
#include "core/files/CPTemporaryFiles.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "sync/ZEBStackSynchroiOSTempFile.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "core/CPException.h"
#include "core/CPStatus.h"

namespace fs = std::filesystem;

namespace {

PString P8(const std::string& utf8) { return PString::FromUTF8(utf8); }

void Put(const CPPlistRef& d, const char* key, SInt64 v) { d->Set(key, CPPlistObject::NewInteger(v)); }

bool SameCode(const std::string& a, const char* b)
{
    const std::string other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(UInt8(a[i])) != std::tolower(UInt8(other[i])))
            return false;
    return true;
}

std::string NameOf(const CPFileSpec& file) { return fs::path(StringWithFileSpec(file)).filename().string(); }

bool IsEventsFileName(const std::string& name)
{
    if (name.size() < 12)
        return false;
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(UInt8(c)));
    return lower.rfind("events", 0) == 0 && lower.compare(lower.size() - 6, 6, ".plist") == 0;
}

std::string RecordName(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    set->GetName(id, name);
    return std::string(reinterpret_cast<const char*>(name), name[0] + 1);
}

// The root of a peer's events file read into list (a new one where it cannot be read),
// and its "events" array, made where missing.
CPPlistRef OpenPeerEvents(ZEBSynchroiOSExchangeFile& list, const CPFileSpec& file, CPPlistRef& root)
{
    root = ZEBSyncOpenRoot(list, file);
    if (!root)
        root = list.NewRoot();
    CPPlistRef array = root->Get("events");
    if (!array || array->Kind() != CPPlistKind::Array) {
        array = CPPlistObject::NewArray();
        root->Set("events", array);
    }
    return array;
}

// Opens the temporary copy of the peer's events file and its "events" array (made where
// missing), then lets write fill and save them; false where the peer's key is not a plain
// name or its file cannot be had.
template <class Write>
bool WritePeerEvents(ZEBSynchroiOSSynchronizer& sync, const ZEBSynchroiOSSynchro& peer, Write write)
{
    CPFileSpec file{};
    if (!ZEBSyncIsPlainName(peer.key) || !ZEBSyncPeerEventsFile(sync.GetGroup(), peer, file, true))
        return false;
    ZEBStackSynchroiOSTempFile guard(&sync, file);
    ZEBSynchroiOSExchangeFile list(sync.GetGroup(), &sync);
    CPPlistRef root;
    const CPPlistRef array = OpenPeerEvents(list, guard.GetTemporaryFile(), root);
    return write(list, root, array, guard.GetTemporaryFile());
}

// Where a peer's events are read under its temporary name's guard: the file, moved aside
// when it exists, else what already carries the temporary name.
std::string PeerSource(const CPFileSpec& file, const CPFileSpec& temporary)
{
    const std::string path = StringWithFileSpec(file);
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return path;
    return StringWithFileSpec(temporary);
}

// The bytes given to a batch's stream at a time.
constexpr size_t kStreamStep = size_t(256) << 10;

} // namespace

size_t ZEBSynchroiOSSynchronizer::sStreamMinimum = size_t(1) << 20;

ZEBSynchroiOSSynchronizer::FileIdentity ZEBSynchroiOSSynchronizer::IdentityOf(const std::string& path)
{
    FileIdentity id;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return id;
    id.exists = true;
    id.device = UInt64(info.st_dev);
    id.inode = UInt64(info.st_ino);
    id.size = UInt64(info.st_size);
    id.modified = SInt64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return id;
}

PString ZEBSyncFillPlaceholders(ConstStr255Param text, char n, ConstStr255Param value, char m,
                                ConstStr255Param value2)
{
    std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    auto fill = [&](char digit, ConstStr255Param v) {
        const char mark[3] = {'^', digit, 0};
        const size_t at = s.find(mark);
        if (at == std::string::npos || !v)
            return;
        s.replace(at, 2, std::string(reinterpret_cast<const char*>(v + 1), v[0]));
    };
    fill(n, value);
    fill(m, value2);
    if (s.size() > 255)
        s.resize(255);
    PString out;
    CPSetPString(out, s);
    return out;
}

// --- Small pieces -----------------------------------------------------------------------------

void ZEBSynchroiOSSynchronizer::SafeLog(const char* message, ConstStr255Param text1, ConstStr255Param text2)
{
    try {
        LogError(P8(message), text1, text2);
    } catch (...) {
        // The log itself failed: nothing else to tell.
    }
}

void ZEBSynchroiOSSynchronizer::TraceCall(const char* name)
{
    if (TracesDropped())
        return;
    static const PString prefix = P8("Appel méthode ");
    PString line = prefix;
    line += PString(name);   // the names are ASCII
    line += UInt8('.');
    Trace(line);
}

void ZEBSynchroiOSSynchronizer::OpenEvents()
{
    DropStreams();
    mEventsFile = std::make_unique<ZEBSynchroiOSExchangeFile>(GetGroup(), this);
    mEventsArray = nullptr;
    mEventsTail.clear();
    mEventsHead = 0;
    CPFileSpec file{};
    const bool exists = ZEBSyncEventsFile(GetGroup(), file);
    RemoveStaleTemporaries(file);
    CPPlistRef root;
    if (exists) {
        root = ZEBSyncOpenRoot(*mEventsFile, file);
        if (!root) {
            // Kept aside; the changes from now on are recorded in a new file.
            const std::string path = StringWithFileSpec(file);
            std::rename(path.c_str(), (path + ".bak").c_str());
            SafeLog("Impossible d'ouvrir le fichier d'événements ! Il est renommé events.plist.bak.");
        }
    }
    if (!root)
        root = mEventsFile->NewRoot();
    CPPlistRef events = root->Get("events");
    if (!events || events->Kind() != CPPlistKind::Array) {
        events = CPPlistObject::NewArray();
        root->Set("events", events);
    }
    mEventsArray = events;
}

CPPlistRef ZEBSynchroiOSSynchronizer::NewEvent(const char* action, const char* object)
{
    if (!mEventsArray)
        return nullptr;
    CPPlistRef event = CPPlistObject::NewDictionary();
    Put(event, "from", 1);
    event->Set("action", CPPlistObject::NewString(action));
    event->Set("object", CPPlistObject::NewString(object));
    mEventsArray->Append(event);
    return event;
}

CPPlistRef ZEBSynchroiOSSynchronizer::NewData(const CPPlistRef& event)
{
    CPPlistRef data = CPPlistObject::NewDictionary();
    event->Set("data", data);
    return data;
}

void ZEBSynchroiOSSynchronizer::Finish(const CPPlistRef& event, const std::function<void()>& base)
{
    if (mEventBatch > 0 && event && mEventsArray) {
        // Kept as its text until the batch's end.
        const size_t at = mBatchText.size();
        mBatchText += CPPlistElementsToXML({event}, 1);
        const size_t n = mEventsArray->Count();
        if (n > 0 && mEventsArray->At(n - 1) == event)
            mEventsArray->RemoveAt(n - 1);
        FinishText(at, base);
        return;
    }
    SaveEventsFile();
    base();   // the base's trace line
    if (!IsDispatchSuspended())
        DispatchEvent(event);
}

void ZEBSynchroiOSSynchronizer::FinishText(size_t at, const std::function<void()>& base)
{
    SaveEventsFile();
    base();
    if (!IsDispatchSuspended()) {
        TraceCall("DispatchEvent");
        if (mSendDiffers)
            mSendText.append(mBatchText, at, std::string::npos);
    } else if (!mSendDiffers) {
        mSendDiffers = true;
        mSendText.assign(mBatchText, 0, at);
    }
    FeedStreams(false);
}

void ZEBSynchroiOSSynchronizer::RemoveStaleTemporaries(const CPFileSpec& events)
{
    // Those of files written while a batch went on, left by a session that ended meanwhile.
    if (!CPIsEmptyFileSpec(events))
        CPRemoveStaleTemporaries(StringWithFileSpec(events));
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ZEBSyncReadPeers(GetGroup(), peers, true))
        return;
    for (const ZEBSynchroiOSSynchro& peer : peers) {
        CPFileSpec file{};
        if (ZEBSyncIsPlainName(peer.key) && ZEBSyncPeerEventsFile(GetGroup(), peer, file, false))
            CPRemoveStaleTemporaries(StringWithFileSpec(ZEBStackSynchroiOSTempFile::TemporaryFor(file)));
    }
}

void ZEBSynchroiOSSynchronizer::StartStreams()
{
    mStreamTried = true;
    // events.plist: what stands before the batch's text, now; what follows it, at the end.
    CPFileSpec file{};
    ZEBSyncEventsFile(GetGroup(), file);
    const CPPlistRef root = mEventsFile ? mEventsFile->Root() : nullptr;
    if (mEventsToSave && mEventsArray && root && !CPIsEmptyFileSpec(file) && root->Count() == 1 &&
        root->Get("events") == mEventsArray) {
        KeepObjectsAsText();
        auto stream = std::make_unique<StreamedEvents>();
        std::string before;
        if (CPPlistSplitAtTail(*root, *mEventsArray, 0, 1, before, stream->after)) {
            stream->target = StringWithFileSpec(file);
            if (stream->writer.Start(stream->target)) {
                stream->writer.Append(before);
                stream->writer.Append(mEventsTail);
                stream->objects = mEventsArray->Count();
                stream->tail = mEventsTail.size();
                mEventsStream = std::move(stream);
            }
        }
    }
    // Each phone's file: its events as they stand, read as its guard would have them.
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (mSendDiffers || !ZEBSyncReadPeers(GetGroup(), peers, true))
        return;
    for (const ZEBSynchroiOSSynchro& peer : peers) {
        CPFileSpec events{};
        if (!ZEBSyncIsPlainName(peer.key) || !ZEBSyncPeerEventsFile(GetGroup(), peer, events, true))
            continue;
        const CPFileSpec temporary = ZEBStackSynchroiOSTempFile::TemporaryFor(events);
        auto stream = std::make_unique<StreamedPeer>();
        stream->key = peer.key.ToUTF8();
        stream->source = PeerSource(events, temporary);
        stream->identity = IdentityOf(stream->source);
        CPFileSpec source{};
        if (!StringToFileSpec(stream->source, source))
            continue;
        ZEBSynchroiOSExchangeFile list(GetGroup(), this);
        CPPlistRef peerRoot;
        const CPPlistRef array = OpenPeerEvents(list, source, peerRoot);
        std::string before;
        if (!CPPlistSplitAtTail(*peerRoot, *array, 0, 1, before, stream->after))
            continue;
        stream->target = StringWithFileSpec(temporary);
        if (!stream->writer.Start(stream->target))
            continue;
        stream->writer.Append(before);
        mPeerStreams.push_back(std::move(stream));
    }
}

void ZEBSynchroiOSSynchronizer::FeedStreams(bool all)
{
    if (!mStreamTried) {
        if (mBatchText.empty() || mBatchText.size() < sStreamMinimum)
            return;
        StartStreams();
    }
    if (mSendDiffers)
        mPeerStreams.clear();   // the phones get other text than events.plist
    if ((!mEventsStream && mPeerStreams.empty()) || mBatchText.size() <= mStreamed ||
        (!all && mBatchText.size() - mStreamed < kStreamStep))
        return;
    // One copy for every file: each file's thread takes its bytes from it.
    const auto more = std::make_shared<const std::string>(std::string_view(mBatchText).substr(mStreamed));
    if (mEventsStream)
        mEventsStream->writer.Append(more);
    for (const auto& peer : mPeerStreams)
        peer->writer.Append(more);
    mStreamed = mBatchText.size();
}

void ZEBSynchroiOSSynchronizer::DropStreams()
{
    mEventsStream.reset();
    mPeerStreams.clear();
    mStreamed = 0;
    mStreamTried = false;
}

bool ZEBSynchroiOSSynchronizer::SendStreamed(const ZEBSynchroiOSSynchro& peer, StreamedPeer& stream,
                                             std::string_view text)
{
    CPFileSpec file{};
    if (!ZEBSyncIsPlainName(peer.key) || !ZEBSyncPeerEventsFile(GetGroup(), peer, file, true))
        return false;
    const std::string source = PeerSource(file, ZEBStackSynchroiOSTempFile::TemporaryFor(file));
    if (source == stream.source && IdentityOf(source) == stream.identity) {
        ZEBStackSynchroiOSTempFile guard(this, file);
        if (StringWithFileSpec(guard.GetTemporaryFile()) == stream.target) {
            if (stream.writer.Commit(stream.target))
                return true;
        }
    }
    // Written as usual, from the file as it now stands.
    stream.writer.Abandon();
    return SendEventsText(peer, text);
}

void ZEBSynchroiOSSynchronizer::RoomForEventText(size_t room)
{
    // Grown by large steps: what it holds is copied less often, and its new memory is set
    // up in large pages. Memory reserved and not yet written costs nothing.
    if (mBatchText.capacity() - mBatchText.size() < room) {
        std::string larger;
        larger.reserve(std::max({mBatchText.capacity() * 4, mBatchText.size() + room, size_t(1) << 16}));
        CPPreferLargePages(larger.data(), larger.capacity());   // before the text is copied in
        larger.append(mBatchText);
        mBatchText.swap(larger);
    }
}

CPPlistRef ZEBSynchroiOSSynchronizer::GetEvents() const
{
    if (!mEventsArray || (mEventsTail.empty() && mBatchText.empty()))
        return mEventsArray;
    // The events kept as text read back, after the objects.
    CPPlistRef all = CPPlistObject::NewArray(mEventsArray->Count());
    for (const CPPlistRef& e : mEventsArray->Elements())
        all->Append(e);
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" +
                                 mEventsTail + mBatchText + "</array>\n</plist>\n";
    if (CPPlistRef read = CPPlistFromXML(document))
        for (const CPPlistRef& e : read->Elements())
            all->Append(e);
    return all;
}

bool ZEBSynchroiOSSynchronizer::AccountScope(ZEBCompte* account, SInt16& accountId, SInt64& distant)
{
    if (!account)
        return false;
    ResID id = 0;
    bool listed = false;
    bool known = false;
    for (const ListedAccount& cached : mListedInBatch)
        if (cached.account == account) {
            id = cached.id;
            listed = cached.listed;
            known = true;
        }
    if (!known) {
        if (!GetCompteID(account, id))
            return false;
        listed = ZEBSyncIsCompteListed(GetGroup(), id);
        if (mEventBatch > 0)
            mListedInBatch.push_back({account, id, listed});
    }
    if (!listed)
        return false;
    accountId = id;
    LocalToDistant(0, "cpte", id, distant);
    return true;
}

void ZEBSynchroiOSSynchronizer::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBUserSynchronizer::ReceiveMessage(broadcaster, kind, code, param);
    if (kind != kZEBCompteMessage || !IsListening() || !IsListeningTo(broadcaster))
        return;
    if (code == kCompteBeginChanges)
        BeginEvents();
    else if (code == kCompteEndChanges && mEventBatch > 0)
        EndEvents();
}

void ZEBSynchroiOSSynchronizer::EndEvents()
{
    if (mEventBatch == 0 || --mEventBatch > 0)
        return;
    mListedInBatch.clear();
    // The streams get the batch's last bytes; events.plist's is kept only while the events
    // before the batch's text are still those it started after.
    FeedStreams(true);
    if (mEventsStream && (!mEventsArray || mEventsArray->Count() != mEventsStream->objects ||
                          mEventsTail.size() != mEventsStream->tail))
        mEventsStream.reset();
    std::unique_ptr<StreamedEvents> eventsStream = std::move(mEventsStream);
    std::vector<std::unique_ptr<StreamedPeer>> peerStreams = std::move(mPeerStreams);
    DropStreams();
    // Their last bytes written and flushed all at once (there are no phones' streams when
    // the phones get other text).
    if (eventsStream) {
        eventsStream->writer.Append(eventsStream->after);
        eventsStream->writer.Finish();
    }
    for (const auto& stream : peerStreams) {
        stream->writer.Append(stream->after);
        stream->writer.Finish();
    }
    // The batch's events end events.plist as they end each phone's file: their text was
    // made once for all.
    std::string text, send;
    text.swap(mBatchText);
    send.swap(mSendText);
    const bool differs = mSendDiffers;
    mSendDiffers = false;
    std::string_view toSend = differs ? std::string_view(send) : std::string_view(text);
    if (mEventsToSave) {
        mEventsToSave = false;
        if (!text.empty() && mEventsArray) {
            KeepObjectsAsText();
            const size_t size = text.size();
            if (mEventsTail.empty()) {
                mEventsHead = mEventsArray->Count();
                mEventsTail.swap(text);
            } else if (text.capacity() - text.size() >= mEventsTail.size()) {
                // The events before put in front of the batch's, in the room its text has:
                // the text is not held twice while the tail grows.
                text.insert(0, mEventsTail);
                mEventsTail.swap(text);
                std::string().swap(text);
            } else {
                mEventsTail += text;
            }
            // The phones get the end of events.plist's text, not a copy of it.
            if (!differs)
                toSend = std::string_view(mEventsTail).substr(mEventsTail.size() - size);
        }
        TraceCall("SaveEventsFile");
        mEventsSaved = eventsStream && eventsStream->writer.Commit(eventsStream->target);
        if (!mEventsSaved)
            mEventsSaved = WriteEventsFile();
        if (!mEventsSaved)
            SafeLog("Impossible d'enregistrer le fichier d'événements !");
    }
    if (toSend.empty())
        return;
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ZEBSyncReadPeers(GetGroup(), peers, true))
        return;
    for (const ZEBSynchroiOSSynchro& peer : peers) {
        StreamedPeer* stream = nullptr;
        const std::string key = peer.key.ToUTF8();
        for (const auto& s : peerStreams)
            if (s->key == key)
                stream = s.get();
        const bool sent = stream ? SendStreamed(peer, *stream, toSend) : SendEventsText(peer, toSend);
        if (!sent)
            SafeLog("Impossible d'envoyer un évènement à ^1 !", peer.name);
    }
}

bool ZEBSynchroiOSSynchronizer::WriteEventsFile()
{
    CPFileSpec file{};
    ZEBSyncEventsFile(GetGroup(), file);
    if (!mEventsFile || !mEventsArray || CPIsEmptyFileSpec(file))
        return false;
    if (mEventsTail.empty())
        return mEventsFile->Save(file);
    KeepObjectsAsText();
    return mEventsFile->SaveWithTail(file, *mEventsArray, 0, mEventsTail, 1);
}

void ZEBSynchroiOSSynchronizer::KeepObjectsAsText()
{
    // Events recorded as objects after the text go after it, as text too.
    if (mEventsTail.empty() || !mEventsArray || mEventsArray->Count() <= mEventsHead)
        return;
    const std::vector<CPPlistRef>& elements = mEventsArray->Elements();
    mEventsTail += CPPlistElementsToXML(
        std::vector<CPPlistRef>(elements.begin() + std::ptrdiff_t(mEventsHead), elements.end()), 1);
    while (mEventsArray->Count() > mEventsHead)
        mEventsArray->RemoveAt(mEventsArray->Count() - 1);
}

bool ZEBSynchroiOSSynchronizer::SaveEventsFile()
{
    TraceCall("SaveEventsFile");
    if (!mEventsArray || !mEventsFile ||
        (mEventsArray->Count() == 0 && mEventsTail.empty() && mBatchText.empty()))
        return false;
    if (mEventBatch > 0) {
        mEventsToSave = true;
        return true;
    }
    if (!WriteEventsFile()) {
        SafeLog("Impossible d'enregistrer le fichier d'événements !");
        return false;
    }
    return true;
}

bool ZEBSynchroiOSSynchronizer::DispatchEvent(const CPPlistRef& event)
{
    TraceCall("DispatchEvent");
    if (mEventBatch > 0) {
        // Sent with the batch's events, after those already kept.
        if (!event)
            return false;
        if (!mSendDiffers) {
            mSendDiffers = true;
            mSendText = mBatchText;
        }
        mSendText += CPPlistElementsToXML({event}, 1);
        return true;
    }
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ZEBSyncReadPeers(GetGroup(), peers, true))
        return false;
    bool all = true;
    for (const ZEBSynchroiOSSynchro& peer : peers) {
        if (!SendEvent(event, peer)) {
            SafeLog("Impossible d'envoyer un évènement à ^1 !", peer.name);
            all = false;
        }
    }
    return all;
}

bool ZEBSynchroiOSSynchronizer::SendEvent(const CPPlistRef& event, const ZEBSynchroiOSSynchro& peer)
{
    TraceCall("SendEvent");
    return event && SendEvents({event}, peer);
}

bool ZEBSynchroiOSSynchronizer::SendEvents(const std::vector<CPPlistRef>& events, const ZEBSynchroiOSSynchro& peer,
                                           std::string_view text)
{
    if (!text.empty())
        return SendEventsText(peer, text);
    return WritePeerEvents(*this, peer,
                           [&](ZEBSynchroiOSExchangeFile& list, const CPPlistRef&, const CPPlistRef& array,
                               const CPFileSpec& temporary) {
                               for (const CPPlistRef& event : events)
                                   array->Append(event);
                               return list.Save(temporary);
                           });
}

bool ZEBSynchroiOSSynchronizer::SendEventsText(const ZEBSynchroiOSSynchro& peer, std::string_view text)
{
    return WritePeerEvents(*this, peer,
                           [&](ZEBSynchroiOSExchangeFile& list, const CPPlistRef& root, const CPPlistRef& array,
                               const CPFileSpec& temporary) {
                               if (list.Root() != root)
                                   return false;
                               return list.SaveWithTail(temporary, *array, 0, text, 1);
                           });
}

void ZEBSynchroiOSSynchronizer::CompteSoldesChanged(ZEBCompte* account, SInt64 distantAccount, const CPPlistRef& event)
{
    TraceCall("CompteSoldesChanged");
    const MontantSet balances = account->GetBalances();
    auto small = [](double v) { return std::fabs(v) < 1e-4 ? 0.0 : v; };
    Put(event, "cpte", distantAccount);
    event->Set("solF", CPPlistObject::NewReal(small(balances.prevu)));
    event->Set("solR", CPPlistObject::NewReal(small(balances.engage)));
    event->Set("solE", CPPlistObject::NewReal(small(balances.pointe)));
}

void ZEBSynchroiOSSynchronizer::SoldesText(CPPlistXMLDict& event, ZEBCompte* account, SInt64 distantAccount)
{
    TraceCall("CompteSoldesChanged");
    const MontantSet balances = account->GetBalances();
    auto small = [](double v) { return std::fabs(v) < 1e-4 ? 0.0 : v; };
    event.Integer("cpte", distantAccount);
    event.Real("solF", small(balances.prevu));
    event.Real("solR", small(balances.engage));
    event.Real("solE", small(balances.pointe));
}

void ZEBSynchroiOSSynchronizer::TicketDeleted(const ZEBSynchroiOSSynchro& peer, SInt32 ticketId)
{
    TraceCall("TicketDeleted");
    CPPlistRef event = CPPlistObject::NewDictionary();
    Put(event, "from", 1);
    event->Set("action", CPPlistObject::NewString("delete"));
    event->Set("object", CPPlistObject::NewString("ticket"));
    Put(event, "id", ticketId);
    if (!SendEvent(event, peer))
        SafeLog("Impossible d'envoyer un évènement à ^1 !", peer.name);
}

// --- The group's records ------------------------------------------------------------------------

#define ZEB_GROUP_EVENTS(Kind, Object, Record, Writer)                                                      \
    void ZEBSynchroiOSSynchronizer::User##Kind##Added(CPResourceSet* set, ResID id)                       \
    {                                                                                                   \
        TraceCall("User" #Kind "Added");                                                                \
        if (!set || !set->Exists(id))                                                                   \
            return;                                                                                     \
        CPPlistRef event = NewEvent("add", Object);                                                     \
        if (!event)                                                                                     \
            return;                                                                                     \
        Record r;                                                                                       \
        set->Read(id, &r, sizeof r);                                                                    \
        const std::string name = RecordName(set, id);                                                   \
        mEventsFile->Writer(NewData(event), id, reinterpret_cast<ConstStr255Param>(name.data()), &r,   \
                            nullptr, nullptr);                                                          \
        Finish(event, [&] { ZEBUserSynchronizer::User##Kind##Added(set, id); }); \
    }                                                                                                   \
    void ZEBSynchroiOSSynchronizer::User##Kind##Modified(CPResourceSet* set, ResID id, const void* before, \
                                                       const void* after)                               \
    {                                                                                                   \
        TraceCall("User" #Kind "Modified");                                                             \
        if (!set || !set->Exists(id))                                                                   \
            return;                                                                                     \
        CPPlistRef event = NewEvent("modify", Object);                                                  \
        if (!event)                                                                                     \
            return;                                                                                     \
        Record r;                                                                                       \
        set->Read(id, &r, sizeof r);                                                                    \
        SInt64 distant = id;                                                                            \
        LocalToDistant(0, Object, id, distant);                                                         \
        const std::string name = RecordName(set, id);                                                   \
        mEventsFile->Writer(NewData(event), distant, reinterpret_cast<ConstStr255Param>(name.data()), &r, \
                            nullptr, static_cast<const Record*>(before));                               \
        Finish(event, [&] { ZEBUserSynchronizer::User##Kind##Modified(set, id, before, after); }); \
    }                                                                                                   \
    void ZEBSynchroiOSSynchronizer::User##Kind##Renamed(CPResourceSet* set, ResID id)                     \
    {                                                                                                   \
        TraceCall("User" #Kind "Renamed");                                                              \
        if (!set || !set->Exists(id))                                                                   \
            return;                                                                                     \
        CPPlistRef event = NewEvent("rename", Object);                                                  \
        if (!event)                                                                                     \
            return;                                                                                     \
        SInt64 distant = id;                                                                            \
        LocalToDistant(0, Object, id, distant);                                                         \
        const std::string name = RecordName(set, id);                                                   \
        mEventsFile->Writer(NewData(event), distant, reinterpret_cast<ConstStr255Param>(name.data()), nullptr, \
                            nullptr, nullptr);                                                          \
        Finish(event, [&] { ZEBUserSynchronizer::User##Kind##Renamed(set, id); }); \
    }                                                                                                   \
    void ZEBSynchroiOSSynchronizer::User##Kind##Deleted(CPResourceSet* set, ResID id)                     \
    {                                                                                                   \
        TraceCall("User" #Kind "Deleted");                                                              \
        if (!set || !set->Exists(id))                                                                   \
            return;                                                                                     \
        CPPlistRef event = NewEvent("delete", Object);                                                  \
        if (!event)                                                                                     \
            return;                                                                                     \
        SInt64 distant = id;                                                                            \
        const bool mapped = LocalToDistant(0, Object, id, distant);                                     \
        Put(NewData(event), "id", distant);                                                             \
        if (mapped && !IsDispatchSuspended())   /* a phone's deletion keeps its pair */                 \
            RemoveIDs(0, Object, distant, id);                                                          \
        Finish(event, [&] { ZEBUserSynchronizer::User##Kind##Deleted(set, id); }); \
    }
ZEB_GROUP_EVENTS(Devise, "devi", Devise, WriteDevise)
ZEB_GROUP_EVENTS(Categorie, "cate", Categorie, WriteCategorie)
ZEB_GROUP_EVENTS(Affectation, "affe", Affectation, WriteAffectation)
#undef ZEB_GROUP_EVENTS

void ZEBSynchroiOSSynchronizer::UserColorModified(CPResourceSet* set, ResID id, const void* before, const void* after)
{
    TraceCall("UserColorModified");
    CPRGBColor color{};
    Str255 name = {};
    if (id < 0 || id > 31 || !GetGroup() || !GetGroup()->GetColor(id, color, name))
        return;
    CPPlistRef event = NewEvent("modify", "colo");
    if (!event)
        return;
    SInt64 distant = id;
    LocalToDistant(0, "colo", id, distant);
    mEventsFile->WriteColor(NewData(event), distant, name, &color, nullptr, static_cast<const CPRGBColor*>(before));
    Finish(event, [&] { ZEBUserSynchronizer::UserColorModified(set, id, before, after); });
}

void ZEBSynchroiOSSynchronizer::UserColorRenamed(CPResourceSet* set, ResID id)
{
    TraceCall("UserColorRenamed");
    CPRGBColor color{};
    Str255 name = {};
    if (id < 0 || id > 31 || !GetGroup() || !GetGroup()->GetColor(id, color, name))
        return;
    CPPlistRef event = NewEvent("rename", "colo");
    if (!event)
        return;
    SInt64 distant = id;
    LocalToDistant(0, "colo", id, distant);
    mEventsFile->WriteColor(NewData(event), distant, name, nullptr, nullptr, nullptr);
    Finish(event, [&] { ZEBUserSynchronizer::UserColorRenamed(set, id); });
}

void ZEBSynchroiOSSynchronizer::UserColorDeleted(CPResourceSet* set, ResID id)
{
    TraceCall("UserColorDeleted");
    if (id < 0 || id > 31)
        return;
    CPPlistRef event = NewEvent("delete", "colo");
    if (!event)
        return;
    SInt64 distant = id;
    if (LocalToDistant(0, "colo", id, distant) && !IsDispatchSuspended())   // a phone's deletion keeps its pair
        RemoveIDs(0, "colo", distant, id);
    Put(NewData(event), "id", distant);
    Finish(event, [&] { ZEBUserSynchronizer::UserColorDeleted(set, id); });
}

// --- The accounts --------------------------------------------------------------------------------

void ZEBSynchroiOSSynchronizer::AccountInfoChanged(ZEBCompte* account, const char* name,
                                                   void (ZEBSynchroiOSExchangeFile::*write)(const CPPlistRef&, ZEBCompte&),
                                                   const std::function<void()>& base)
{
    TraceCall(name);
    SInt16 accountId = 0;
    SInt64 distant = 0;
    if (!AccountScope(account, accountId, distant))
        return;
    CPPlistRef event = NewEvent("modify", "cpte");
    if (!event)
        return;
    Put(event, "cpte", distant);
    ((*mEventsFile).*write)(NewData(event), *account);
    Finish(event, base);
}

void ZEBSynchroiOSSynchronizer::CompteTypeChanged(ZEBCompte* account)
{
    AccountInfoChanged(account, "CompteTypeChanged", &ZEBSynchroiOSExchangeFile::WriteCompteType,
                       [&] { ZEBUserSynchronizer::CompteTypeChanged(account); });
}

void ZEBSynchroiOSSynchronizer::CompteBanqueInfosChanged(ZEBCompte* account)
{
    AccountInfoChanged(account, "CompteBanqueInfosChanged", &ZEBSynchroiOSExchangeFile::WriteCompteBanque,
                       [&] { ZEBUserSynchronizer::CompteBanqueInfosChanged(account); });
}

#define ZEB_ACCOUNT_SET_EVENTS(Kind, Object, Record, WRITE)                                                 \
    void ZEBSynchroiOSSynchronizer::Compte##Kind##Added(ZEBCompte* account, CPResourceSet* set, ResID id)   \
    {                                                                                                       \
        TraceCall("Compte" #Kind "Added");                                                                  \
        SInt16 accountId = 0;                                                                               \
        SInt64 distantAccount = 0;                                                                          \
        if (!set || !set->Exists(id) || !AccountScope(account, accountId, distantAccount))                  \
            return;                                                                                         \
        CPPlistRef event = NewEvent("add", Object);                                                         \
        if (!event)                                                                                         \
            return;                                                                                         \
        Record r;                                                                                           \
        set->Read(id, &r, sizeof r);                                                                        \
        const std::string name = RecordName(set, id);                                                       \
        const SInt64 recordId = id;                                                                         \
        const Record* record = &r;                                                                          \
        CPPlistRef data = NewData(event);                                                                   \
        WRITE;                                                                                              \
        Finish(event, [&] { ZEBUserSynchronizer::Compte##Kind##Added(account, set, id); }); \
    }                                                                                                       \
    void ZEBSynchroiOSSynchronizer::Compte##Kind##Modified(ZEBCompte* account, CPResourceSet* set, ResID id, \
                                                         const void* before, const void* after)             \
    {                                                                                                       \
        TraceCall("Compte" #Kind "Modified");                                                               \
        SInt16 accountId = 0;                                                                               \
        SInt64 distantAccount = 0;                                                                          \
        if (!set || !set->Exists(id) || !AccountScope(account, accountId, distantAccount))                  \
            return;                                                                                         \
        CPPlistRef event = NewEvent("modify", Object);                                                      \
        if (!event)                                                                                         \
            return;                                                                                         \
        Record r;                                                                                           \
        set->Read(id, &r, sizeof r);                                                                        \
        const std::string name = RecordName(set, id);                                                       \
        SInt64 recordId = id;                                                                               \
        LocalToDistant(accountId, Object, id, recordId);                                                    \
        const Record* record = &r;                                                                          \
        CPPlistRef data = NewData(event);                                                                   \
        WRITE;                                                                                              \
        Finish(event, [&] { ZEBUserSynchronizer::Compte##Kind##Modified(account, set, id, before, after); }); \
    }                                                                                                       \
    void ZEBSynchroiOSSynchronizer::Compte##Kind##Renamed(ZEBCompte* account, CPResourceSet* set, ResID id) \
    {                                                                                                       \
        TraceCall("Compte" #Kind "Renamed");                                                                \
        SInt16 accountId = 0;                                                                               \
        SInt64 distantAccount = 0;                                                                          \
        if (!set || !set->Exists(id) || !AccountScope(account, accountId, distantAccount))                  \
            return;                                                                                         \
        CPPlistRef event = NewEvent("rename", Object);                                                      \
        if (!event)                                                                                         \
            return;                                                                                         \
        const std::string name = RecordName(set, id);                                                       \
        SInt64 recordId = id;                                                                               \
        LocalToDistant(accountId, Object, id, recordId);                                                    \
        const Record* record = nullptr;                                                                     \
        CPPlistRef data = NewData(event);                                                                   \
        WRITE;                                                                                              \
        Finish(event, [&] { ZEBUserSynchronizer::Compte##Kind##Renamed(account, set, id); }); \
    }                                                                                                       \
    void ZEBSynchroiOSSynchronizer::Compte##Kind##Deleted(ZEBCompte* account, CPResourceSet* set, ResID id) \
    {                                                                                                       \
        TraceCall("Compte" #Kind "Deleted");                                                                \
        SInt16 accountId = 0;                                                                               \
        SInt64 distantAccount = 0;                                                                          \
        if (!set || !set->Exists(id) || !AccountScope(account, accountId, distantAccount))                  \
            return;                                                                                         \
        CPPlistRef event = NewEvent("delete", Object);                                                      \
        if (!event)                                                                                         \
            return;                                                                                         \
        SInt64 recordId = id;                                                                               \
        if (LocalToDistant(accountId, Object, id, recordId) && !IsDispatchSuspended())                      \
            RemoveIDs(accountId, Object, recordId, id);                                                     \
        CPPlistRef data = NewData(event);                                                                   \
        Put(data, "id", recordId);                                                                          \
        Put(data, "cpte", distantAccount);                                                                  \
        Finish(event, [&] { ZEBUserSynchronizer::Compte##Kind##Deleted(account, set, id); }); \
    }
ZEB_ACCOUNT_SET_EVENTS(Mode, "mode", Mode,
                       mEventsFile->WriteMode(data, distantAccount, true, *account, recordId,
                                              reinterpret_cast<ConstStr255Param>(name.data()), record, nullptr,
                                              nullptr))
ZEB_ACCOUNT_SET_EVENTS(OperationAutomatique, "auto", OperationAuto,
                       mEventsFile->WriteOpAuto(data, accountId, distantAccount, true, *account, recordId,
                                                reinterpret_cast<ConstStr255Param>(name.data()), record, nullptr,
                                                nullptr))
#undef ZEB_ACCOUNT_SET_EVENTS

void ZEBSynchroiOSSynchronizer::CompteChequierModified(ZEBCompte* account, CPResourceSet* set, ResID id,
                                                       const void* before, const void* after)
{
    TraceCall("CompteChequierModified");
    SInt16 accountId = 0;
    SInt64 distantAccount = 0;
    if (!set || !set->Exists(id) || !AccountScope(account, accountId, distantAccount))
        return;
    if (before) {
        Chequier now;
        set->Read(id, &now, sizeof now);
        const auto* old = static_cast<const Chequier*>(before);
        if (old->first == now.first && old->next == now.next)
            return;
    }
    CPResourceSet* modes = account->GetModes();
    for (SInt16 i = 1; modes && i <= modes->Count(); ++i) {
        const ResID modeId = modes->IdAt(i);
        Mode m;
        modes->Read(modeId, &m, sizeof m);
        if (!m.askForChequier && m.chequierID == id)
            CompteModeModified(account, modes, modeId, nullptr, nullptr);
    }
    ZEBUserSynchronizer::CompteChequierModified(account, set, id, before, after);
}

void ZEBSynchroiOSSynchronizer::CompteOperationAdded(ZEBCompte* account, UInt32 id, const Operation& operation)
{
    TraceCall("CompteOperationAdded");
    SInt16 accountId = 0;
    SInt64 distantAccount = 0;
    if (!AccountScope(account, accountId, distantAccount))
        return;
    if (mEventBatch > 0 && mEventsArray && mEventsFile) {
        // Written straight as the event's text: the same bytes as its dictionary.
        RoomForEventText();
        const size_t at = mBatchText.size();
        mBatchText.append("\t\t");
        CPPlistXMLDict event(mBatchText, 2);
        event.Integer("from", 1);
        event.String("action", "add");
        event.String("object", "oper");
        SoldesText(event, account, distantAccount);
        CPPlistXMLDict data = event.Dictionary("data");
        mEventsFile->WriteOperation(data, accountId, *account, operation.header.dataID, operation, nullptr);
        data.End();
        event.End();
        mBatchText += '\n';
        // Passed by reference: std::function holds it without allocating.
        const auto base = [&] { ZEBUserSynchronizer::CompteOperationAdded(account, id, operation); };
        FinishText(at, std::cref(base));
        return;
    }
    CPPlistRef event = NewEvent("add", "oper");
    if (!event)
        return;
    CompteSoldesChanged(account, distantAccount, event);
    mEventsFile->WriteOperation(NewData(event), accountId, *account, operation.header.dataID, operation, nullptr);
    Finish(event, [&] { ZEBUserSynchronizer::CompteOperationAdded(account, id, operation); });
}

void ZEBSynchroiOSSynchronizer::CompteOperationModified(ZEBCompte* account, UInt32 id, const Operation& before,
                                                        const Operation& after)
{
    TraceCall("CompteOperationModified");
    SInt16 accountId = 0;
    SInt64 distantAccount = 0;
    if (!AccountScope(account, accountId, distantAccount))
        return;
    if (mEventBatch > 0 && mEventsArray && mEventsFile) {
        // As an added one: straight as text.
        RoomForEventText();
        const size_t at = mBatchText.size();
        mBatchText.append("\t\t");
        CPPlistXMLDict event(mBatchText, 2);
        event.Integer("from", 1);
        event.String("action", "modify");
        event.String("object", "oper");
        SoldesText(event, account, distantAccount);
        SInt64 distant = after.header.dataID;
        LocalToDistant(accountId, "oper", after.header.dataID, distant);
        CPPlistXMLDict data = event.Dictionary("data");
        mEventsFile->WriteOperation(data, accountId, *account, distant, after, &before);
        data.End();
        event.End();
        mBatchText += '\n';
        const auto base = [&] { ZEBUserSynchronizer::CompteOperationModified(account, id, before, after); };
        FinishText(at, std::cref(base));
        return;
    }
    CPPlistRef event = NewEvent("modify", "oper");
    if (!event)
        return;
    CompteSoldesChanged(account, distantAccount, event);
    SInt64 distant = after.header.dataID;
    LocalToDistant(accountId, "oper", after.header.dataID, distant);
    mEventsFile->WriteOperation(NewData(event), accountId, *account, distant, after, &before);
    Finish(event, [&] { ZEBUserSynchronizer::CompteOperationModified(account, id, before, after); });
}

void ZEBSynchroiOSSynchronizer::CompteOperationDeleted(ZEBCompte* account, UInt32 id, const Operation& operation)
{
    TraceCall("CompteOperationDeleted");
    SInt16 accountId = 0;
    SInt64 distantAccount = 0;
    if (!AccountScope(account, accountId, distantAccount))
        return;
    CPPlistRef event = NewEvent("delete", "oper");
    if (!event)
        return;
    CompteSoldesChanged(account, distantAccount, event);
    SInt64 distant = operation.header.dataID;
    if (LocalToDistant(accountId, "oper", operation.header.dataID, distant) && !IsDispatchSuspended())
        RemoveIDs(accountId, "oper", distant, operation.header.dataID);   // a phone's deletion keeps its pair
    Put(NewData(event), "id", distant);
    Finish(event, [&] { ZEBUserSynchronizer::CompteOperationDeleted(account, id, operation); });
}

void ZEBSynchroiOSSynchronizer::RecordRemovedAgain(ZEBCompte* account, const char* object, SInt64 distant)
{
    TraceCall("RecordRemovedAgain");
    SInt16 accountId = 0;
    SInt64 distantAccount = 0;
    if (account && !AccountScope(account, accountId, distantAccount))
        return;
    CPPlistRef event = NewEvent("delete", object);
    if (!event)
        return;
    CPPlistRef data = NewData(event);
    Put(data, "id", distant);
    if (account)
        Put(data, "cpte", distantAccount);
    Finish(event, [] {});
}

#define ZEB_SOUS_OPERATION_FRAME(action)                                            \
    SInt16 accountId = 0;                                                           \
    SInt64 distantAccount = 0;                                                      \
    if (!AccountScope(account, accountId, distantAccount))                          \
        return;                                                                     \
    CPPlistRef event = NewEvent(action, "ssop");                                    \
    if (!event)                                                                     \
        return;                                                                     \
    SInt64 distantOperation = operation.header.dataID;                              \
    LocalToDistant(accountId, "oper", operation.header.dataID, distantOperation);   \
    Put(event, "cpte", distantAccount);                                             \
    Put(event, "oper", distantOperation);

void ZEBSynchroiOSSynchronizer::CompteSousOperationAdded(ZEBCompte* account, UInt32 operationId,
                                                         const Operation& operation, UInt32 id,
                                                         const SousOperation& sousOperation)
{
    TraceCall("CompteSousOperationAdded");
    ZEB_SOUS_OPERATION_FRAME("add")
    mEventsFile->WriteSousOperation(NewData(event), accountId, *account, sousOperation.header.dataID, sousOperation,
                                    nullptr);
    Finish(event, [&] { ZEBUserSynchronizer::CompteSousOperationAdded(account, operationId, operation, id, sousOperation); });
}

void ZEBSynchroiOSSynchronizer::CompteSousOperationModified(ZEBCompte* account, UInt32 operationId,
                                                            const Operation& operation, UInt32 id,
                                                            const SousOperation& before, const SousOperation& after)
{
    TraceCall("CompteSousOperationModified");
    ZEB_SOUS_OPERATION_FRAME("modify")
    SInt64 key = 0, distant = after.header.dataID;
    if (SousOperationKey(operation.header.dataID, after.header.dataID, key) &&
        !LocalToDistant(accountId, "ssop", key, distant))
        distant = after.header.dataID;
    mEventsFile->WriteSousOperation(NewData(event), accountId, *account, distant, after, &before);
    Finish(event, [&] { ZEBUserSynchronizer::CompteSousOperationModified(account, operationId, operation, id, before, after); });
}

void ZEBSynchroiOSSynchronizer::CompteSousOperationDeleted(ZEBCompte* account, UInt32 operationId,
                                                           const Operation& operation, UInt32 id,
                                                           const SousOperation& sousOperation)
{
    TraceCall("CompteSousOperationDeleted");
    ZEB_SOUS_OPERATION_FRAME("delete")
    SInt64 key = 0, distant = sousOperation.header.dataID;
    if (SousOperationKey(operation.header.dataID, sousOperation.header.dataID, key)) {
        if (LocalToDistant(accountId, "ssop", key, distant)) {
            if (!IsDispatchSuspended())   // a phone's deletion keeps its pair
                RemoveIDs(accountId, "ssop", distant, key);
        } else
            distant = sousOperation.header.dataID;
    }
    Put(NewData(event), "id", distant);
    Finish(event, [&] { ZEBUserSynchronizer::CompteSousOperationDeleted(account, operationId, operation, id, sousOperation); });
}
#undef ZEB_SOUS_OPERATION_FRAME

// --- Reading the phones' events -----------------------------------------------------------------

void ZEBSynchroiOSSynchronizer::Synchronize(bool inbound, bool outbound)
{
    try {
        ZEBUserSynchroiOSPrefs prefs;
        if (!GetGroup())
            return;
        GetGroup()->GetSynchroiOSPrefs(prefs);
        if (!prefs.on)
            return;
        if (inbound) {
            Trace(P8("Synchronisation en entrée."));
            ReadEvents();
        }
        if (outbound) {
            Trace(P8("Synchronisation en sortie."));
            mGroupInfoFailed = !ZEBSyncWriteGroupInfo(GetGroup(), this);
            if (mGroupInfoFailed)
                SafeLog("Impossible de créer le fichier d'informations du groupe !");
        }
    } catch (...) {
        // A change of the group never fails because of the synchronisation.
    }
}

void ZEBSynchroiOSSynchronizer::ReadEvents()
{
    CPDialDialog progress(P8("Synchronisation avec ZEB Money..."), 2, 0);
    TraceCall("ReadEvents()");
    std::vector<CPFileSpec> files;
    if (!ZEBSyncListDesktopEvents(GetGroup(), files) || files.empty()) {
        // A journal whose file is gone (a kill after its deletion): what it kept is taken.
        const std::string journal = JournalPath();
        struct stat info;
        if (!journal.empty() && ::lstat(journal.c_str(), &info) == 0) {
            std::vector<size_t> done;
            bool all = false;
            RecoverJournal(CPFileSpec{}, done, all);
        }
        return;
    }
    const size_t n = files.size();
    mFullAccounts.clear();
    mSetAside.clear();
    mRefusedByDisk = 0;
    mRefusedCode = 0;
    mEventsWait = false;
    for (size_t i = 0; i < n; ++i) {
        progress.SetProgress(int(100 * (i + 1) / n));
        const std::string name = NameOf(files[i]);
        SafeLog("Traitement du fichier ^1 !", P8(name));
        if (IsEventsFileName(name) && !ReadEvents(files[i]) && !mEventsKept && !mFileSetAside)
            break;   // the later files wait for the next synchronisation
    }
    TellFullAccounts();
    TellDiskFull();
    TellSetAside();
}

void ZEBSynchroiOSSynchronizer::SetAside(const CPFileSpec& file)
{
    mFileSetAside = true;
    const std::string path = StringWithFileSpec(file);
    const size_t slash = path.rfind('/');
    SetAsideFile aside{path.substr(slash + 1), path.substr(0, slash), {}};
    for (int n = 1; n <= 99 && aside.kept.empty(); ++n) {
        const std::string name = aside.name + kSetAsideSuffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        const std::string to = aside.folder + "/" + name;
        int renamed = CPRenamePathNoReplace(path, to);
        if (renamed != 0 && errno == EINVAL) {   // a file system without it
            struct stat info;
            errno = ::lstat(to.c_str(), &info) == 0 ? EEXIST : 0;
            renamed = errno == 0 ? CPRenamePath(path, to) : -1;
        }
        if (renamed == 0) {
            aside.kept = name;
            CPSyncFolder(aside.folder);
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (!aside.kept.empty())
        SafeLog("Le fichier ^1 est illisible, il est mis de côté sous le nom ^2.", ZEBSyncShownText(aside.name),
                ZEBSyncShownText(aside.kept));
    else
        SafeLog("Le fichier ^1 est illisible et n'a pas pu être mis de côté !", ZEBSyncShownText(aside.name));
    mSetAside.push_back(std::move(aside));
}

void ZEBSynchroiOSSynchronizer::TellSetAside()
{
    std::vector<SetAsideFile> files;
    files.swap(mSetAside);
    for (const SetAsideFile& file : files) {
        // The folder's path, or where it is in the group's folder when the message does not
        // hold it.
        const std::vector<std::string> folders = {ZEBSyncShownPath(file.folder), "Synchros/Desktop/Events"};
        PString message;
        for (const std::string& folder : folders) {
            const std::string text =
                file.kept.empty()
                    ? "Le fichier « " + file.name + " » reçu du téléphone est illisible et n'a pas pu être mis de côté "
                      "dans le dossier « " + folder + " »."
                    : "Le fichier « " + file.name + " » reçu du téléphone est illisible. Il est mis de côté sous le "
                      "nom « " + file.kept + " » dans le dossier « " + folder + " ».";
            if (ZEBSyncShownText(text, message))
                break;   // whole
        }
        try {
            CPAlert(message);
        } catch (...) {
            // The log says it too.
        }
    }
}

void ZEBSynchroiOSSynchronizer::TellDiskFull()
{
    const size_t refused = mRefusedByDisk;
    const OSErr code = mRefusedCode != 0 ? mRefusedCode : OSErr(dskFulErr);
    mRefusedByDisk = 0;
    mRefusedCode = 0;
    if (refused == 0)
        return;
    // The disk's sentence ("Le disque est plein !"), or the system's for another refusal.
    PString message = CPStatusText(code);
    message += PString(" ");
    message += P8(refused == 1 ? "Un changement reçu du téléphone n'a pas pu être enregistré. Il reste dans le dossier "
                                 "de synchronisation."
                               : "^1 changements reçus du téléphone n'ont pas pu être enregistrés. Ils restent dans le "
                                 "dossier de synchronisation.");
    message = ZEBSyncFillPlaceholders(message, '1', PString(std::to_string(refused).c_str()), '2', PString());
    SafeLog("Des changements reçus du téléphone restent dans le dossier de synchronisation : ^1", message);
    try {
        CPAlert(message);
    } catch (...) {
        // The log says it too.
    }
}

void ZEBSynchroiOSSynchronizer::KeepForLater(SInt64 distantAccount, SInt64 distantOperation, ZEBCompte* account)
{
    mKeepEvent = true;
    for (FullAccount& full : mFullAccounts)
        if (full.distant == distantAccount) {
            ++full.kept;
            full.operations.insert(distantOperation);
            return;
        }
    Str255 name = {};
    if (account)
        account->GetName(name);
    mFullAccounts.push_back({distantAccount, ZEBDocumentDisplayName(name), 1, {distantOperation}});
}

bool ZEBSynchroiOSSynchronizer::KeptForLater(const CPPlistRef& event)
{
    if (mFullAccounts.empty())
        return false;
    // The operations the event is on: an operation's own, a sub-operation's, a place's.
    PString object;
    CPPlistRef data = event->Get("data");
    if (!ZEBSyncGetText(event, "object", object) || !data || data->Kind() != CPPlistKind::Dictionary)
        return false;
    const std::string code = object.ToUTF8();
    std::vector<std::pair<SInt64, SInt64>> named;   // account, operation
    SInt64 compte = 0, operation = 0;
    const bool hasCompte = ZEBSyncGetInteger(event, "cpte", INT64_MIN, INT64_MAX, compte);
    if (hasCompte && SameCode(code, "oper") && ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, operation))
        named.emplace_back(compte, operation);
    else if (hasCompte && SameCode(code, "ssop") && ZEBSyncGetInteger(event, "oper", INT64_MIN, INT64_MAX, operation))
        named.emplace_back(compte, operation);
    else if (SameCode(code, "geoloc"))
        if (CPPlistRef operations = data->Get("operations"); operations && operations->Kind() == CPPlistKind::Array)
            for (const CPPlistRef& entry : operations->Elements())
                if (ZEBSyncGetInteger(entry, "compte", INT64_MIN, INT64_MAX, compte) &&
                    ZEBSyncGetInteger(entry, "operation", INT64_MIN, INT64_MAX, operation))
                    named.emplace_back(compte, operation);
    for (FullAccount& full : mFullAccounts)
        for (const auto& [account, id] : named)
            if (account == full.distant && full.operations.count(id) != 0) {
                ++full.kept;
                return true;
            }
    return false;
}

void ZEBSynchroiOSSynchronizer::TellFullAccounts()
{
    std::vector<FullAccount> full;
    full.swap(mFullAccounts);
    for (const FullAccount& account : full) {
        PString message = P8(account.kept == 1
                                 ? "Le compte « ^1 » a atteint le nombre maximal d'opérations : un changement reçu du "
                                   "téléphone n'a pas pu y être enregistré. Il reste dans le dossier de synchronisation."
                                 : "Le compte « ^1 » a atteint le nombre maximal d'opérations : ^2 changements reçus du "
                                   "téléphone n'ont pas pu y être enregistrés. Ils restent dans le dossier de "
                                   "synchronisation.");
        message = ZEBSyncFillPlaceholders(message, '1', account.name, '2', PString(std::to_string(account.kept).c_str()));
        try {
            CPAlert(message);
        } catch (...) {
            // The log says it too.
        }
    }
}

bool ZEBSynchroiOSSynchronizer::ReadEvents(const CPFileSpec& file)
{
    TraceCall("ReadEvents(CPFileSpec &theFileSpec)");
    mEventsKept = false;
    mFileSetAside = false;
    ZEBSynchroiOSExchangeFile list(GetGroup(), this);
    const std::string path = StringWithFileSpec(file);
    // The usual form is read one event at a time from its bytes; any other, whole.
    std::string bytes;
    std::vector<size_t> places;
    if (ZEBSyncIsRealFile(file) && CPPlistReadFileBytes(path, bytes) &&
        CPPlistFindArrayElements(bytes, "events", places)) {
        std::vector<size_t> recovered;
        bool all = false;
        if (RecoverJournal(file, recovered, all) && OpenJournal(file, !recovered.empty() || all || !mIntents.empty()))
            return ReadEventsAt(list, file, bytes, places, recovered, all);
    }
    bytes.clear();
    bytes.shrink_to_fit();
    CPPlistRef root = ZEBSyncOpenRoot(list, file);
    CPPlistRef events = root ? root->Get("events") : nullptr;
    if (!events || events->Kind() != CPPlistKind::Array) {
        if (ZEBSyncIsRealFile(file))
            SetAside(file);
        return false;
    }
    if (ReadEvents(list, file, events)) {
        if (!CPDeleteFile(file))
            SafeLog("Impossible de supprimer ^1.", P8(path));
        CloseJournal(true);
        return true;
    }
    const bool saved = list.Save(file);
    if (!saved)
        SafeLog("Impossible d'enregistrer ^1.", P8(path));
    else
        CloseJournal(true);
    if (saved && !mEventsKept)
        SetAside(file);   // an event that is no dictionary: those before it are done
    return false;
}

bool ZEBSynchroiOSSynchronizer::ReadEventsAt(ZEBSynchroiOSExchangeFile& list, const CPFileSpec& file,
                                             const std::string& bytes, const std::vector<size_t>& places,
                                             const std::vector<size_t>& recovered, bool all)
{
    TraceCall("ReadEvents(ZEBSynchroiOSExchangeFile &thePropertyList, CPFileSpec &theFileSpec, "
              "CPPropertyListArray theEvents)");
    const std::string path = StringWithFileSpec(file);
    std::vector<bool> done(places.size(), all);
    for (size_t index : recovered)
        if (index < done.size())
            done[index] = true;
    StartJournaledRead();
    // Room at once for the text of the events the read makes (about twice the file's),
    // so that it is not copied, and left behind, as it grows, and for the events kept
    // before it, which its end puts in front of it.
    if (mEventBatch > 0)
        RoomForEventText(mEventsTail.size() + bytes.size() / 2 * 5);
    bool whole = true;
    for (size_t i = 0; i < places.size(); ++i) {
        CPPlistRef event = CPPlistElementAt(bytes, places[i]);
        if (!event || event->Kind() != CPPlistKind::Dictionary) {
            whole = false;
            break;
        }
        bool marked = false;
        if (done[i] || (ZEBSyncGetBool(event, "done", marked) && marked)) {
            done[i] = true;
            continue;
        }
        if (KeptForLater(event) || HandleKept(list, event)) {
            mEventsKept = true;
            continue;
        }
        done[i] = true;
        JournalEvent(i);
    }
    FlushJournal();
    const bool committed = EndJournaledRead();
    if (whole && !mEventsKept) {
        // Every event handled: the journal says so until the file is gone.
        if (committed)
            JournalAllDone();
        if (!CPDeleteFile(file))
            SafeLog("Impossible de supprimer ^1.", P8(path));
        CloseJournal(committed);
        return true;
    }
    // The file stays with its done marks: read whole once, marked, saved.
    CPPlistRef root = ZEBSyncOpenRoot(list, file);
    CPPlistRef events = root ? root->Get("events") : nullptr;
    bool saved = false;
    if (events && events->Kind() == CPPlistKind::Array) {
        for (size_t i = 0; i < events->Count() && i < done.size(); ++i) {
            CPPlistRef event = events->At(i);
            if (done[i] && event && event->Kind() == CPPlistKind::Dictionary)
                event->Set("done", CPPlistObject::NewBoolean(true));
        }
        saved = list.Save(file);
    }
    if (!saved)
        SafeLog("Impossible d'enregistrer ^1.", P8(path));
    CloseJournal(committed && saved);
    if (saved && !whole && !mEventsKept)
        SetAside(file);   // an event that is no dictionary: those before it are done
    return false;
}

bool ZEBSynchroiOSSynchronizer::ReadEvents(ZEBSynchroiOSExchangeFile& list, const CPFileSpec& file,
                                           const CPPlistRef& events)
{
    TraceCall("ReadEvents(ZEBSynchroiOSExchangeFile &thePropertyList, CPFileSpec &theFileSpec, "
              "CPPropertyListArray theEvents)");
    // A journal that could not be taken up is left for the next time; the events are then
    // saved one by one.
    std::vector<size_t> recovered;
    bool all = false;
    const bool journaled = mJournalFd >= 0 || (RecoverJournal(file, recovered, all) &&
                                               OpenJournal(file, !recovered.empty() || all || !mIntents.empty()));
    for (size_t index : recovered)
        if (CPPlistRef event = events->At(index); event && event->Kind() == CPPlistKind::Dictionary)
            event->Set("done", CPPlistObject::NewBoolean(true));
    if (journaled)
        StartJournaledRead();
    bool whole = true, changed = false;
    for (size_t i = 0; i < events->Count(); ++i) {
        CPPlistRef event = events->At(i);
        if (!event || event->Kind() != CPPlistKind::Dictionary) {
            whole = false;
            break;
        }
        bool done = all;
        if (done || (ZEBSyncGetBool(event, "done", done) && done)) {
            event->Set("done", CPPlistObject::NewBoolean(true));
            continue;
        }
        if (KeptForLater(event) || HandleKept(list, event)) {
            mEventsKept = true;
            continue;
        }
        event->Set("done", CPPlistObject::NewBoolean(true));
        changed = true;
        if (journaled)
            JournalEvent(i);
        else
            list.Save(file);
    }
    // Events kept for later leave the file in place, saved with the done marks.
    whole = whole && !mEventsKept;
    if (!journaled)
        return whole;
    FlushJournal();
    const bool committed = EndJournaledRead();
    if (!committed)
        CloseJournal(false);   // kept for the next time
    else if (whole)
        JournalAllDone();      // until the caller has deleted the file
    else if (!changed || list.Save(file))
        CloseJournal(true);
    return whole;
}

void ZEBSynchroiOSSynchronizer::HandleEvent(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event)
{
    // The last event's part waits for the next write to the journal, which an addition of an
    // operation makes before it changes anything; any other event has it written first.
    PString object, action;
    if (!mJournalPending.empty() && !(ZEBSyncGetText(event, "object", object) && SameCode(object.ToUTF8(), "oper") &&
                                      ZEBSyncGetText(event, "action", action) && SameCode(action.ToUTF8(), "add")))
        FlushJournal();
    SInt16 code = 0;
    mStoreRefused = false;
    mAccountShut = false;
    try {
        ReadEvent(list, event);
    } catch (const CPException& e) {
        code = e.GetCode();
    } catch (SInt16 failure) {
        code = failure;
    } catch (...) {
        // One bad event does not stop the file.
    }
    // The disk refused the change (or its pair): the event, taken back, waits for the next
    // synchronisation.
    if (code == dskFulErr || mStoreRefused) {
        if (mRefusedCode == 0)
            mRefusedCode = mStoreRefused ? OSErr(ioErr) : OSErr(dskFulErr);
        mKeepEvent = true;
        mEventsWait = true;
        ++mRefusedByDisk;
    } else if (mAccountShut) {
        mKeepEvent = true;
        mEventsWait = true;
    }
}

bool ZEBSynchroiOSSynchronizer::HandleKept(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event)
{
    mKeepEvent = false;
    // Once an event waits, the later ones wait too, in their order.
    if (mEventsWait) {
        if (mRefusedByDisk > 0)
            ++mRefusedByDisk;
        return true;
    }
    HandleEvent(list, event);
    if (!mKeepEvent)
        return false;
    mKeepEvent = false;
    mIntents.clear();   // those of an event cut off by a kill: it is kept
    return true;
}

void ZEBSynchroiOSSynchronizer::StartJournaledRead()
{
    // id.plist and events.plist written once, at the end; the journal keeps each event's
    // part meanwhile. The phones heard are those of synchros.plist when the read starts.
    BeginIDChanges();
    BeginEvents();
    mJournalText = mBatchText.size();
    mReadingPeerList.clear();
    ZEBSyncReadPeers(GetGroup(), mReadingPeerList, true);
    mReadingPeers = &mReadingPeerList;
}

bool ZEBSynchroiOSSynchronizer::EndJournaledRead()
{
    mReadingPeers = nullptr;
    for (SInt16 local : mHeaderBatched) {
        ZEBGroupAccount* open = nullptr;
        if (GetGroup() && GetGroup()->GetAccounts().FindOpenAccountById(local, open, false) && open)
            if (auto* account = dynamic_cast<ZEBCompte*>(open)) {
                try {
                    account->EndHeaderBatch();
                } catch (...) {
                    // Written again by the account's next change or its close.
                }
            }
    }
    mHeaderBatched.clear();
    mIntents.clear();
    if (mJournalFd >= 0 && mEventsToSave && mEventBatch == 1) {
        mJournalPending += EventsFileMark();
        FlushJournal();
    }
    EndEvents();
    const bool ids = EndIDChanges();
    return ids && mEventsSaved && !mJournalFailed;
}

std::string ZEBSynchroiOSSynchronizer::EventsFileMark()
{
    CPFileSpec file{};
    ZEBSyncEventsFile(GetGroup(), file);
    const FileIdentity id = IdentityOf(CPIsEmptyFileSpec(file) ? std::string() : StringWithFileSpec(file));
    return "W " + std::to_string(id.exists ? 1 : 0) + " " + std::to_string(id.device) + " " + std::to_string(id.inode) +
           " " + std::to_string(id.size) + " " + std::to_string(id.modified) + "\n";
}

std::string ZEBSynchroiOSSynchronizer::JournalPath()
{
    CPFileSpec folder{};
    if (!ZEBSyncGroupFolder(GetGroup(), folder, false))
        return {};
    return StringWithFileSpec(folder) + "/.events-read.journal";
}

namespace {

// The journal's first line: the events file it was kept for and what that file was.
std::string JournalHeader(const std::string& path, UInt64 device, UInt64 inode, UInt64 size, SInt64 modified)
{
    return "ZEBJ1 " + std::to_string(device) + " " + std::to_string(inode) + " " + std::to_string(size) + " " +
           std::to_string(modified) + " " + std::to_string(path.size()) + "\n" + path + "\n";
}

// Reads a decimal number ending at a blank or a line's end; false at anything else.
bool ReadNumber(std::string_view text, size_t& at, SInt64& out)
{
    size_t end = at;
    if (end < text.size() && text[end] == '-')
        ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == at || end >= text.size() || (text[end] != ' ' && text[end] != '\n'))
        return false;
    const auto result = std::from_chars(text.data() + at, text.data() + end, out);
    if (result.ec != std::errc())
        return false;
    at = end + 1;
    return true;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

bool ZEBSynchroiOSSynchronizer::OpenJournal(const CPFileSpec& file, bool append)
{
    CloseJournal(false);
    const std::string path = JournalPath(), source = StringWithFileSpec(file);
    const FileIdentity id = IdentityOf(source);
    if (path.empty() || !id.exists)
        return false;
    const std::string header = JournalHeader(source, id.device, id.inode, id.size, id.modified);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? 0 : O_TRUNC), 0600);
    if (fd < 0)
        return false;
    const off_t end = append ? ::lseek(fd, 0, SEEK_END) : 0;
    if (end < 0 || (!append && !WriteAll(fd, header))) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    mJournalFd = fd;
    mJournalEnd = append ? size_t(end) : header.size();
    mJournalHeader = header.size();
    mJournalIDWritten = false;
    mJournalFailed = false;
    mJournalPending.clear();
    return true;
}

void ZEBSynchroiOSSynchronizer::JournalIDs(char kind, SInt16 account, const char* object, SInt64 distant,
                                           SInt64 local)
{
    if (mJournalFd < 0 || !object)
        return;
    mJournalPending += kind;
    mJournalPending += ' ';
    mJournalPending += std::to_string(account);
    mJournalPending += ' ';
    mJournalPending += std::to_string(std::strlen(object));
    mJournalPending += ' ';
    mJournalPending += object;
    mJournalPending += ' ';
    mJournalPending += std::to_string(distant);
    mJournalPending += ' ';
    mJournalPending += std::to_string(local);
    mJournalPending += '\n';
}

void ZEBSynchroiOSSynchronizer::JournalEvent(size_t index)
{
    mIntents.clear();   // those of the event a kill cut off, taken up now
    if (mJournalFd < 0)
        return;
    // The event's pairs, the events it recorded, then its index: one write.
    if (mBatchText.size() > mJournalText) {
        mJournalPending += "E " + std::to_string(mBatchText.size() - mJournalText) + "\n";
        mJournalPending.append(mBatchText, mJournalText, std::string::npos);
        mJournalText = mBatchText.size();
    }
    mJournalPending += "D " + std::to_string(index) + "\n";
}

void ZEBSynchroiOSSynchronizer::FlushJournal()
{
    if (mJournalFd < 0 || mJournalPending.empty())
        return;
    // Through a window of the file's shared mapping: the bytes are the file's once copied,
    // whatever becomes of the process (the zeros after them end a reading).
    const size_t need = mJournalEnd + mJournalPending.size();
    if (!mJournalMap || need > mJournalMapAt + mJournalMapSize) {
        UnmapJournal();
        const size_t at = mJournalEnd & ~size_t(0xFFFF);
        const size_t size = (std::max(need - at, size_t(4) << 20) + 0xFFFF) & ~size_t(0xFFFF);
        if (::ftruncate(mJournalFd, off_t(at + size)) == 0) {
            void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, mJournalFd, off_t(at));
            if (map != MAP_FAILED) {
                mJournalMap = static_cast<char*>(map);
                mJournalMapAt = at;
                mJournalMapSize = size;
            } else if (::ftruncate(mJournalFd, off_t(mJournalEnd)) != 0) {
                mJournalFailed = true;
            }
        }
    }
    if (mJournalMap) {
        std::memcpy(mJournalMap + (mJournalEnd - mJournalMapAt), mJournalPending.data(), mJournalPending.size());
        mJournalEnd = need;
    } else {
        // Written as it comes where the file cannot be mapped.
        std::string_view bytes(mJournalPending);
        size_t at = mJournalEnd;
        while (!bytes.empty()) {
            const ssize_t n = ::pwrite(mJournalFd, bytes.data(), bytes.size(), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                mJournalFailed = true;
                break;
            }
            bytes.remove_prefix(size_t(n));
            at += size_t(n);
        }
        mJournalEnd = at;
    }
    mJournalPending.clear();
}

void ZEBSynchroiOSSynchronizer::UnmapJournal()
{
    if (!mJournalMap)
        return;
    ::munmap(mJournalMap, mJournalMapSize);
    mJournalMap = nullptr;
    mJournalMapSize = 0;
    // The file ends with its last bytes again.
    if (::ftruncate(mJournalFd, off_t(mJournalEnd)) != 0)
        mJournalFailed = true;
}

void ZEBSynchroiOSSynchronizer::JournalIntent(SInt16 account, const char* object, SInt64 distant, SInt64 local)
{
    if (mJournalFd < 0)
        return;
    JournalIDs('P', account, object, distant, local);
    FlushJournal();
}

void ZEBSynchroiOSSynchronizer::JournalChange(char change, SInt16 account, const char* object, SInt64 distant,
                                              SInt64 local)
{
    JournalIntent(account, (change + std::string(object)).c_str(), distant, local);
}

bool ZEBSynchroiOSSynchronizer::IntendedChange(char change, SInt16 account, const char* object, SInt64 distant,
                                               SInt64 local) const
{
    SInt64 intended = 0;
    return IntendedLocal(account, (change + std::string(object)).c_str(), distant, intended) && intended == local;
}

std::vector<SInt64> ZEBSynchroiOSSynchronizer::IntendedChanges(char change, SInt16 account, const char* object) const
{
    const std::string code = change + std::string(object);
    std::vector<SInt64> out;
    for (const Intent& intent : mIntents)
        if (intent.account == account && intent.object == code &&
            std::find(out.begin(), out.end(), intent.local) == out.end())
            out.push_back(intent.local);
    return out;
}

bool ZEBSynchroiOSSynchronizer::IntendedLocal(SInt16 account, const char* object, SInt64 distant,
                                              SInt64& outLocal) const
{
    for (auto intent = mIntents.rbegin(); intent != mIntents.rend(); ++intent)
        if (intent->account == account && intent->object == object && intent->distant == distant) {
            outLocal = intent->local;
            return true;
        }
    return false;
}

void ZEBSynchroiOSSynchronizer::JournalAllDone()
{
    // The pairs and the events are in their files now: only the marks are left to keep.
    if (mJournalFd < 0)
        return;
    UnmapJournal();
    // The mark first, over what follows the header (a reading stops after it), then the rest
    // cut: the journal never lacks both.
    if (::pwrite(mJournalFd, "A\n", 2, off_t(mJournalHeader)) != 2 ||
        ::ftruncate(mJournalFd, off_t(mJournalHeader + 2)) != 0)
        mJournalFailed = true;
    mJournalEnd = mJournalHeader + 2;
}

void ZEBSynchroiOSSynchronizer::CloseJournal(bool remove)
{
    if (mJournalFd < 0)
        return;
    UnmapJournal();
    ::close(mJournalFd);
    mJournalFd = -1;
    mJournalIDWritten = false;
    mJournalPending.clear();
    if (remove) {
        const std::string path = JournalPath();
        if (!path.empty())
            ::unlink(path.c_str());
    }
}

bool ZEBSynchroiOSSynchronizer::RecoverJournal(const CPFileSpec& file, std::vector<size_t>& done, bool& all)
{
    CloseJournal(false);
    done.clear();
    mIntents.clear();
    all = false;
    const std::string path = JournalPath();
    if (path.empty())
        return true;
    std::string text;
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return errno == ENOENT;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
        }
        ::close(fd);
    }
    std::string_view rest(text);
    // The file it was kept for: only that file, as it was, takes its done marks.
    SInt64 device = 0, inode = 0, size = 0, modified = 0, length = 0;
    size_t at = 6;
    bool same = false;
    std::string header;
    if (rest.substr(0, 6) == "ZEBJ1 " && ReadNumber(rest, at, device) && ReadNumber(rest, at, inode) &&
        ReadNumber(rest, at, size) && ReadNumber(rest, at, modified) && ReadNumber(rest, at, length) &&
        length >= 0 && at + size_t(length) < rest.size()) {
        const std::string source(rest.substr(at, size_t(length)));
        at += size_t(length) + 1;
        header.assign(rest.substr(0, at));
        const FileIdentity now = IdentityOf(StringWithFileSpec(file));
        same = source == StringWithFileSpec(file) && now.exists && SInt64(now.device) == device &&
               SInt64(now.inode) == inode && SInt64(now.size) == size && now.modified == modified;
    } else {
        at = rest.size();
    }
    // Each event's part is taken only once its index follows it.
    struct Pair {
        char kind;
        SInt16 account;
        std::string object;
        SInt64 distant, local;
    };
    std::vector<Pair> pairs, pending, intents;
    std::string recorded, pendingText;
    std::vector<size_t> marks;
    // What events.plist was when the read's events were about to be written to it.
    bool marked = false;
    FileIdentity before;
    size_t parsed = at;   // the end of the last whole line
    for (; at < rest.size(); parsed = at) {
        const char kind = rest[at];
        if (kind == 'A' && rest.substr(at, 2) == "A\n") {
            all = true;
            at += 2;
            continue;
        }
        if (at + 2 > rest.size() || rest[at + 1] != ' ')
            break;
        at += 2;
        if (kind == 'I' || kind == 'R' || kind == 'P') {
            SInt64 account = 0, n = 0, distant = 0, local = 0;
            if (!ReadNumber(rest, at, account) || !ReadNumber(rest, at, n) || n <= 0 || n > 64 ||
                at + size_t(n) + 1 > rest.size() || account < -32768 || account > 32767)
                break;
            std::string object(rest.substr(at, size_t(n)));
            at += size_t(n) + 1;
            if (!ReadNumber(rest, at, distant) || !ReadNumber(rest, at, local))
                break;
            (kind == 'P' ? intents : pending).push_back({kind, SInt16(account), object, distant, local});
        } else if (kind == 'E') {
            SInt64 n = 0;
            if (!ReadNumber(rest, at, n) || n < 0 || size_t(n) > rest.size() - at)
                break;
            pendingText.append(rest.substr(at, size_t(n)));
            at += size_t(n);
        } else if (kind == 'W') {
            SInt64 exists = 0, device = 0, inode = 0, length = 0, modified = 0;
            if (!ReadNumber(rest, at, exists) || !ReadNumber(rest, at, device) || !ReadNumber(rest, at, inode) ||
                !ReadNumber(rest, at, length) || !ReadNumber(rest, at, modified))
                break;
            marked = true;
            before = FileIdentity{exists != 0, UInt64(device), UInt64(inode), UInt64(length), modified};
        } else if (kind == 'D') {
            SInt64 index = 0;
            if (!ReadNumber(rest, at, index) || index < 0)
                break;
            pairs.insert(pairs.end(), pending.begin(), pending.end());
            recorded += pendingText;
            pending.clear();
            pendingText.clear();
            intents.clear();   // its event was handled whole
            marks.push_back(size_t(index));
        } else {
            break;
        }
    }
    bool kept = true;
    if (!pairs.empty()) {
        BeginIDChanges();
        for (const Pair& pair : pairs) {
            if (pair.kind == 'I')
                StoreIDs(pair.account, pair.object.c_str(), pair.distant, pair.local);
            else
                RemoveIDs(pair.account, pair.object.c_str(), pair.distant, pair.local);
        }
        kept = EndIDChanges();
    }
    CPFileSpec eventsFile{};
    ZEBSyncEventsFile(GetGroup(), eventsFile);
    const std::string eventsPath = CPIsEmptyFileSpec(eventsFile) ? std::string() : StringWithFileSpec(eventsFile);
    if (marked && !(IdentityOf(eventsPath) == before))
        recorded.clear();   // events.plist was written with them before the kill
    if (!recorded.empty() && mEventsArray) {
        // Recorded while the phone's changes were applied: for events.plist alone. The
        // journal says first what events.plist is, as the read's end does.
        const std::string mark = EventsFileMark();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool told = fd >= 0 && ::pwrite(fd, mark.data(), mark.size(), off_t(parsed)) == ssize_t(mark.size());
        if (fd >= 0)
            ::close(fd);
        if (!told) {
            SafeLog("Impossible de reprendre la lecture interrompue des événements !");
            return false;
        }
        BeginEvents();
        if (!mSendDiffers) {
            mSendDiffers = true;
            mSendText = mBatchText;
        }
        mBatchText += recorded;
        mEventsToSave = true;
        EndEvents();
        kept = kept && mEventsSaved;
    }
    if (!kept) {
        SafeLog("Impossible de reprendre la lecture interrompue des événements !");
        return false;
    }
    if (all)
        intents.clear();
    if (!same || (marks.empty() && !all && intents.empty())) {
        all = false;
        return ::unlink(path.c_str()) == 0;
    }
    // Only the marks are kept, with what the event cut off meant to add, in a journal of
    // their own put in the old one's place.
    std::string kept_marks = header;
    if (all)
        kept_marks += "A\n";
    for (size_t index : marks)
        kept_marks += "D " + std::to_string(index) + "\n";
    for (const Pair& intent : intents)
        kept_marks += "P " + std::to_string(intent.account) + " " + std::to_string(intent.object.size()) + " " +
                      intent.object + " " + std::to_string(intent.distant) + " " + std::to_string(intent.local) + "\n";
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool written = fd >= 0 && WriteAll(fd, kept_marks);
    if (fd >= 0)
        ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        SafeLog("Impossible de reprendre la lecture interrompue des événements !");
        return false;
    }
    done = std::move(marks);
    for (const Pair& intent : intents)
        mIntents.push_back({intent.account, intent.object, intent.distant, intent.local});
    return true;
}

void ZEBSynchroiOSSynchronizer::ReadEvent(ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event)
{
    TraceCall("ReadEvent(ZEBSynchroiOSExchangeFile &thePropertyList, CPPropertyListDictionary theEvent)");
    SInt16 from = 0;
    PString objectText, actionText;
    ZEBSyncGetShort(event, "from", from);
    ZEBSyncGetText(event, "object", objectText);
    ZEBSyncGetText(event, "action", actionText);
    const std::string object = objectText.ToUTF8(), action = actionText.ToUTF8();
    auto say = [&](const char* message) { SafeLog(message, actionText, objectText); };
    if (from == 1) {
        say("Lecture d'un événement ^1 sur objet ^2 issu de Desktop !");
        return;
    }
    // Only a phone of synchros.plist is heard.
    std::vector<ZEBSynchroiOSSynchro> read;
    if (!mReadingPeers)
        ZEBSyncReadPeers(GetGroup(), read, true);
    const std::vector<ZEBSynchroiOSSynchro>& peers = mReadingPeers ? *mReadingPeers : read;
    bool listed = false;
    for (const ZEBSynchroiOSSynchro& peer : peers)
        listed = listed || (peer.id == from && from != 1);
    if (!listed || !event->Get("from")) {
        say("Evénement ^1 sur objet ^2 : émetteur inconnu !");
        return;
    }
    enum Verb { kAdd, kModify, kRename, kDelete, kNone };
    const Verb verb = SameCode(action, "add")      ? kAdd
                      : SameCode(action, "modify") ? kModify
                      : SameCode(action, "rename") ? kRename
                      : SameCode(action, "delete") ? kDelete
                                                   : kNone;
    SInt64 compte = 0, oper = 0;
    const bool hasCompte = ZEBSyncGetInteger(event, "cpte", INT64_MIN, INT64_MAX, compte);
    const bool hasOper = ZEBSyncGetInteger(event, "oper", INT64_MIN, INT64_MAX, oper);
    auto unknown = [&] { say("Evénement ^1 sur objet ^2 : action inconnue !"); };
#define ZEB_GROUP_ROUTE(Kind)                              \
    switch (verb) {                                        \
    case kAdd:                                             \
        User##Kind##Added(list, from, event);              \
        break;                                             \
    case kModify:                                          \
        User##Kind##Modified(list, from, event);           \
        break;                                             \
    case kRename:                                          \
        User##Kind##Renamed(list, from, event);            \
        break;                                             \
    case kDelete:                                          \
        User##Kind##Deleted(list, from, event);            \
        break;                                             \
    default:                                               \
        unknown();                                         \
    }                                                      \
    return;
    if (SameCode(object, "colo")) {
        ZEB_GROUP_ROUTE(Color)
    }
    if (SameCode(object, "devi")) {
        ZEB_GROUP_ROUTE(Devise)
    }
    if (SameCode(object, "cate")) {
        ZEB_GROUP_ROUTE(Categorie)
    }
    if (SameCode(object, "affe")) {
        ZEB_GROUP_ROUTE(Affectation)
    }
#undef ZEB_GROUP_ROUTE
    if (SameCode(object, "cpte")) {
        CPPlistRef data = event->Get("data");
        SInt64 id = 0;
        if (!data || data->Kind() != CPPlistKind::Dictionary)
            say("Evénement ^1 sur objet ^2 : data absent !");
        else if (!ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, id))
            say("Evénement ^1 sur objet ^2 : compte non précisé ou introuvable !");
        else if (verb == kModify)
            CompteInfosModified(list, from, id, data);
        else if (verb == kNone)
            unknown();
        return;
    }
    const bool isMode = SameCode(object, "mode"), isAuto = SameCode(object, "auto");
    const bool isOper = SameCode(object, "oper"), isSsop = SameCode(object, "ssop");
    if (isMode || isAuto || isOper || isSsop) {
        if (!hasCompte) {
            say("Evénement ^1 sur objet ^2 : compte non précisé ou introuvable !");
            return;
        }
        if (isSsop && !hasOper) {
            say("Evénement ^1 sur objet ^2 : opération non précisée ou introuvable !");
            return;
        }
        if (isMode) {
            if (verb == kAdd)
                CompteModeAdded(list, from, compte, event);
            else if (verb == kModify)
                CompteModeModified(list, from, compte, event);
            else if (verb == kRename)
                CompteModeRenamed(list, from, compte, event);
            else if (verb == kDelete)
                CompteModeDeleted(list, from, compte, event);
            else
                unknown();
        } else if (isAuto) {
            if (verb == kAdd)
                CompteOpAutoAdded(list, from, compte, event);
            else if (verb == kModify)
                CompteOpAutoModified(list, from, compte, event);
            else if (verb == kRename)
                CompteOpAutoRenamed(list, from, compte, event);
            else if (verb == kDelete)
                CompteOpAutoDeleted(list, from, compte, event);
            else
                unknown();
        } else if (isOper) {
            if (verb == kAdd)
                CompteOperationAdded(list, from, compte, event);
            else if (verb == kModify)
                CompteOperationModified(list, from, compte, event);
            else if (verb == kDelete)
                CompteOperationDeleted(list, from, compte, event);
            else
                unknown();
        } else {
            if (verb == kAdd)
                CompteSousOperationAdded(list, from, compte, oper, event);
            else if (verb == kModify)
                CompteSousOperationModified(list, from, compte, oper, event);
            else if (verb == kDelete)
                CompteSousOperationDeleted(list, from, compte, oper, event);
            else
                unknown();
        }
        return;
    }
    if (SameCode(object, "geoloc")) {
        if (verb == kAdd)
            GeolocalisationAdded(list, from, event);
        else if (verb == kModify)
            GeolocalisationModified(list, from, event);
        else if (verb == kDelete)
            GeolocalisationDeleted(list, from, event);
        else
            unknown();
        return;
    }
    say("Evénement ^1 sur objet ^2 inconnu !");
}

// --- The reset -------------------------------------------------------------------------------------

bool ZEBSynchroiOSSynchronizer::Reload()
{
    TraceCall("Reload");
    ZEBUserPreferences* group = GetGroup();
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ZEBSyncReadPeers(group, peers, true))
        return false;
    if (!ZEBSyncWritePeersStatus(group, 0, true)) {
        SafeLog("Impossible de mettre le statut des synchro à ^1 !", PString("0"));
        return false;
    }
    auto renew = [&](const ZEBSynchroiOSSynchro& peer, ConstStr255Param name) {
        CPFileSpec events{}, archives{};
        if (ZEBSyncPeerEventsFolder(group, peer, events, false)) {
            std::error_code ec;
            fs::remove_all(StringWithFileSpec(events), ec);   // the peer's own folder, links not followed
            if (ec) {
                SafeLog("Impossible de supprimer le dossier Events de ^1 !", name);
                return false;
            }
            if (!ZEBSyncPeerEventsFolder(group, peer, events, true)) {
                SafeLog("Impossible de recréer le dossier Events de ^1 !", name);
                return false;
            }
        }
        if (ZEBSyncPeerArchivesFolder(group, peer, archives, false)) {
            std::error_code ec;
            fs::remove_all(StringWithFileSpec(archives), ec);
            if (ec) {
                SafeLog("Impossible de supprimer le dossier Archives de ^1 !", name);
                return false;
            }
        }
        return true;
    };
    for (const ZEBSynchroiOSSynchro& peer : peers)
        if (!renew(peer, peer.name))
            return false;
    if (!renew(ZEBSyncDesktopPeer(), PString("Desktop")))
        return false;
    CPFileSpec folder{};
    if (!ZEBSyncGroupFolder(group, folder, false))
        return false;
    for (const char* name : {"id.plist", "log.txt", "data.plist", "events.plist"}) {
        const std::string path = StringWithFileSpec(folder) + "/" + name;
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found && !fs::remove(path, ec)) {
            SafeLog((std::string("Impossible de supprimer le fichier ") + name + " !").c_str());
            return false;
        }
    }
    mEventsFile = std::make_unique<ZEBSynchroiOSExchangeFile>(group, this);
    CPPlistRef root = mEventsFile->NewRoot();
    mEventsArray = CPPlistObject::NewArray();
    mEventsTail.clear();
    mEventsHead = 0;
    if (!mBatchText.empty()) {
        // An open batch's events leave events.plist as the others did; the phones still get them.
        if (!mSendDiffers) {
            mSendDiffers = true;
            mSendText = mBatchText;
        }
        mBatchText.clear();
    }
    root->Set("events", mEventsArray);
    CPFileSpec data{};
    if (ZEBSyncDataFile(group, data)) {
        SafeLog("Le fichier data.plist est toujours présent !");
        return false;
    }
    if (CPIsEmptyFileSpec(data) || !ZEBSyncWriteDataFile(this, data)) {
        SafeLog("Impossible de créer fichier data.plist !");
        return false;
    }
    if (!ZEBSyncWritePeersStatus(group, 2, true)) {
        SafeLog("Impossible de mettre le statut des synchro à ^1 !", PString("2"));
        return false;
    }
    return true;
}


