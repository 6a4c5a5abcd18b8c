#include "tests/killsafety/FaultPictures.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteDialogs.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/files/CPTemporaryFolder.h"
#include "account/ZEB3Compte.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserTotaux.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "records/ZEBUserAddress.h"
#include "shell/AccountsContainer.h"

namespace fs = std::filesystem;

namespace {

std::string Cents(double amount)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(amount) < 0.005 ? 0.0 : amount);
    return text;
}

std::string Text(ConstStr255Param text) { return PString(text).ToUTF8(); }

// The events left for an account accepted as its user accepts them, for the time of the
// picture.
class AcceptEvents {
public:
    AcceptEvents() : mSaved(ZEBGetCompteDialogs().openEvents)
    {
        ZEBGetCompteDialogs().openEvents = [](ZEBCompte*, ZEBOpenEvents&) { return true; };
    }
    ~AcceptEvents() { ZEBGetCompteDialogs().openEvents = mSaved; }

private:
    decltype(ZEBGetCompteDialogs().openEvents) mSaved;
};

struct Seen {
    std::string account;
    std::string label;
    double amount = 0;
    bool transfer = false;       // virementId set
    size_t parts = 0;            // its live sub-operations
    SInt32 key = 0;              // virementKey
    SInt32 targetKey = 0;        // virementTargetKey
    std::string line;
};

// Every live operation of the account, with its parts, into seen.
void ReadOperations(ZEBCompte& account, const std::string& name, std::vector<Seen>& seen, double& sum)
{
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        if (op.header.deleted)
            continue;
        Seen s;
        s.account = name;
        s.label = Text(op.libelle);
        s.amount = op.montant;
        s.transfer = op.virementId != 0;
        s.key = op.virementKey;
        s.targetKey = op.virementTargetKey;
        s.line = s.label + " " + Cents(op.montant) + " statut " + std::to_string(int(op.status));
        std::vector<std::string> parts;
        double partsSum = 0;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool part = account.FirstSousOperationOf(op, sop, sid); part; part = account.NextSousOperationOf(op, sop, sid)) {
            parts.push_back(Text(sop.libelle) + " " + Cents(sop.montant));
            partsSum += sop.montant;
            ++s.parts;
        }
        if (!parts.empty() || op.sousOpsNbr != 0) {
            std::sort(parts.begin(), parts.end());
            s.line += " parts";
            for (const std::string& p : parts)
                s.line += " [" + p + "]";
            if (int(parts.size()) != op.sousOpsNbr || std::fabs(partsSum - op.montantSousOp) >= 0.005)
                s.line += " (comptées " + std::to_string(op.sousOpsNbr) + " pour " + Cents(op.montantSousOp) + ")";
        }
        sum += op.montant;
        seen.push_back(std::move(s));
    }
}

// Whether each transfer has its counterpart (same key, the opposite amount) in another
// account, and each counterpart its transfer.
void MeetTransfers(std::vector<Seen>& seen)
{
    for (Seen& s : seen) {
        if (s.transfer) {
            const bool met = s.key != 0 && std::any_of(seen.begin(), seen.end(), [&](const Seen& o) {
                                 return &o != &s && o.account != s.account && o.targetKey == s.key &&
                                        std::fabs(o.amount + s.amount) < 0.005;
                             });
            s.line += met ? " virement lié" : " virement sans contrepartie";
        }
        if (s.targetKey != 0) {
            const bool met = std::any_of(seen.begin(), seen.end(), [&](const Seen& o) {
                return &o != &s && o.account != s.account && o.transfer && o.key == s.targetKey &&
                       std::fabs(o.amount + s.amount) < 0.005;
            });
            s.line += met ? " contrepartie liée" : " contrepartie orpheline";
        }
    }
}

std::string AccountLines(ZEBCompte& account, const std::string& name, std::vector<Seen>& seen)
{
    std::string text;
    ZEBCompteEventsSet* events = account.GetEvents();
    const SInt16 pending = events ? events->Count() : 0;
    if (pending > 0)
        text += "  événements laissés " + std::to_string(pending) + "\n";
    account.CheckOpenEvents(false, CPGetCurrentDate());
    double sum = 0;
    ReadOperations(account, name, seen, sum);
    // Sub-operations of no live operation.
    size_t parts = 0, counted = 0;
    if (auto* stored = dynamic_cast<ZEB3Compte*>(&account))
        stored->ForEachSousOperation([&](const SousOperation&, UInt32) { ++parts; });
    for (const Seen& s : seen)
        if (s.account == name)
            counted += s.parts;
    if (parts != counted)
        text += "  sous-opérations " + std::to_string(parts) + " pour " + std::to_string(counted) + " rattachées\n";
    text += "  type " + std::to_string(int(account.GetAccountType())) +
            (account.IsSecuritiesAccount() ? " titres" : "") + "\n";
    const double total = account.GetTotal().Total();
    if (std::fabs(total - sum) >= 0.005)
        text += "  total " + Cents(total) + " pour des opérations de " + Cents(sum) + "\n";
    text += "  opérations " + std::to_string(account.CountOperations()) + " solde " + Cents(sum) + "\n";
    return text;
}

std::string OperationsOf(const std::vector<Seen>& seen, const std::string& account)
{
    std::vector<std::string> lines;
    for (const Seen& s : seen)
        if (s.account == account)
            lines.push_back("  " + s.line + "\n");
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

} // namespace

std::string GroupPicture(const std::string& groupFile)
{
    std::string text;
    AcceptEvents accept;
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    if (!container.OpenGroupFile(CPFileSpecFromString(groupFile), false)) {
        ZEBContainer::SetCurrent(nullptr);
        return "groupe illisible\n";
    }
    ZEBUserPreferences& group = *container.Group();
    ZEBUserAddress address;
    group.GetAddress(address);
    text += "groupe " + fs::path(groupFile).filename().string() + " : " + Text(address.firstName) + " " +
            Text(address.lastName) + ", " + std::to_string(group.GetDecimals()) + " décimales\n";
    if (ZEBUserPostesSet* postes = group.GetPostes())
        for (SInt16 i = 1; i <= postes->Count(); ++i) {
            const ResID item = postes->IdAt(i);
            Str255 name = {};
            postes->GetName(item, name);
            text += "budget " + Text(name);
            for (SInt16 m = 1; m <= 12; ++m)
                text += " " + Cents(group.GetTotaux()->GetBudgetAmount(item, m, 2024));
            text += "\n";
        }
    std::vector<Seen> seen;
    std::vector<std::pair<std::string, std::string>> accounts;   // name, its lines
    for (SInt16 p = 1; p <= group.CountAccounts(); ++p) {
        CPFileSpec file{};
        std::string name = "?";
        if (group.ResolveAccountFile(p, file, false)) {
            const fs::path found = StringWithFileSpec(file);
            name = found.filename().string();
            // The group's accounts are beside it (a copy's are the copy's).
            if (found.parent_path() != fs::path(groupFile).parent_path())
                name += " (ailleurs)";
        }
        auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
        accounts.emplace_back(name, account ? AccountLines(*account, name, seen) : "  illisible\n");
    }
    MeetTransfers(seen);
    for (const auto& [name, lines] : accounts)
        text += "compte " + name + "\n" + lines + OperationsOf(seen, name);
    container.CloseAllAccounts();
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
    return text;
}

std::string AccountPicture(const std::string& accountFile)
{
    AcceptEvents accept;
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    ZEBCompte* account = nullptr;
    std::string text = "compte " + fs::path(accountFile).filename().string() + "\n";
    std::vector<Seen> seen;
    if (container.ZEBContainer::OpenAccountFile(CPFileSpecFromString(accountFile), account) && account) {
        text += AccountLines(*account, "", seen);
        MeetTransfers(seen);
        text += OperationsOf(seen, "");
    } else {
        text += "  illisible\n";
    }
    container.CloseAllAccounts();
    ZEBContainer::SetCurrent(nullptr);
    return text;
}

namespace {

// What a creation or a rewrite cut short leaves and no document names: a hidden
// temporary (".<name>.XXXXXX"), a side file whose document is not there.
bool IsLeftOver(const fs::path& path)
{
    const std::string name = path.filename().string();
    // The hidden folder of a build cut short (".<name>.copie-XXXXXX").
    if (CPTemporaryFolder::IsTemporaryName(name))
        return true;
    if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.' &&
        std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return true;
    for (const char* side : {".alias.rsrc", ".rsrc"}) {
        const size_t n = std::strlen(side);
        if (name.size() > n && name.compare(name.size() - n, n, side) == 0)
            return !fs::exists(path.parent_path() / name.substr(0, name.size() - n));
    }
    return false;
}

} // namespace

std::string OpenedGroupFolderPicture(const std::string& folder)
{
    std::string text, picture = FolderPicture(folder);
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);)
        text += (line.rfind(std::string(kLeftOver) + ".", 0) == 0 ? "oublié " + line.substr(std::strlen(kLeftOver))
                                                                  : line) +
                "\n";
    return text;
}

std::string FolderPicture(const std::string& folder, bool recursive)
{
    std::vector<std::string> lines;
    std::error_code error;
    auto add = [&](const fs::directory_entry& entry, const std::string& name) {
        lines.push_back(std::string(IsLeftOver(entry.path()) ? kLeftOver : "fichier ") + name +
                        (entry.is_directory() ? "/" : ""));
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            add(entry, fs::relative(entry.path(), folder).string());
    } else {
        for (const auto& entry : fs::directory_iterator(folder, error))
            add(entry, entry.path().filename().string());
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
