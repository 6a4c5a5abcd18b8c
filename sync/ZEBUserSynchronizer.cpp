#include "sync/ZEBUserSynchronizer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"

namespace {

// Where the dispatch sends a set's message.
enum class SetKind {
    None, UserDevise, UserColor, UserCategorie, UserAffectation, UserMode,
    CompteCategorie, CompteAffectation, CompteMode, CompteChequier, CompteOpPred, CompteOpAuto,
};

SetKind KindOf(CPResourceSet* set, ZEBCompte*& account)
{
    account = nullptr;
    if (dynamic_cast<ZEBUserDevisesSet*>(set))
        return SetKind::UserDevise;
    if (dynamic_cast<ZEBUserColorsSet*>(set))
        return SetKind::UserColor;
    if (dynamic_cast<ZEBUserCategoriesSet*>(set))
        return SetKind::UserCategorie;
    if (dynamic_cast<ZEBUserAffectationsSet*>(set))
        return SetKind::UserAffectation;
    if (dynamic_cast<ZEBUserModesSet*>(set))
        return SetKind::UserMode;
    if (auto* s = dynamic_cast<ZEBCompteCategoriesSet*>(set))
        return account = s->GetCompte(), SetKind::CompteCategorie;
    if (auto* s = dynamic_cast<ZEBCompteAffectationsSet*>(set))
        return account = s->GetCompte(), SetKind::CompteAffectation;
    if (auto* s = dynamic_cast<ZEBCompteModesSet*>(set))
        return account = s->GetCompte(), SetKind::CompteMode;
    if (auto* s = dynamic_cast<ZEBCompteChequiersSet*>(set))
        return account = s->GetCompte(), SetKind::CompteChequier;
    if (auto* s = dynamic_cast<ZEBCompteOpPredsSet*>(set))
        return account = s->GetCompte(), SetKind::CompteOpPred;
    if (auto* s = dynamic_cast<ZEBCompteOpAutosSet*>(set))
        return account = s->GetCompte(), SetKind::CompteOpAuto;
    return SetKind::None;
}

// The account's five synchronised sets, in the order they are attached.
std::vector<CPBroadcaster*> AccountBroadcasters(ZEBCompte* account)
{
    return {account, account->GetCategories(), account->GetAffectations(), account->GetModes(),
            account->GetChequiers(), account->GetOpAutos()};
}

ZEBCompte* AsCompte(ZEBGroupAccount* account) { return dynamic_cast<ZEBCompte*>(account); }

void AppendLine(const CPFileSpec& file, std::string_view line)
{
    const std::string path = StringWithFileSpec(file);
    // Its owner's alone; never written through a link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw CPException(SInt16(errno ? errno : 1));
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            throw CPException(SInt16(code ? code : 1));
        }
        done += size_t(n);
    }
    if (::close(fd) != 0)
        throw CPException(SInt16(errno ? errno : 1));
}

} // namespace

PString ZEBSyncFillMessage(ConstStr255Param message, ConstStr255Param text1, ConstStr255Param text2,
                           ConstStr255Param text3)
{
    std::string text(reinterpret_cast<const char*>(message + 1), message[0]);
    const ConstStr255Param texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        if (!texts[i])
            continue;
        const char mark[3] = {'^', char('1' + i), 0};
        // A placeholder starts at most at the second-to-last character.
        const size_t at = text.find(mark);
        if (at == std::string::npos)
            continue;
        std::string inserted(reinterpret_cast<const char*>(texts[i] + 1), texts[i][0]);
        text.replace(at, 2, std::string());
        if (text.size() + inserted.size() > 255 && at < 255)
            inserted.resize(255 - at);
        else if (at >= 255)
            inserted.clear();
        text.insert(at, inserted);
    }
    if (text.size() > 255)
        text.resize(255);
    PString out;
    CPSetPString(out, text);
    return out;
}

// --- Construction ------------------------------------------------------------------------

ZEBUserSynchronizer::ZEBUserSynchronizer(ZEBUserPreferences* group) : mGroup(group)
{
    if (!mGroup)
        return;
    mGroup->AttachListener(this);
    CPBroadcaster* sets[] = {mGroup->GetDevises(), mGroup->GetColors(), mGroup->GetCategories(),
                             mGroup->GetAffectations(), mGroup->GetModes()};
    for (CPBroadcaster* set : sets)
        if (set)
            set->AttachListener(this);
    const SInt16 count = mGroup->CountAccounts();
    for (SInt16 i = 1; i <= count; ++i) {
        ZEBGroupAccount* account = nullptr;
        if (mGroup->FindOpenAccount(i, account, false) && account)
            if (ZEBCompte* compte = AsCompte(account))
                EnableListening(compte);
    }
    KeepTracesAgain();   // those dropped above went to this class's Trace, not an heir's
}

ZEBUserSynchronizer::~ZEBUserSynchronizer() = default;

bool ZEBUserSynchronizer::IsCompteSynchronized(ZEBCompte*) { return true; }

bool ZEBUserSynchronizer::GetCompteID(ZEBCompte* account, ResID& outId)
{
    auto* entry = dynamic_cast<ZEBGroupAccount*>(account);
    return mGroup && entry && mGroup->GetAccounts().GetAccountIdOf(entry, outId);
}

void ZEBUserSynchronizer::EnableListening(ZEBCompte* account)
{
    if (!account || !IsCompteSynchronized(account))
        return;
    for (CPBroadcaster* b : AccountBroadcasters(account))
        if (b)
            b->AttachListener(this);
}

void ZEBUserSynchronizer::DisableListening(ZEBCompte* account)
{
    if (!account)
        return;
    std::vector<CPBroadcaster*> all = AccountBroadcasters(account);
    for (size_t i = all.size(); i-- > 0;)
        if (all[i] && IsListeningTo(all[i]))
            DetachFromBroadcaster(all[i]);
}

// --- Messages ----------------------------------------------------------------------------

void ZEBUserSynchronizer::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (!mListening || !broadcaster)
        return;
    if (kind == kZEBUserMessage) {
        if (code == kUserAccountOpened && mGroup && broadcaster == static_cast<CPBroadcaster*>(mGroup) && param)
            if (ZEBCompte* account = AsCompte(static_cast<ZEBGroupAccount*>(param)))
                EnableListening(account);
        return;
    }
    if (kind == kCPResourceSetMessage) {
        auto* set = dynamic_cast<CPResourceSet*>(broadcaster);
        if (!set || !param)
            return;
        const ResID id = *static_cast<const ResID*>(param);
        switch (code) {
        case kCPResourceSetAdded:
            ResourceAdded(broadcaster, set, id);
            break;
        case kCPResourceSetWritten:
            ResourceModified(broadcaster, set, id);
            break;
        case kCPResourceSetRenamed:
            ResourceRenamed(broadcaster, set, id);
            break;
        case kCPResourceSetWillRemove:
            ResourceDeleted(broadcaster, set, id);
            break;
        default:
            break;
        }
        return;
    }
    if (kind != kZEBCompteMessage)
        return;
    auto* account = dynamic_cast<ZEBCompte*>(broadcaster);
    if (!account)
        return;
    switch (code) {
    case kCompteCurrencySet:
        CompteDeviseChanged(account);
        break;
    case kCompteBankRecordSet:
        CompteBanqueInfosChanged(account);
        break;
    case kCompteAccountTypeSet:
        CompteTypeChanged(account);
        break;
    case kCompteOperationAdded:
    case kCompteOperationDeleted:
        if (param) {
            const auto* m = static_cast<const ZEBCompteOperationMessage*>(param);
            if (code == kCompteOperationAdded)
                CompteOperationAdded(account, m->id, m->operation);
            else
                CompteOperationDeleted(account, m->id, m->operation);
        }
        break;
    case kCompteOperationModified:
        if (param) {
            const auto* m = static_cast<const ZEBCompteOperationChangeMessage*>(param);
            CompteOperationModified(account, m->id, m->before, m->after);
        }
        break;
    case kCompteSousOperationAdded:
    case kCompteSousOperationDeleted:
        if (param) {
            const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param);
            if (code == kCompteSousOperationAdded)
                CompteSousOperationAdded(account, m->operationId, m->operation, m->sousOperationId, m->sousOperation);
            else
                CompteSousOperationDeleted(account, m->operationId, m->operation, m->sousOperationId,
                                           m->sousOperation);
        }
        break;
    case kCompteSousOperationModified:
        if (param) {
            const auto* m = static_cast<const ZEBCompteSousOperationChangeMessage*>(param);
            CompteSousOperationModified(account, m->operationId, m->operation, m->sousOperationId, m->before,
                                        m->after);
        }
        break;
    default:
        break;
    }
}

void ZEBUserSynchronizer::ResourceAdded(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id)
{
    Dispatch(Verb::Added, broadcaster, set, id);
}
void ZEBUserSynchronizer::ResourceModified(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id)
{
    Dispatch(Verb::Modified, broadcaster, set, id);
}
void ZEBUserSynchronizer::ResourceRenamed(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id)
{
    Dispatch(Verb::Renamed, broadcaster, set, id);
}
void ZEBUserSynchronizer::ResourceDeleted(CPBroadcaster* broadcaster, CPResourceSet* set, ResID id)
{
    Dispatch(Verb::Deleted, broadcaster, set, id);
}

void ZEBUserSynchronizer::Dispatch(Verb verb, CPBroadcaster* broadcaster, CPResourceSet* set, ResID id)
{
    if (!broadcaster || !set)
        return;
    ZEBCompte* a = nullptr;
    const SetKind kind = KindOf(set, a);
#define ZEB_USER_VERBS(Name)                    \
    switch (verb) {                             \
    case Verb::Added:                           \
        Name##Added(set, id);                   \
        break;                                  \
    case Verb::Modified:                        \
        Name##Modified(set, id, nullptr, nullptr); \
        break;                                  \
    case Verb::Renamed:                         \
        Name##Renamed(set, id);                 \
        break;                                  \
    case Verb::Deleted:                         \
        Name##Deleted(set, id);                 \
        break;                                  \
    }                                           \
    break;
#define ZEB_COMPTE_VERBS(Name)                        \
    switch (verb) {                                   \
    case Verb::Added:                                 \
        Name##Added(a, set, id);                      \
        break;                                        \
    case Verb::Modified:                              \
        Name##Modified(a, set, id, nullptr, nullptr); \
        break;                                        \
    case Verb::Renamed:                               \
        Name##Renamed(a, set, id);                    \
        break;                                        \
    case Verb::Deleted:                               \
        Name##Deleted(a, set, id);                    \
        break;                                        \
    }                                                 \
    break;
    switch (kind) {
    case SetKind::None:
        break;
    case SetKind::UserDevise:
        ZEB_USER_VERBS(UserDevise)
    case SetKind::UserColor:
        ZEB_USER_VERBS(UserColor)
    case SetKind::UserCategorie:
        ZEB_USER_VERBS(UserCategorie)
    case SetKind::UserAffectation:
        ZEB_USER_VERBS(UserAffectation)
    case SetKind::UserMode:
        ZEB_USER_VERBS(UserMode)
    case SetKind::CompteCategorie:
        ZEB_COMPTE_VERBS(CompteCategorie)
    case SetKind::CompteAffectation:
        ZEB_COMPTE_VERBS(CompteAffectation)
    case SetKind::CompteMode:
        ZEB_COMPTE_VERBS(CompteMode)
    case SetKind::CompteChequier:
        ZEB_COMPTE_VERBS(CompteChequier)
    case SetKind::CompteOpPred:
        ZEB_COMPTE_VERBS(CompteOperationPredefinie)
    case SetKind::CompteOpAuto:
        ZEB_COMPTE_VERBS(CompteOperationAutomatique)
    }
#undef ZEB_USER_VERBS
#undef ZEB_COMPTE_VERBS
}

// --- Trace lines of the base -----------------------------------------------------------------

PString ZEBUserSynchronizer::TraceAccount(ZEBCompte* account)
{
    Str255 name = {};
    if (account)
        account->GetName(name);
    return ZEBSyncFillMessage(PString("Compte ^1"), name);
}

void ZEBUserSynchronizer::TraceSet(ConstStr255Param where, const char* action, CPResourceSet* set, ResID id)
{
    if (mTracesDropped)
        return;
    Str255 name = {};
    if (set)
        set->GetName(id, name);
    Trace(PString("Event\t^1\t^2\t^3"), where, PString::FromUTF8(action), name);
}

void ZEBUserSynchronizer::TraceSet(ZEBCompte* account, const char* action, CPResourceSet* set, ResID id)
{
    if (mTracesDropped)
        return;
    TraceSet(TraceAccount(account), action, set, id);
}

#define ZEB_GROUP_TRACES(Name, Word)                                                              \
    void ZEBUserSynchronizer::User##Name##Added(CPResourceSet* set, ResID id)                     \
    {                                                                                             \
        TraceSet(PString("Groupe"), "Add" Word, set, id);                                         \
    }                                                                                             \
    void ZEBUserSynchronizer::User##Name##Modified(CPResourceSet* set, ResID id, const void*, const void*) \
    {                                                                                             \
        TraceSet(PString("Groupe"), "Modify" Word, set, id);                                      \
    }                                                                                             \
    void ZEBUserSynchronizer::User##Name##Renamed(CPResourceSet* set, ResID id)                   \
    {                                                                                             \
        TraceSet(PString("Groupe"), "Rename" Word, set, id);                                      \
    }                                                                                             \
    void ZEBUserSynchronizer::User##Name##Deleted(CPResourceSet* set, ResID id)                   \
    {                                                                                             \
        TraceSet(PString("Groupe"), "Delete" Word, set, id);                                      \
    }
ZEB_GROUP_TRACES(Color, "Color")
ZEB_GROUP_TRACES(Devise, "Devise")
ZEB_GROUP_TRACES(Categorie, "Categorie")
ZEB_GROUP_TRACES(Affectation, "Affectation")
ZEB_GROUP_TRACES(Mode, "Mode")
#undef ZEB_GROUP_TRACES

#define ZEB_ACCOUNT_TRACES(Name, Word)                                                                     \
    void ZEBUserSynchronizer::Compte##Name##Added(ZEBCompte* account, CPResourceSet* set, ResID id)       \
    {                                                                                                      \
        TraceSet(account, "Add" Word, set, id);                                                            \
    }                                                                                                      \
    void ZEBUserSynchronizer::Compte##Name##Modified(ZEBCompte* account, CPResourceSet* set, ResID id,    \
                                                     const void*, const void*)                             \
    {                                                                                                      \
        TraceSet(account, "Modify" Word, set, id);                                                         \
    }                                                                                                      \
    void ZEBUserSynchronizer::Compte##Name##Renamed(ZEBCompte* account, CPResourceSet* set, ResID id)     \
    {                                                                                                      \
        TraceSet(account, "Rename" Word, set, id);                                                         \
    }                                                                                                      \
    void ZEBUserSynchronizer::Compte##Name##Deleted(ZEBCompte* account, CPResourceSet* set, ResID id)     \
    {                                                                                                      \
        TraceSet(account, "Delete" Word, set, id);                                                         \
    }
ZEB_ACCOUNT_TRACES(Categorie, "Categorie")
ZEB_ACCOUNT_TRACES(Affectation, "Affectation")
ZEB_ACCOUNT_TRACES(Mode, "Mode")
ZEB_ACCOUNT_TRACES(Chequier, "Chequier")
ZEB_ACCOUNT_TRACES(OperationPredefinie, "OperationPredefinie")
ZEB_ACCOUNT_TRACES(OperationAutomatique, "OperationAutomatique")
#undef ZEB_ACCOUNT_TRACES

void ZEBUserSynchronizer::CompteDeviseChanged(ZEBCompte* account)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("CompteDeviseChanged"), PString());
}
void ZEBUserSynchronizer::CompteTypeChanged(ZEBCompte* account)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("CompteTypeChanged"), PString());
}
void ZEBUserSynchronizer::CompteBanqueInfosChanged(ZEBCompte* account)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("CompteBanqueInfosChanged"), PString());
}
void ZEBUserSynchronizer::CompteOperationAdded(ZEBCompte* account, UInt32, const Operation& operation)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("AddOperation"), operation.libelle);
}
void ZEBUserSynchronizer::CompteOperationModified(ZEBCompte* account, UInt32, const Operation&,
                                                  const Operation& after)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("ModifyOperation"), after.libelle);
}
void ZEBUserSynchronizer::CompteOperationDeleted(ZEBCompte* account, UInt32, const Operation& operation)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("DeleteOperation"), operation.libelle);
}
void ZEBUserSynchronizer::CompteSousOperationAdded(ZEBCompte* account, UInt32, const Operation&, UInt32,
                                                   const SousOperation& sousOperation)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("AddSousOperation"), sousOperation.libelle);
}
void ZEBUserSynchronizer::CompteSousOperationModified(ZEBCompte* account, UInt32, const Operation&, UInt32,
                                                      const SousOperation&, const SousOperation& after)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("ModifySousOperation"), after.libelle);
}
void ZEBUserSynchronizer::CompteSousOperationDeleted(ZEBCompte* account, UInt32, const Operation&, UInt32,
                                                     const SousOperation& sousOperation)
{
    if (!mTracesDropped)
        Trace(PString("Event\t^1\t^2\t^3"), TraceAccount(account), PString("DeleteSousOperation"),
          sousOperation.libelle);
}

// --- Log ---------------------------------------------------------------------------------------

void ZEBUserSynchronizer::Log(ConstStr255Param message, ConstStr255Param text1, ConstStr255Param text2,
                              ConstStr255Param text3)
{
    CPFileSpec file{};
    if (!GetLogFile(file))
        return;
    // Date and time of the same instant, both in local time; the text in UTF-8, as every
    // text file meant for people.
    const CPDate now = CPGetCurrentDate();
    const PString filled = ZEBSyncFillMessage(message, text1, text2, text3);
    std::string line = CPDateToString(now).ToUTF8();
    line += '\t';
    line += CPTimeToString(now).ToUTF8();
    line += '\t';
    line += filled.ToUTF8();
    line += '\r';
    AppendLine(file, line);
}

void ZEBUserSynchronizer::LogError(ConstStr255Param message, ConstStr255Param text1, ConstStr255Param text2,
                                   ConstStr255Param text3)
{
    Log(message, text1, text2, text3);
}

// --- Scope -----------------------------------------------------------------------------------------

ZEBStackSynchronizeState::ZEBStackSynchronizeState(ZEBUserSynchronizer* synchronizer, bool listening)
    : mSynchronizer(synchronizer), mSaved(synchronizer ? synchronizer->mListening : false)
{
    if (mSynchronizer)
        mSynchronizer->mListening = listening;
}

ZEBStackSynchronizeState::~ZEBStackSynchronizeState()
{
    if (mSynchronizer)
        mSynchronizer->mListening = mSaved;
}
