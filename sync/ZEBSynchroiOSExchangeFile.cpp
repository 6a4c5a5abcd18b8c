#include "sync/ZEBSynchroiOSExchangeFile.h"

#include <cmath>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteTransfers.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "core/CPRect.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/TimeUnit.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace {

constexpr double kTolerance = 1e-4;

bool Differ(double a, double b)
{
    const double d = a - b;
    return d < -kTolerance || d > kTolerance;
}
bool SameText(ConstStr255Param a, ConstStr255Param b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }
bool SameDay(CPDate a, CPDate b) { return (a == 0 && b == 0) || (a != 0 && b != 0 && CPSameDate(a, b, false)); }

void PutInt(const CPPlistRef& d, const char* key, SInt64 v) { d->Set(key, CPPlistObject::NewInteger(v)); }
void PutReal(const CPPlistRef& d, const char* key, double v) { d->Set(key, CPPlistObject::NewReal(v)); }
void PutBool(const CPPlistRef& d, const char* key, bool v) { d->Set(key, CPPlistObject::NewBoolean(v)); }
void PutText(const CPPlistRef& d, const char* key, ConstStr255Param v)
{
    d->Set(key, CPPlistObject::NewString(PString(v).ToUTF8()));
}
void PutDate(const CPPlistRef& d, const char* key, CPDate v) { d->Set(key, CPPlistObject::NewDate(CPPropertyListDate(v))); }

// The common start: "id", and "name" when given and new.
void PutHead(const CPPlistRef& d, SInt64 id, ConstStr255Param name, ConstStr255Param oldName)
{
    PutInt(d, "id", id);
    if (name && (!oldName || !SameText(name, oldName)))
        PutText(d, "name", name);
}

// Checked readers of one key into a field; an absent key leaves it, a bad one fails.
// Each key is looked up once.
struct Reader {
    const CPPlistRef& d;
    bool ok = true;

    bool Has(const char* key) const { return d->Get(key) != nullptr; }
    template <class T>
    void Int(const char* key, SInt64 min, SInt64 max, T& field)
    {
        const CPPlistRef value = d->Get(key);
        if (!value)
            return;
        SInt64 v = 0;
        if (ZEBSyncIntegerOf(value, min, max, v))
            field = T(v);
        else
            ok = false;
    }
    void Real(const char* key, double& field)
    {
        const CPPlistRef value = d->Get(key);
        if (!value)
            return;
        double v = 0;
        if (ZEBSyncRealOf(value, v))
            field = v;
        else
            ok = false;
    }
    void Bool(const char* key, Boolean& field)
    {
        const CPPlistRef value = d->Get(key);
        if (!value)
            return;
        bool v = false;
        if (ZEBSyncBoolOf(value, v))
            field = v;
        else
            ok = false;
    }
    // Cut to the field's capacity.
    void Text(const char* key, unsigned char* field, size_t capacity)
    {
        const CPPlistRef value = d->Get(key);
        if (!value)
            return;
        PString v;
        if (!ZEBSyncTextOf(value, v)) {
            ok = false;
            return;
        }
        const size_t n = std::min<size_t>(v.GetLength(), capacity);
        field[0] = UInt8(n);
        std::memcpy(field + 1, v.Data() + 1, n);
    }
    void Date(const char* key, CPDate& field)
    {
        const CPPlistRef v = d->Get(key);
        if (!v)
            return;
        if (v->Kind() != CPPlistKind::Date || !std::isfinite(v->DateValue())) {
            ok = false;
            return;
        }
        field = CPPropertyListToCPDate(v->DateValue());
    }
};

// The records are packed: their fields are read through a local copy.
#define ZEB_READ_INT(in, key, min, max, field) \
    do {                                       \
        auto value_ = (field);                 \
        (in).Int(key, min, max, value_);       \
        (field) = value_;                      \
    } while (0)
#define ZEB_READ(in, Kind, key, field) \
    do {                               \
        auto value_ = (field);         \
        (in).Kind(key, value_);        \
        (field) = value_;              \
    } while (0)

bool ReadHead(const CPPlistRef& d, SInt16& id, PString& name)
{
    return d && d->Kind() == CPPlistKind::Dictionary && ZEBSyncGetShort(d, "id", id) && ZEBSyncGetText(d, "name", name);
}

// A related record's local id from its distant one; false when absent, bad (in fails)
// or not mapped.
bool LocalIdOf(ZEBSynchroiOSExchangeFile& file, Reader& in, const char* key, SInt16 scope, const char* object,
               ResID& out)
{
    const CPPlistRef value = in.d->Get(key);
    if (!value)
        return false;
    SInt64 distant = 0, local = 0;
    if (!ZEBSyncIntegerOf(value, INT64_MIN, INT64_MAX, distant))
        in.ok = false;
    if (!in.ok || !file.Local(scope, object, distant, 0, 32767, local))
        return false;
    out = ResID(local);
    return true;
}

// What operations and sub-operations share: "libl", "cate", "affe" (the account's own
// records of those names), "mois", "mont", and "mntO" with "devO" (none when it is
// the account's currency).
template <class Record>
void ReadShared(ZEBSynchroiOSExchangeFile& file, Reader& in, const CPPlistRef& d, ZEBCompte& account, Record& r)
{
    in.Text("libl", r.libelle, sizeof r.libelle - 1);
    ResID master = 0;
    if (LocalIdOf(file, in, "cate", 0, "cate", master))
        r.categorie = file.AccountCategorie(account, master);
    if (LocalIdOf(file, in, "affe", 0, "affe", master))
        r.affectation = file.AccountAffectation(account, master);
    ZEB_READ_INT(in, "mois", 0, 12, r.mois);
    ZEB_READ(in, Real, "mont", r.montant);
    PString devO;
    double original = 0;
    if (ZEBSyncGetReal(d, "mntO", original) && ZEBSyncGetText(d, "devO", devO)) {
        DeviseCode code = 0;
        if (!ZEBSyncCurrencyCode(devO.ToUTF8(), code) || code == account.GetCurrency()) {
            r.deviseOrigine = 0;
            r.montantOrigine = 0;
        } else {
            r.deviseOrigine = code;
            r.montantOrigine = original;
        }
    }
}

bool IsChequeMode(const Mode& m) { return m.type == 1 || m.type == 5; }

// The cheque book whose next number a mode sends.
ResID ModeChequier(ZEBCompte& account, const Mode& m)
{
    CPResourceSet* books = account.GetChequiers();
    if (!books)
        return 0;
    if (m.askForChequier)
        return books->Count() > 0 ? books->IdAt(1) : ResID(0);
    return m.chequierID != 0 && books->Exists(m.chequierID) ? ResID(m.chequierID) : ResID(0);
}

// The book's next cheque becomes the one the text names.
bool SetNextCheque(ZEBCompte& account, ResID book, ConstStr255Param number)
{
    SInt16 position = 0;
    if (!account.ParseChequeNumber(book, number, &position) || position < 1)
        return false;
    Chequier c;
    account.GetChequiers()->ReadRecord(book, c);
    c.next = position;
    account.GetChequiers()->WriteRecord(book, c);
    return true;
}

// A month code of an automatic operation: 1 to 12 or the three default codes.
bool IsAutoMonth(SInt64 v) { return (v >= 0 && v <= 12) || (v >= kDefaultMonthPrevious && v <= kDefaultMonthNext); }

// The group's record of the same name as the account's (0: none; none is made).
ResID MasterByName(CPResourceSet* accountSet, ResID id, CPResourceSet* master)
{
    if (!accountSet || !master || id == 0 || !accountSet->Exists(id))
        return 0;
    Str255 name = {};
    accountSet->GetName(id, name);
    return master->ExistsNamed(name) ? master->IdByName(name) : ResID(0);
}

// The account's record of the same name as the group's, made from it when missing.
template <class Record, class AccountSet, class MasterSet>
ResID AccountByName(AccountSet* accountSet, ResID masterId, MasterSet* master)
{
    if (!accountSet || !master || masterId == 0 || !master->Exists(masterId))
        return 0;
    Str255 name = {};
    master->GetName(masterId, name);
    if (accountSet->ExistsNamed(name))
        return accountSet->IdByName(name);
    Record record;
    master->ReadRecord(masterId, record);
    const ResID id = accountSet->UniqueID();
    accountSet->AddRecord(id, name, record, nullptr);
    return accountSet->Exists(id) ? id : ResID(0);
}

} // namespace

ZEBSynchroiOSExchangeFile::~ZEBSynchroiOSExchangeFile() = default;

std::string ZEBSyncCurrencyText(DeviseCode code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((code >> shift) & 0xFF);
    const size_t a = text.find_first_not_of(" \0", 0, 2);
    if (a == std::string::npos)
        return {};
    const size_t b = text.find_last_not_of(" \0", std::string::npos, 2);
    return text.substr(a, b - a + 1);
}

bool ZEBSyncCurrencyCode(const std::string& text, DeviseCode& out)
{
    const PString mac = PString::FromUTF8(text);
    if (mac.GetLength() == 0 || mac.GetLength() > 4)
        return false;
    DeviseCode code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | (i < mac.GetLength() ? mac[i + 1] : UInt8(' '));
    out = code;
    return true;
}

ResID ZEBSynchroiOSExchangeFile::MasterCategorie(ZEBCompte& account, ResID id)
{
    return mGroup && id != 0 ? MasterByName(account.GetCategories(), id, mGroup->GetCategories()) : ResID(0);
}

ResID ZEBSynchroiOSExchangeFile::MasterAffectation(ZEBCompte& account, ResID id)
{
    return mGroup && id != 0 ? MasterByName(account.GetAffectations(), id, mGroup->GetAffectations()) : ResID(0);
}

ResID ZEBSynchroiOSExchangeFile::AccountCategorie(ZEBCompte& account, ResID masterId)
{
    return mGroup ? AccountByName<Categorie>(account.GetCategories(), masterId, mGroup->GetCategories()) : ResID(0);
}

ResID ZEBSynchroiOSExchangeFile::AccountAffectation(ZEBCompte& account, ResID masterId)
{
    return mGroup ? AccountByName<Affectation>(account.GetAffectations(), masterId, mGroup->GetAffectations())
                  : ResID(0);
}

SInt64 ZEBSynchroiOSExchangeFile::Distant(SInt16 scope, const char* object, SInt64 local)
{
    SInt64 distant = local;
    if (mSynchronizer)
        mSynchronizer->LocalToDistant(scope, object, local, distant);
    return distant;
}

bool ZEBSynchroiOSExchangeFile::Local(SInt16 scope, const char* object, SInt64 distant, SInt64 min, SInt64 max,
                                      SInt64& out)
{
    SInt64 local = distant;
    if (mSynchronizer && !mSynchronizer->DistantToLocal(scope, object, distant, local))
        return false;
    if (local < min || local > max)
        return false;
    out = local;
    return true;
}

// --- Writers --------------------------------------------------------------------------------

void ZEBSynchroiOSExchangeFile::WriteDevise(const CPPlistRef& d, SInt64 id, ConstStr255Param name,
                                            const Devise* r, ConstStr255Param oldName, const Devise* old)
{
    PutHead(d, id, name, oldName);
    if (!r)
        return;
    if (!old || Differ(r->taux, old->taux))
        PutReal(d, "taux", r->taux);
    if (!old || Differ(r->base, old->base))
        PutReal(d, "base", r->base);
    if (!old || !SameText(r->monnaie, old->monnaie))
        PutText(d, "monn", r->monnaie);
    if (!old || !SameText(r->symbol, old->symbol))
        PutText(d, "symb", r->symbol);
}

void ZEBSynchroiOSExchangeFile::WriteColor(const CPPlistRef& d, SInt64 id, ConstStr255Param name,
                                           const CPRGBColor* c, ConstStr255Param oldName, const CPRGBColor* old)
{
    PutHead(d, id, name, oldName);
    if (!c)
        return;
    if (!old || c->red != old->red)
        PutInt(d, "red ", c->red);
    if (!old || c->green != old->green)
        PutInt(d, "gren", c->green);
    if (!old || c->blue != old->blue)
        PutInt(d, "blue", c->blue);
}

void ZEBSynchroiOSExchangeFile::WriteCategorie(const CPPlistRef& d, SInt64 id, ConstStr255Param name,
                                               const Categorie* r, ConstStr255Param oldName, const Categorie* old)
{
    PutHead(d, id, name, oldName);
    if (!r)
        return;
    if (!old || r->type != old->type)
        PutInt(d, "dep ", SInt64(r->type) - 1);
    if (!old || Differ(r->objectif, old->objectif))
        PutReal(d, "objt", r->objectif);
    if (!old || r->pictogram != old->pictogram)
        PutInt(d, "icon", r->pictogram);
}

void ZEBSynchroiOSExchangeFile::WriteAffectation(const CPPlistRef& d, SInt64 id, ConstStr255Param name,
                                                 const Affectation* r, ConstStr255Param oldName,
                                                 const Affectation* old)
{
    PutHead(d, id, name, oldName);
    if (r && (!old || Differ(r->objectif, old->objectif)))
        PutReal(d, "objt", r->objectif);
}

void ZEBSynchroiOSExchangeFile::WriteCompteType(const CPPlistRef& d, ZEBCompte& account)
{
    PutInt(d, "type", account.GetAccountType());
}

void ZEBSynchroiOSExchangeFile::WriteCompteBanque(const CPPlistRef& d, ZEBCompte& account)
{
    ZEBCompteBanqueInfos bank;
    account.GetBankRecord(bank);
    PutText(d, "contact", bank.contacts[0].Name);
    PutText(d, "tel", bank.contacts[0].Phone);
    PutText(d, "banque", bank.banque);
    PutText(d, "num", bank.numeroCompte);
}

void ZEBSynchroiOSExchangeFile::WriteMode(const CPPlistRef& d, SInt64 distantAccount, bool withAccount,
                                          ZEBCompte& account, SInt64 id, ConstStr255Param name, const Mode* r,
                                          ConstStr255Param oldName, const Mode* old)
{
    PutInt(d, "id", id);
    if (withAccount)
        PutInt(d, "cpte", distantAccount);
    if (name && (!oldName || !SameText(name, oldName)))
        PutText(d, "name", name);
    if (!r)
        return;
    if (!old || r->type != old->type) {
        PutInt(d, "type", r->type);
        PutInt(d, "deb ", r->debitModeType.ModeType);
        PutInt(d, "deb1", r->debitModeType.Types.Differed.MonthDay);
        PutInt(d, "deb2", r->debitModeType.Types.Differed.StopDay);
        PutInt(d, "crd ", r->creditModeType.ModeType);
        PutInt(d, "crd1", r->creditModeType.Types.Differed.MonthDay);
        PutInt(d, "crd2", r->creditModeType.Types.Differed.StopDay);
    }
    if (IsChequeMode(*r)) {
        Str255 next = {};
        if (const ResID book = ModeChequier(account, *r); book != 0 && account.GetNextChequeNumber(book, next))
            PutText(d, "nchq", next);
    }
}

void ZEBSynchroiOSExchangeFile::WriteOpAuto(const CPPlistRef& d, SInt16 accountId, SInt64 distantAccount,
                                            bool withAccount, ZEBCompte& account, SInt64 id, ConstStr255Param name,
                                            const OperationAuto* r, ConstStr255Param oldName,
                                            const OperationAuto* old)
{
    PutInt(d, "id", id);
    if (withAccount)
        PutInt(d, "cpte", distantAccount);
    if (name && (!oldName || !SameText(name, oldName)))
        PutText(d, "name", name);
    if (!r)
        return;
    if (!old || !SameDay(r->next, old->next) || r->nextDay != old->nextDay || r->periode != old->periode ||
        r->periodeUnit != old->periodeUnit) {
        PutDate(d, "next", r->next);
        PutInt(d, "nday", r->nextDay);
        PutInt(d, "dlay", r->periode);
        PutInt(d, "dlau", r->periodeUnit);
    }
    if (!old || r->hasDateLimit != old->hasDateLimit || (r->hasDateLimit && !SameDay(r->dateLimit, old->dateLimit))) {
        PutBool(d, "lin?", r->hasDateLimit);
        if (r->hasDateLimit)
            PutDate(d, "limd", r->dateLimit);
    }
    if (!old || r->hasNbrLimit != old->hasNbrLimit || r->numberLimit != old->numberLimit) {
        PutBool(d, "lid?", r->hasNbrLimit);
        if (r->hasNbrLimit)
            PutInt(d, "limn", r->numberLimit);
    }
    if (!old || r->number != old->number)
        PutInt(d, "nth ", r->number);
    if (!old || r->createBefore != old->createBefore ||
        (r->before != 0 && (r->before != old->before || r->beforeUnit != old->beforeUnit))) {
        PutBool(d, "bef?", r->createBefore);
        if (r->createBefore) {
            PutInt(d, "befo", r->before);
            PutInt(d, "befu", r->beforeUnit);
        }
    }
    if (!old || r->doNotConvert != old->doNotConvert)
        PutBool(d, "np2e", !r->doNotConvert);
    if (!old || !SameText(r->libelle, old->libelle))
        PutText(d, "libl", r->libelle);
    if (!old || r->debCred != old->debCred || !SameText(r->montant, old->montant)) {
        double amount = 0;
        if (!CPStringToNumber(r->montant, amount) || !std::isfinite(amount))
            amount = 0;
        PutReal(d, "mont", r->debCred == 0 ? -amount : amount);
    }
    if (!old || r->categorie != old->categorie)
        PutInt(d, "cate", Distant(0, "cate", MasterCategorie(account, r->categorie)));
    if (!old || r->affectation != old->affectation)
        PutInt(d, "affe",
               Distant(0, "affe", MasterAffectation(account, r->affectation)));
    if (!old || r->mois != old->mois)
        PutInt(d, "mois", r->mois);
    if (!old || r->mode != old->mode)
        PutInt(d, "mode", Distant(accountId, "mode", r->mode));
    bool filterChanged = !old;
    std::string filter;
    for (SInt16 m = 1; m <= 12; ++m) {
        filter += IsMonthInFilter(*r, m) ? 'Y' : 'N';
        filterChanged = filterChanged || IsMonthInFilter(*r, m) != IsMonthInFilter(*old, m);
    }
    if (filterChanged)
        d->Set("filt", CPPlistObject::NewString(filter));
}

namespace {

// Where a record's keys go: its dictionary, or straight its XML text.
struct DictSink {
    const CPPlistRef& d;
    void Int(const char* key, SInt64 v) { PutInt(d, key, v); }
    void Real(const char* key, double v) { PutReal(d, key, v); }
    void Bool(const char* key, bool v) { PutBool(d, key, v); }
    void Text(const char* key, ConstStr255Param v) { PutText(d, key, v); }
    void Date(const char* key, CPDate v) { PutDate(d, key, v); }
    void String(const char* key, std::string v) { d->Set(key, CPPlistObject::NewString(std::move(v))); }
};

struct XMLSink {
    CPPlistXMLDict& x;
    void Int(const char* key, SInt64 v) { x.Integer(key, v); }
    void Real(const char* key, double v) { x.Real(key, v); }
    void Bool(const char* key, bool v) { x.Boolean(key, v); }
    void Text(const char* key, ConstStr255Param v) { x.MacRomanString(key, v); }
    void Date(const char* key, CPDate v) { x.Date(key, CPPropertyListDate(v)); }
    void String(const char* key, const std::string& v) { x.String(key, v); }
};

} // namespace

template <class Sink>
void ZEBSynchroiOSExchangeFile::PutOperation(Sink& d, SInt16 accountId, ZEBCompte& account, SInt64 id,
                                             const Operation& r, const Operation* old)
{
    d.Int("id", id);
    if (!old || !SameDay(r.date, old->date))
        d.Date("date", r.date);
    if (!old || !SameDay(r.datePointe, old->datePointe))
        d.Date("datP", r.datePointe);
    if (!old || !SameText(r.libelle, old->libelle))
        d.Text("libl", r.libelle);
    if (!old || r.categorie != old->categorie)
        d.Int("cate", Distant(0, "cate", MasterCategorie(account, r.categorie)));
    if (!old || r.affectation != old->affectation)
        d.Int("affe", Distant(0, "affe", MasterAffectation(account, r.affectation)));
    if (!old || r.mois != old->mois)
        d.Int("mois", r.mois);
    if (!old || r.mode != old->mode)
        d.Int("mode", Distant(accountId, "mode", r.mode));
    if (!old || !SameText(r.noCheque, old->noCheque))
        d.Text("no  ", r.noCheque);
    if (!old || r.status != old->status)
        d.Int("stat", r.status);
    if (!old || Differ(r.montant, old->montant))
        d.Real("mont", r.montant);
    if (r.deviseOrigine != 0) {
        if (!old || Differ(r.montantOrigine, old->montantOrigine))
            d.Real("mntO", r.montantOrigine);
        if (!old || r.deviseOrigine != old->deviseOrigine)
            d.String("devO", ZEBSyncCurrencyText(r.deviseOrigine));
    }
    if (!old || !SameText(r.releve, old->releve))
        d.Text("rele", r.releve);
    if (r.automatique != 0 && (!old || r.automatique != old->automatique))
        d.Int("auto", Distant(accountId, "auto", r.automatique));

    // The other end of a transfer, when its account is open and synchronised.
    if (r.virementId == 0 || r.virementKey == 0 || !mGroup || !account.GetTargets() ||
        !account.GetTargets()->Exists(r.virementId))
        return;
    ZEBTransferDestination destination;
    if (!ZEBFindTransferDestination(account, r.virementId, false, false, destination) || !destination.account)
        return;
    auto* entry = dynamic_cast<ZEBGroupAccount*>(destination.account);
    ResID otherId = 0;
    if (!entry || !mGroup->GetAccounts().GetAccountIdOf(entry, otherId) || !ZEBSyncIsCompteListed(mGroup, otherId))
        return;
    UInt32 linkedId = 0;
    Operation linked;
    if (!ZEBFindOperationByTransferKey(*destination.account, r.virementKey, linkedId, linked))
        return;
    d.Int("virCpt", Distant(0, "cpte", otherId));
    d.Int("virOp", Distant(otherId, "oper", linked.header.dataID));
    d.Bool("virDe", true);
}

template <class Sink>
void ZEBSynchroiOSExchangeFile::PutSousOperation(Sink& d, ZEBCompte& account, SInt64 id, const SousOperation& r,
                                                 const SousOperation* old)
{
    d.Int("id", id);
    if (!old || !SameText(r.libelle, old->libelle))
        d.Text("libl", r.libelle);
    if (!old || r.categorie != old->categorie)
        d.Int("cate", Distant(0, "cate", MasterCategorie(account, r.categorie)));
    if (!old || r.affectation != old->affectation)
        d.Int("affe", Distant(0, "affe", MasterAffectation(account, r.affectation)));
    if (!old || r.mois != old->mois)
        d.Int("mois", r.mois);
    if (!old || Differ(r.montant, old->montant))
        d.Real("mont", r.montant);
    if (r.deviseOrigine != 0) {
        if (!old || Differ(r.montantOrigine, old->montantOrigine))
            d.Real("mntO", r.montantOrigine);
        if (!old || r.deviseOrigine != old->deviseOrigine)
            d.String("devO", ZEBSyncCurrencyText(r.deviseOrigine));
    }
}

void ZEBSynchroiOSExchangeFile::WriteOperation(const CPPlistRef& d, SInt16 accountId, ZEBCompte& account,
                                               SInt64 id, const Operation& r, const Operation* old)
{
    DictSink sink{d};
    PutOperation(sink, accountId, account, id, r, old);
}

void ZEBSynchroiOSExchangeFile::WriteOperation(CPPlistXMLDict& d, SInt16 accountId, ZEBCompte& account,
                                               SInt64 id, const Operation& r, const Operation* old)
{
    XMLSink sink{d};
    PutOperation(sink, accountId, account, id, r, old);
}

void ZEBSynchroiOSExchangeFile::WriteSousOperation(const CPPlistRef& d, SInt16, ZEBCompte& account, SInt64 id,
                                                   const SousOperation& r, const SousOperation* old)
{
    DictSink sink{d};
    PutSousOperation(sink, account, id, r, old);
}

void ZEBSynchroiOSExchangeFile::WriteSousOperation(CPPlistXMLDict& d, SInt16, ZEBCompte& account, SInt64 id,
                                                   const SousOperation& r, const SousOperation* old)
{
    XMLSink sink{d};
    PutSousOperation(sink, account, id, r, old);
}

// --- Readers ------------------------------------------------------------------------------------

bool ZEBSynchroiOSExchangeFile::ReadDevise(const CPPlistRef& d, SInt16& id, PString& name, Devise& r)
{
    if (!ReadHead(d, id, name))
        return false;
    Reader in{d};
    ZEB_READ(in, Real, "taux", r.taux);
    ZEB_READ(in, Real, "base", r.base);
    in.Text("monn", r.monnaie, sizeof r.monnaie - 1);
    in.Text("symb", r.symbol, sizeof r.symbol - 1);
    return in.ok;
}

bool ZEBSynchroiOSExchangeFile::ReadColor(const CPPlistRef& d, SInt16& id, PString& name, CPRGBColor& c)
{
    if (!ReadHead(d, id, name) || id < 0 || id > 31)
        return false;
    Reader in{d};
    ZEB_READ_INT(in, "red ", 0, 65535, c.red);
    ZEB_READ_INT(in, "gren", 0, 65535, c.green);
    ZEB_READ_INT(in, "blue", 0, 65535, c.blue);
    return in.ok;
}

bool ZEBSynchroiOSExchangeFile::ReadCategorie(const CPPlistRef& d, SInt16& id, PString& name, Categorie& r)
{
    if (!ReadHead(d, id, name))
        return false;
    Reader in{d};
    SInt64 dep = SInt64(r.type) - 1;
    in.Int("dep ", -1, 2, dep);
    r.type = TypeOfCategorie(dep + 1);
    ZEB_READ(in, Real, "objt", r.objectif);
    ZEB_READ_INT(in, "icon", -32768, 32767, r.pictogram);
    return in.ok;
}

bool ZEBSynchroiOSExchangeFile::ReadAffectation(const CPPlistRef& d, SInt16& id, PString& name, Affectation& r)
{
    if (!ReadHead(d, id, name))
        return false;
    Reader in{d};
    ZEB_READ(in, Real, "objt", r.objectif);
    return in.ok;
}

void ZEBSynchroiOSExchangeFile::ReadCompteType(const CPPlistRef& d, ZEBCompte& account)
{
    SInt64 type = 0;
    if (ZEBSyncGetInteger(d, "type", 1, 7, type))
        account.SetAccountType(UInt8(type));
}

void ZEBSynchroiOSExchangeFile::ReadCompteDevise(const CPPlistRef& d, ZEBCompte& account)
{
    PString text;
    DeviseCode code = 0;
    // The account's own currency is left as it is: nothing to write.
    if (ZEBSyncGetText(d, "devise", text) && ZEBSyncCurrencyCode(text.ToUTF8(), code) &&
        code != account.GetCurrency())
        account.SetCurrency(code);
}

bool ZEBSynchroiOSExchangeFile::ReadCompteBanque(const CPPlistRef& d, ZEBCompte& account)
{
    ZEBCompteBanqueInfos bank;
    account.GetBankRecord(bank);
    Reader in{d};
    in.Text("contact", bank.contacts[0].Name, sizeof bank.contacts[0].Name - 1);
    in.Text("tel", bank.contacts[0].Phone, sizeof bank.contacts[0].Phone - 1);
    in.Text("banque", bank.banque, sizeof bank.banque - 1);
    in.Text("num", bank.numeroCompte, sizeof bank.numeroCompte - 1);
    return account.StoreBankRecord(bank);
}

bool ZEBSynchroiOSExchangeFile::ReadMode(const CPPlistRef& d, SInt16, ZEBCompte& account, SInt16& id, PString& name,
                                         Mode& r)
{
    if (!ReadHead(d, id, name))
        return false;
    Reader in{d};
    ZEB_READ_INT(in, "type", 0, 255, r.type);
    if (in.Has("deb ")) {
        ZEB_READ_INT(in, "deb ", 0, 255, r.debitModeType.ModeType);
        r.debitModeType.Enabled = true;
    }
    ZEB_READ_INT(in, "deb1", -32768, 32767, r.debitModeType.Types.Differed.MonthDay);
    ZEB_READ_INT(in, "deb2", -32768, 32767, r.debitModeType.Types.Differed.StopDay);
    if (in.Has("crd ")) {
        ZEB_READ_INT(in, "crd ", 0, 255, r.creditModeType.ModeType);
        r.creditModeType.Enabled = true;
    }
    ZEB_READ_INT(in, "crd1", -32768, 32767, r.creditModeType.Types.Differed.MonthDay);
    ZEB_READ_INT(in, "crd2", -32768, 32767, r.creditModeType.Types.Differed.StopDay);
    if (!in.ok)
        return false;
    PString next;
    CPResourceSet* books = account.GetChequiers();
    if (!IsChequeMode(r) || !books || !ZEBSyncGetText(d, "nchq", next))
        return true;
    if (next.GetLength() > 7)
        next.SetLength(7);
    if (r.askForChequier) {
        for (SInt16 i = 1; i <= books->Count(); ++i) {
            const ResID book = books->IdAt(i);
            if (account.IsChequeNumberOfChequier(book, next)) {
                SetNextCheque(account, book, next);
                break;
            }
        }
    } else if (r.chequierID != 0) {
        if (books->Exists(r.chequierID))
            SetNextCheque(account, r.chequierID, next);
    } else {
        double first = 0;
        Chequier c;
        Chequier::Init(c);
        if (CPStringToNumber(next, first) && first >= 0 && first <= INT32_MAX) {
            c.prefix[0] = 0;
            c.first = SInt32(first);
            Str255 bookName = {};
            books->GetDefaultName(bookName);
            books->MakeUniqueName(bookName);
            const ResID book = books->UniqueID();
            books->Add(book, bookName, &c, sizeof c, nullptr);
            r.chequierID = book;
        }
    }
    return true;
}

bool ZEBSynchroiOSExchangeFile::ReadOpAuto(const CPPlistRef& d, SInt16 accountId, ZEBCompte& account, SInt16& id,
                                           PString& name, OperationAuto& r)
{
    if (!ReadHead(d, id, name))
        return false;
    Reader in{d};
    ZEB_READ(in, Date, "next", r.next);
    ZEB_READ_INT(in, "nday", 0, 31, r.nextDay);
    ZEB_READ_INT(in, "dlay", -32768, 32767, r.periode);
    ZEB_READ_INT(in, "dlau", kTimeSeconds, kTimeYears, r.periodeUnit);
    ZEB_READ(in, Bool, "lin?", r.hasDateLimit);
    ZEB_READ(in, Date, "limd", r.dateLimit);
    ZEB_READ(in, Bool, "lid?", r.hasNbrLimit);
    ZEB_READ_INT(in, "limn", -32768, 32767, r.numberLimit);
    ZEB_READ_INT(in, "nth ", -32768, 32767, r.number);
    ZEB_READ(in, Bool, "bef?", r.createBefore);
    ZEB_READ_INT(in, "befo", -32768, 32767, r.before);
    ZEB_READ_INT(in, "befu", kTimeSeconds, kTimeYears, r.beforeUnit);
    if (in.Has("np2e")) {
        Boolean convert = true;
        in.Bool("np2e", convert);
        r.doNotConvert = !convert;
    }
    in.Text("libl", r.libelle, 255);
    if (in.Has("mont")) {
        double amount = 0;
        in.Real("mont", amount);
        r.debCred = 1;
        if (amount < -kTolerance) {
            r.debCred = 0;
            amount = -amount;
        }
        const SInt16 decimals = mGroup ? mGroup->GetDecimals() : 2;
        const bool grouping = mGroup && mGroup->GetThousandsSeparator();
        CPNumberToString(r.montant, decimals, grouping, amount);
    }
    ResID local = 0;
    if (LocalIdOf(*this, in, "cate", 0, "cate", local))
        r.categorie = AccountCategorie(account, local);
    if (LocalIdOf(*this, in, "affe", 0, "affe", local))
        r.affectation = AccountAffectation(account, local);
    if (in.Has("mois")) {
        SInt64 month = 0;
        if (ZEBSyncGetInteger(d, "mois", 0, 0xFFFF, month) && IsAutoMonth(month))
            r.mois = OpAutoMonth(month);
        else
            in.ok = false;
    }
    if (LocalIdOf(*this, in, "mode", accountId, "mode", local))
        r.mode = local;
    return in.ok;
}

bool ZEBSynchroiOSExchangeFile::ReadOperation(const CPPlistRef& d, SInt16 accountId, ZEBCompte& account, SInt64& id,
                                              Operation& r, ZEBSynchroiOSTransfer* transfer)
{
    if (!d || d->Kind() != CPPlistKind::Dictionary)
        return false;
    Reader in{d};
    const bool monthFollows = r.header.dataID == 0 || (r.date != 0 && r.mois == CPGetMonth(r.date));
    in.Int("id", INT64_MIN, INT64_MAX, id);
    ZEB_READ(in, Date, "date", r.date);
    ZEB_READ(in, Date, "datP", r.datePointe);
    ReadShared(*this, in, d, account, r);
    if (!in.Has("mois") && monthFollows && r.date != 0)
        r.mois = CPMonth(CPGetMonth(r.date));
    ResID local = 0;
    if (LocalIdOf(*this, in, "mode", accountId, "mode", local))
        r.mode = local;
    in.Text("no  ", r.noCheque, sizeof r.noCheque - 1);
    ZEB_READ_INT(in, "stat", 0, 2, r.status);
    in.Text("rele", r.releve, sizeof r.releve - 1);
    if (LocalIdOf(*this, in, "auto", accountId, "auto", local))
        r.automatique = local;
    if (transfer) {
        *transfer = ZEBSynchroiOSTransfer();
        SInt64 compte = 0, operation = 0;
        if (ZEBSyncGetInteger(d, "virCpt", INT64_MIN, INT64_MAX, compte) &&
            ZEBSyncGetInteger(d, "virOp", INT64_MIN, INT64_MAX, operation)) {
            transfer->present = true;
            transfer->compte = compte;
            transfer->operation = operation;
        }
    }
    return in.ok;
}

bool ZEBSynchroiOSExchangeFile::ReadSousOperation(const CPPlistRef& d, SInt16, ZEBCompte& account, SInt64& id,
                                                  SousOperation& r)
{
    if (!d || d->Kind() != CPPlistKind::Dictionary)
        return false;
    Reader in{d};
    in.Int("id", INT64_MIN, INT64_MAX, id);
    ReadShared(*this, in, d, account, r);
    return in.ok;
}
