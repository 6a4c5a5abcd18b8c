#include "modules/list/actions/ZEBCompteListImportAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/exchange/ZEBCompteReader.h"
#include "account/exchange/ZEBImportedOperation.h"
#include "core/CPAlerts.h"
#include "core/CPDateParts.h"
#include "core/CPException.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPTabCrStream.h"
#include "group/ZEBUserPreferences.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "modules/list/actions/ZEBCompteListImportTransfers.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"
#include "statements/ZEBQIFReader.h"
#include "statements/ZEBStatementReader.h"
#include "storage/CPResourceSet.h"

namespace {

// Reads the fields of the current line into the record: column i's text goes into the
// field its name gives, when the column is imported. A text that does not convert is
// reported ("Impossible d'importer ^1 dans ^2 !") and the next field read. The stream is
// left at the start of the next line; true when there is one.
bool ReadLineFields(CPFormattedStream& stream, UInt16 fieldCount, const CPImExStructure& columns,
                    const CPDataStructure& descriptor, void* record)
{
    bool endOfLine = false;
    bool endOfStream = false;
    for (UInt16 i = 1; i <= fieldCount && !endOfLine; ++i) {
        Str255 text = {};
        endOfStream = stream.ReadField(text, endOfLine);
        if (endOfStream && text[0] == 0)
            break;
        Str255 name = {};
        bool used = false;
        columns.GetColumnName(SInt16(i), name, used);
        SInt16 n = 0;
        if (name[0] == 0 || !used || !descriptor.FindFieldByName(name, n))
            continue;
        bool failed = false;
        try {
            descriptor.TextToField(record, n, text);
        } catch (const CPException&) {
            failed = true;
        } catch (SInt16) {
            failed = true;
        }
        // An empty column leaves the field as it was.
        if (failed && text[0] != 0) {
            PString message(258, 7);
            CPReplacePlaceholders(message, text, name);
            CPAlert(message);
        }
    }
    // Columns past those of the first line are skipped.
    if (!endOfLine)
        return stream.NextLine();
    return !endOfStream;
}

} // namespace

ZEBCompteListImportAction::~ZEBCompteListImportAction() = default;

ResID ZEBCompteListImportAction::IdForName(CPResourceSet* set, ConstStr255Param name, const void* defaults)
{
    if (!set || CPLength(name) == 0)
        return 0;
    if (set->ExistsNamed(name))
        return set->IdByName(name);
    const ResID id = set->UniqueID();
    Str255 unique;
    CPCopyPString(name, unique);
    set->MakeUniqueName(unique);
    set->Add(id, unique, defaults, set->GetRecordSize(), nullptr);
    return id;
}

namespace {

// What tells an operation the account holds from another: its day, its amount to the
// group's decimals and its label.
using HeldKey = std::tuple<UInt32, SInt64, std::string>;

HeldKey KeyOf(CPDayNumbers& days, const Operation& op, double unit)
{
    return {days.Of(op.date), std::llround(double(op.montant) / unit),
            std::string(reinterpret_cast<const char*>(op.libelle + 1), op.libelle[0])};
}

// "3 des 20 opérations du fichier « releve.qif » sont déjà dans le compte, de même date,
// même montant et même libellé. Les ajouter à nouveau ? Sinon, seules les 17 autres sont
// ajoutées." and its forms for one and for all.
PString HeldQuestion(const PString& file, size_t held, size_t count)
{
    const std::string name = "« " + PString(file.Data(), 80).ToUTF8() + (file.GetLength() > 80 ? "…" : "") + " »";
    const std::string same = ", de même date, même montant et même libellé. ";
    std::string text;
    if (held == count) {
        text = count == 1 ? "L'opération du fichier " + name + " est déjà dans le compte" + same +
                                "L'ajouter à nouveau ?"
                          : "Les " + std::to_string(count) + " opérations du fichier " + name +
                                " sont déjà dans le compte" + same + "Les ajouter à nouveau ?";
    } else {
        const size_t others = count - held;
        text = std::to_string(held) + " des " + std::to_string(count) + " opérations du fichier " + name +
               (held == 1 ? " est" : " sont") + " déjà dans le compte" + same +
               (held == 1 ? "L'ajouter" : "Les ajouter") + " à nouveau ? Sinon, " +
               (others == 1 ? "seule l'autre est ajoutée." : "seules les " + std::to_string(others) +
                                                               " autres sont ajoutées.");
    }
    return PString::FromUTF8(text);
}

} // namespace

bool ZEBCompteListImportAction::LeaveOutHeld(std::vector<ZEBImportedOperation>& operations)
{
    CPDateZoneHold zone;
    CPDayNumbers days;
    const double unit = std::pow(10.0, -std::max<SInt16>(ZEBGroupDecimals(mAccount), 0));
    std::map<HeldKey, UInt32> held;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        if (!op.header.deleted)
            ++held[KeyOf(days, op, unit)];
    std::vector<bool> again(operations.size(), false);
    size_t count = 0;
    for (size_t i = 0; i < operations.size() && !held.empty(); ++i) {
        const auto found = held.find(KeyOf(days, operations[i].op, unit));
        if (found == held.end())
            continue;
        again[i] = true;
        ++count;
        if (--found->second == 0)
            held.erase(found);
    }
    // Return adds nothing twice.
    if (count == 0 || CPAskYesNoDefaultNo(HeldQuestion(mSourceName, count, operations.size())))
        return true;
    size_t kept = 0;
    for (size_t i = 0; i < operations.size(); ++i) {
        if (again[i])
            continue;
        if (kept != i)
            operations[kept] = std::move(operations[i]);
        ++kept;
    }
    operations.resize(kept);
    return kept > 0;
}

bool ZEBCompteListImportAction::AddImported(std::vector<ZEBImportedOperation>& operations)
{
    mGathered = operations.size();
    if (operations.empty() || (!mSourceName.IsEmpty() && !LeaveOutHeld(operations)))
        return false;
    ZEBCompteChangesGuard changes(mAccount);
    bool added = false;
    try {
        for (ZEBImportedOperation& imported : operations) {
            ZEBAddImportedOperation(mAccount, imported, this);
            added = true;
        }
    } catch (const CPException& e) {
        // The account's refusals, before anything of the operation is written, have the
        // code 1; a failure of the store (a full disk) ends the import whole.
        if (e.GetCode() != 1)
            throw;
        CPAlertCurrentException();
    }
    return added;
}

bool ZEBCompteListImportAction::ImportTabText(CPStream& stream, bool firstLineTitles)
{
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    CPImExStructure columns(&descriptor, false);
    CPTabCrStream text(stream);
    return ImportText(columns, text, firstLineTitles);
}

bool ZEBCompteListImportAction::ImportText(const CPImExStructure& columns, CPFormattedStream& stream,
                                           bool firstLineTitles)
{
    CPStackArrayLoad load(mList.GetRows());
    CPBusyCursor cursor;
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure opDescriptor(sets);
    ZEBSousOpDataStructure sousOpDescriptor(sets);

    stream.SetPosition(0, 1);
    bool endOfStream = false;
    const UInt16 fieldCount = stream.CountFieldsInLine(true, endOfStream);
    // One walk from line to line to the end of the text, whatever its length.
    bool more = stream.GetPosition() < stream.GetLength();
    if (firstLineTitles && more)
        more = stream.NextLine();

    std::vector<ZEBImportedOperation> read;
    while (more) {
        ZEBImportedOperation& imported = read.emplace_back();
        Operation& op = imported.op;
        Operation::InitForCompte(op, mAccount, false);
        more = ReadLineFields(stream, fieldCount, columns, opDescriptor, &op);
        const SInt16 sousOps = op.sousOpsNbr;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        for (SInt16 k = 0; k < sousOps && more; ++k) {
            ZEBImportedOperation::Part& part = imported.parts.emplace_back();
            SousOperation::InitFromOperation(part.sop, op);
            more = ReadLineFields(stream, fieldCount, columns, sousOpDescriptor, &part.sop);
        }
    }
    return AddImported(read);
}

bool ZEBCompteListImportAction::ImportFromAccount(ZEBCompteReader& reader)
{
    CPStackArrayLoad load(mList.GetRows());
    CPBusyCursor cursor;
    ZEBCompteGroup* group = mAccount.GetGroup();
    const DeviseCode reference = group ? group->GetReferenceCurrency() : 0;
    DeviseCode own = mAccount.GetCurrency();
    if (own == 0)
        own = reference;
    const DeviseCode theirs = reader.ReadHeader();
    const bool convert = group && theirs != 0 && theirs != own;
    auto Convert = [&](double amount) {
        return convert ? group->ConvertFromReferenceCurrency(own, group->ConvertToReferenceCurrency(theirs, amount))
                       : amount;
    };

    Categorie categorie;
    Affectation affectation;
    std::memset(static_cast<void*>(&affectation), 0, sizeof affectation);
    Mode mode;
    Titre titre;

    std::vector<ZEBImportedOperation> read;
    Operation source;
    Str255 category = {}, allocation = {}, modeName = {}, security = {};
    UInt32 position = 0;
    for (bool more = reader.FirstOperationWithNames(source, category, allocation, modeName, security, position);
         more; more = reader.NextOperationWithNames(source, category, allocation, modeName, security, position)) {
        ZEBImportedOperation& imported = read.emplace_back();
        Operation& op = imported.op;
        op = source;
        op.categorie = IdForName(mAccount.GetCategories(), category, &categorie);
        op.affectation = IdForName(mAccount.GetAffectations(), allocation, &affectation);
        op.mode = IdForName(mAccount.GetModes(), modeName, &mode);
        op.titre = op.isATitre ? IdForName(mAccount.GetTitres(), security, &titre) : 0;
        // What names records of the other file only.
        op.note = 0;
        op.pj = 0;
        op.virementId = 0;
        op.virementKey = 0;
        op.virementTargetKey = 0;
        op.automatique = 0;
        op.tva = 0;
        op.tiers = 0;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        op.montant = Convert(op.montant);
        op.montantTva = Convert(op.montantTva);

        SousOperation sop;
        Str255 sousCategory = {}, sousAllocation = {};
        UInt32 sousPosition = 0;
        for (bool sub = reader.FirstSousOperationOf(source, sop, sousCategory, sousAllocation, sousPosition); sub;
             sub = reader.NextSousOperationOf(source, sop, sousCategory, sousAllocation, sousPosition)) {
            SousOperation& copy = imported.parts.emplace_back().sop;
            copy = sop;
            copy.categorie = IdForName(mAccount.GetCategories(), sousCategory, &categorie);
            copy.affectation = IdForName(mAccount.GetAffectations(), sousAllocation, &affectation);
            copy.note = 0;
            copy.pj = 0;
            copy.tva = 0;
            copy.montant = Convert(copy.montant);
            copy.montantTva = Convert(copy.montantTva);
        }
    }
    return AddImported(read);
}

namespace {

// The carried-forward amounts set by an import, undone and redone with it.
class ReportChange : public ZEBCompteActionExtra {
public:
    ReportChange(ZEBCompte& account, const MontantSet& old, const MontantSet& now)
        : ZEBCompteActionExtra(account), mOld(old), mNow(now)
    {
    }
    void Undo() override { mAccount.SetReport(mOld); }
    void Redo() override { mAccount.SetReport(mNow); }

private:
    MontantSet mOld;
    MontantSet mNow;
};

// The account's settings an import may set (its kind, flags, currency, carried-forward
// amounts and the records of its header), put back with the import's undo or its
// rollback and set again with its redo: the state after the import is taken when it is
// first undone.
class AccountSettingsChange : public ZEBCompteActionExtra {
public:
    explicit AccountSettingsChange(ZEBCompte& account) : ZEBCompteActionExtra(account) { Read(mOld); }
    void Undo() override
    {
        Read(mNew);
        Write(mOld);
    }
    void Redo() override { Write(mNew); }

private:
    struct Settings {
        UInt8 type = 0;
        bool securities = false, vat = false, autoGenerate = false;
        DeviseCode currency = 0;
        MontantSet report;
        ZEBUserAddress address{};
        ZEBCompteBanqueInfos bank{};
        ZEBCompteDefaultValues defaults{};
        RemiseInfos remise{};
        ZEBComptePointagePrefs internet{};
        ZEBCompteEcheancierPrefs schedule{};
        ZEBCompteListPrefs list{};
        Str255 password = {};
    };
    template <class T>
    static bool Same(const T& a, const T& b)
    {
        return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) == 0;
    }
    void Read(Settings& s)
    {
        s.type = mAccount.GetAccountType();
        s.securities = mAccount.IsSecuritiesAccount();
        s.vat = mAccount.IsVATAccount();
        s.autoGenerate = mAccount.GetAutoGenerate();
        s.currency = mAccount.GetCurrency();
        s.report = mAccount.GetReport();
        mAccount.GetUserAddress(s.address);
        mAccount.GetBankRecord(s.bank);
        mAccount.GetDefaultValues(s.defaults);
        mAccount.GetRemiseInfos(s.remise);
        mAccount.GetInternetSettings(s.internet);
        mAccount.GetScheduleSettings(s.schedule);
        mAccount.GetListPrefs(s.list);
        mAccount.GetPassword(s.password);
    }
    // Each setting that differs is set; a write that fails does not stop the others, its
    // failure passes on once they are all set.
    void Write(const Settings& s)
    {
        Settings now;
        Read(now);
        std::exception_ptr failure;
        auto set = [&](bool differs, auto&& apply) {
            if (!differs)
                return;
            try {
                apply();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        };
        set(now.type != s.type, [&] { mAccount.SetAccountType(s.type); });
        set(now.securities != s.securities, [&] { mAccount.SetSecuritiesAccount(s.securities, true); });
        set(now.vat != s.vat, [&] { mAccount.SetVATAccount(s.vat); });
        set(now.autoGenerate != s.autoGenerate, [&] { mAccount.SetAutoGenerate(s.autoGenerate); });
        set(now.currency != s.currency, [&] { mAccount.SetCurrency(s.currency); });
        set(!Same(now.report, s.report), [&] { mAccount.SetReport(s.report); });
        set(!Same(now.address, s.address), [&] { mAccount.SetUserAddress(s.address); });
        set(!Same(now.bank, s.bank), [&] { mAccount.SetBankRecord(s.bank); });
        set(!Same(now.defaults, s.defaults), [&] { mAccount.SetDefaultValues(s.defaults); });
        set(!Same(now.remise, s.remise), [&] { mAccount.SetRemiseInfos(s.remise); });
        set(!Same(now.internet, s.internet), [&] { mAccount.SetInternetSettings(s.internet); });
        set(!Same(now.schedule, s.schedule), [&] { mAccount.SetScheduleSettings(s.schedule); });
        set(!Same(now.list, s.list), [&] { mAccount.SetListPrefs(s.list); });
        set(!Same(now.password, s.password), [&] { mAccount.SetPassword(s.password[0] != 0, s.password); });
        if (failure)
            std::rethrow_exception(failure);
    }
    Settings mOld, mNew;
};

// Copies the text into a record's text of that capacity, cut to it.
void SetText(unsigned char* destination, UInt8 capacity, ConstStr255Param text)
{
    const UInt8 length = std::min<UInt8>(CPLength(text), capacity);
    destination[0] = length;
    if (length)
        std::memcpy(destination + 1, text + 1, length);
}

// Sections whose records are transactions: bank, cash, card, investment, other asset
// and other liability accounts. Category, class and memorized lists are no operations.
bool IsTransactionSection(SInt16 code) { return code >= kQIFTypeBank && code <= kQIFTypeOthL; }

// "Achat de ^1 ^2" and the other securities labels.
void SecuritiesLabel(StringPtr label, SInt16 index, double quantity, ConstStr255Param security)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    const SInt16 decimals = group ? group->GetQuantityDecimals() : 5;
    PString text(375, index);
    const PString count = CPNumberToString(decimals, false, quantity);
    CPReplacePlaceholders(text, count, security);
    SetText(label, 99, text);
}

} // namespace

void ZEBCompteListImportAction::KeepAccountSettings() { AddExtra(new AccountSettingsChange(mAccount)); }

namespace {

// The kinds of the file's records, counted before anything is taken (and the file
// refused, when a record is, before anything changes): a securities account's, and
// the others.
struct QIFKinds {
    UInt32 bank = 0;
    UInt32 investment = 0;
};

QIFKinds CountQIFKinds(CPFormattedStream& stream, SInt16 section, SInt16 layout, SInt16 encoding, bool monthFirst)
{
    class Counting final : public ZEBQIFVisitor {
    public:
        void Record(SInt16 code, QIFRecord& record, bool, UInt32 number) override
        {
            if (!IsTransactionSection(code))
                return;
            if (!ZEBSettleQIFParts(record))
                ZEBRefuseQIFParts(record, number);
            if (ZEBIsQIFOpeningBalance(record))
                return;
            if (ZEBIsQIFInvestmentRecord(code, record))
                ++kinds.investment;
            else
                ++kinds.bank;
        }
        QIFKinds kinds;
    } counting;
    ZEBQIFReader reader(stream, layout, encoding, monthFirst);
    ZEBReadQIF(reader, section, counting);
    stream.SetPosition(0, kCPFromStart);
    return counting.kinds;
}

bool HoldsOperations(ZEBCompte& account)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        if (!op.header.deleted)
            return true;
    return false;
}

// "La ventilation « [Livret bleu] » de « EPARGNE ET COURSES » désigne un compte du
// groupe : …", for the parts naming accounts of the group, which stay categories.
void SayPartsNamingAccounts(const std::vector<std::pair<PString, PString>>& parts)
{
    if (parts.empty())
        return;
    const auto quoted = [](const PString& text) {
        PString out = PString::FromUTF8("« ");
        out += PString(text.Data(), 60);
        out += PString::FromUTF8(" »");
        return out;
    };
    PString text;
    if (parts.size() == 1) {
        text = PString::FromUTF8("La ventilation ");
        text += quoted(parts[0].first);
        if (!parts[0].second.IsEmpty()) {
            text += PString::FromUTF8(" de ");
            text += quoted(parts[0].second);
        }
        text += PString::FromUTF8(" désigne un compte du groupe : une ventilation ne peut pas être un virement, elle "
                                  "reste une catégorie. Saisissez le virement à part pour que l'autre compte le "
                                  "reçoive.");
    } else {
        text = PString::FromUTF8(std::to_string(parts.size()) + " ventilations (");
        const size_t shown = std::min<size_t>(parts.size(), 3);
        for (size_t i = 0; i < shown; ++i) {
            if (i > 0)
                text += PString::FromUTF8(i + 1 == shown && shown == parts.size() ? " et " : ", ");
            text += quoted(parts[i].first);
        }
        if (shown < parts.size())
            text += PString::FromUTF8("…");
        text += PString::FromUTF8(") désignent des comptes du groupe : une ventilation ne peut pas être un virement, "
                                  "elles restent des catégories. Saisissez les virements à part pour que les autres "
                                  "comptes les reçoivent.");
    }
    CPNote(text);
}

} // namespace

bool ZEBCompteListImportAction::ImportQIF(CPFormattedStream& stream, bool updatePrices)
{
    SInt16 section = kQIFTypeUnknown, layout = kQIFLayoutStandard, encoding = kQIFEncodingWindows;
    bool monthFirst = false, investment = false;
    if (!ProbeQIF(stream, &section, &layout, &encoding, &monthFirst, &investment)) {
        // Records without their "!Type:" line, as some programs write them: read as a
        // bank account's when the user says so.
        if (!ZEBProbeHeaderlessQIF(stream, &layout, &encoding, &monthFirst, &investment))
            return false;
        PString question = PString::FromUTF8("Le fichier « ");
        question += PString(mSourceName.Data(), 80);
        question += PString::FromUTF8(" » ne dit pas de quel compte sont ses opérations : il n'a pas de ligne "
                                      "« !Type: ». Les lire comme celles d'un compte bancaire ?");
        if (!CPAskYesNo(question))
            return false;
        section = kQIFTypeBank;
    }
    if (mTextNamed)
        encoding = kQIFEncodingWindows;
    // One kind of records for one account: a securities account takes a securities
    // account's (an account without operations too, when the file holds no other), any
    // other account the others; what is left out is said.
    const QIFKinds kinds = CountQIFKinds(stream, section, layout, encoding, monthFirst);
    const bool securitiesAccount = mAccount.IsSecuritiesAccount() || mAccount.GetAccountType() == kComptePlacement;
    const bool takeInvestment =
        kinds.investment > 0 && (securitiesAccount || (kinds.bank == 0 && !HoldsOperations(mAccount)));
    // Refused as the statement page refuses it.
    if (kinds.investment > 0 && kinds.bank == 0 && !takeInvestment)
        ZEBRefuseInvestmentStatement();
    const UInt32 leftOut = takeInvestment ? kinds.bank : kinds.investment;
    CPStackArrayLoad load(mList.GetRows());
    CPBusyCursor cursor;
    // One batch of changes: the list's groups and the totals follow once, at its end.
    ZEBCompteChangesGuard batch(mAccount);
    CPResourceSet* categories = mAccount.GetCategories();
    CPResourceSet* titres = mAccount.GetTitres();
    const Categorie newCategorie;
    const Titre newTitre;
    KeepAccountSettings();

    if (takeInvestment && (section == kQIFTypeInvst || investment)) {
        mAccount.SetAccountType(kComptePlacement);
        mAccount.SetSecuritiesAccount(true, false);
    }

    ZEBQIFReader reader(stream, layout, encoding, monthFirst);
    std::vector<ZEBImportedOperation> read;
    bool hasAccountBlock = false, hasOpening = false;
    QIFAccountBlock accountBlock;
    double opening = 0;
    const PString soldeInitial = PString::FromUTF8("Solde initial");
    const PString openingBalance = PString::FromUTF8("Opening Balance");
    ZEBQIFTransfers transfers(mAccount);

    // A section sets the account's kind (one of the kind left out sets nothing); a
    // complete record of a section of transactions is an operation.
    const auto enterSection = [&](SInt16 code) {
        if (code == kQIFTypeOthA && !takeInvestment) {
            mAccount.SetAccountType(kCompteEpargne);
        } else if (code == kQIFTypeInvst && takeInvestment) {
            mAccount.SetAccountType(kComptePlacement);
            mAccount.SetSecuritiesAccount(true, false);
        } else if (code == kQIFTypeCash && !takeInvestment) {
            mAccount.SetAccountType(kCompteCaisse);
        }
    };
    const auto account = [&](const QIFAccountBlock& block) {
        if (block.balanceGiven) {
            accountBlock = block;
            hasAccountBlock = true;
        }
    };
    std::vector<std::pair<PString, PString>> partsNamingAccounts;   // the part's category, the record's label
    const auto take = [&](SInt16 code, QIFRecord& record, UInt32 number) {
        if (!IsTransactionSection(code))
            return;
        if (!ZEBSettleQIFParts(record))
            ZEBRefuseQIFParts(record, number);
        if (kinds.investment > 0 && !ZEBIsQIFOpeningBalance(record) &&
            ZEBIsQIFInvestmentRecord(code, record) != takeInvestment)
            return;
        const QIFTransaction& t = record.transaction;
        const std::vector<QIFSplit>& splits = record.splits;
        if (record.opening || CPEqualStrings(t.payee, soldeInitial, true) ||
            CPEqualStrings(t.payee, openingBalance, true)) {
            opening = t.amount;
            hasOpening = true;
            return;
        }

        ZEBImportedOperation& imported = read.emplace_back();
        Operation& op = imported.op;
        Operation::InitForCompte(op, mAccount, false);
        op.date = t.date;
        op.montant = t.amount;
        op.mois = CPMonth(CPGetMonth(t.date));
        op.status = kOpPointe;
        op.datePointe = t.date;
        // The payee, a blank and the memo; the memo alone without a payee.
        PString label(t.payee, 99);
        if (label.IsEmpty()) {
            label = PString(t.memo, 99);
        } else if (label.GetLength() < 99 && CPLength(t.memo) > 0) {
            label += PString(" ");
            label += t.memo;
        }
        SetText(op.libelle, 99, label);
        SetText(op.noCheque, 7, t.number);
        // A category "[name]" that names another account of the group is a transfer to it.
        const ResID transferTo = splits.empty() ? transfers.Destination(t.category) : 0;
        if (transferTo != 0 && transfers.IsCounterpartHeld(op)) {
            read.pop_back();
            return;
        }
        op.categorie = transferTo != 0 ? 0 : IdForName(categories, t.category, &newCategorie);
        op.virementId = transferTo;
        const bool security = CPLength(t.security) > 0;
        ResID titreId = 0;
        Titre titre;
        if (security) {
            titreId = IdForName(titres, t.security, &newTitre);
            titres->Read(titreId, &titre, sizeof titre);
            op.isATitre = true;
            op.titre = titreId;
            op.quantity = t.quantity;
            op.noCheque[0] = 0;
            Str255 name = {};
            titres->GetName(titreId, name);
            switch (t.action) {
            case kQIFActionBuy:
            case kQIFActionSell: {
                // The security takes the transaction's price when it has none yet.
                const bool sell = t.action == kQIFActionSell;
                if (sell)
                    op.montant = -op.montant;
                const double stored = sell ? double(titre.coursVente) : double(titre.coursAchat);
                if (stored == 0) {
                    if (sell)
                        titre.coursVente = t.price;
                    else
                        titre.coursAchat = t.price;
                    titres->Write(titreId, &titre, sizeof titre);
                }
                if (op.libelle[0] == 0)
                    SecuritiesLabel(op.libelle, sell ? 13 : 12, t.quantity, name);
                break;
            }
            case kQIFActionDiv:
                op.montant = -op.montant;
                if (op.libelle[0] == 0)
                    SecuritiesLabel(op.libelle, 79, t.quantity, name);
                break;
            case kQIFActionMiscInc:
                op.montant = -op.montant;
                break;
            default:
                break;
            }
            const double amount = op.montant;
            op.fictive = std::fabs(amount) < 0.0001 ? 1 : 0;
            if (op.libelle[0] == 0) {
                const SInt16 index = t.quantity == 0                      ? 79
                                     : (amount == 0 && t.quantity > 0)    ? 78
                                     : amount > 0.0001                    ? 12
                                                                          : 13;
                SecuritiesLabel(op.libelle, index, t.quantity, name);
            }
            if (updatePrices && t.quantity != 0) {
                titres->Read(titreId, &titre, sizeof titre);
                const double price = std::fabs(amount / t.quantity);
                titre.coursAchat = price;
                titre.coursVente = price;
                titres->Write(titreId, &titre, sizeof titre);
            }
        }

        for (const QIFSplit& split : splits) {
            SousOperation& sop = imported.parts.emplace_back().sop;
            SousOperation::InitFromOperation(sop, op);
            SetText(sop.libelle, 99, split.memo);
            sop.montant = split.amount;
            sop.categorie = IdForName(categories, split.category, &newCategorie);
            // A part is no transfer: one naming an account of the group stays a category.
            if (transfers.NamesAccount(split.category))
                partsNamingAccounts.emplace_back(PString(split.category), PString(op.libelle));
        }
    };

    class Reading final : public ZEBQIFVisitor {
    public:
        Reading(const decltype(enterSection)& s, const decltype(account)& a, const decltype(take)& t)
            : mSection(s), mAccount(a), mTake(t)
        {
        }
        void Section(SInt16 code) override { mSection(code); }
        void Account(const QIFAccountBlock& block, bool) override { mAccount(block); }
        void Record(SInt16 code, QIFRecord& record, bool, UInt32 number) override { mTake(code, record, number); }

    private:
        const decltype(enterSection)& mSection;
        const decltype(account)& mAccount;
        const decltype(take)& mTake;
    } reading(enterSection, account, take);
    ZEBReadQIF(reader, section, reading);
    // Nothing taken of a file whose operations are all left out.
    bool result = AddImported(read);
    if (!read.empty() && !result)
        return false;
    transfers.Say();
    SayPartsNamingAccounts(partsNamingAccounts);
    ZEBSayQIFRecordsLeftOut(mSourceName, leftOut, !takeInvestment);

    // The carried-forward amounts: the account's balance or the opening balance.
    if (hasAccountBlock || hasOpening) {
        const MontantSet old = mAccount.GetReport();
        MontantSet now(0, 0, opening);
        if (hasAccountBlock) {
            now = old;
            // The reconciled total of the operations, without the carried-forward part.
            const double reconciled = mAccount.GetStatusTotals().pointe - old.pointe;
            now.pointe = accountBlock.balance - reconciled;
        }
        mAccount.SetReport(now);
        AddExtra(new ReportChange(mAccount, old, now));
        // A file that only gives the carried-forward amounts is an undo step too.
        result = true;
    }
    return result;
}
