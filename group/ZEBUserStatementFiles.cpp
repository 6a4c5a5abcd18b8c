#include "group/ZEBUserStatementFiles.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "account/ZEBStatementsFolder.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "records/Mode.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kTexts = 425;
constexpr SInt16 kInternetFolder = 87;
constexpr SInt16 kPDFFolder = 88;
constexpr SInt16 kMainPrefix = 89;       // "Relevé principal "
constexpr SInt16 kCardPrefix = 90;       // "Relevé carte "
constexpr SInt16 kBalanceName = 91;      // "Solde"
constexpr SInt16 kCardNameMax = 12;
constexpr int kExtensionMax = 10;

const char* const kChooseAccount = "Indiquez le compte";
const char* const kChooseAccounts = "Indiquez le(s) compte(s)";
const char* const kChooseAccountForPDF = "Indiquez le compte pour ce relevé PDF";

PString MacRoman(const char* utf8) { return PString::FromUTF8(utf8); }

// The file of that name inside folder, whether or not it exists; false when it does not fit.
bool Join(const CPFileSpec& folder, ConstStr255Param name, CPFileSpec& out)
{
    return CPFalseOnFailure([&] {
        CPMakeFileSpec(folder, name, out);
        return true;
    });
}

bool IsAlphanumeric(unsigned char c) { return c < 128 && std::isalnum(c); }

PString CardPrefix(ConstStr255Param card)
{
    PString prefix(kTexts, kCardPrefix);
    prefix += PString(ZEBUserStatementFiles::SafeComponent(card), 1, std::min<SInt16>(CPLength(card), kCardNameMax));
    return prefix;
}

// The first free prefix + n + extension of the folder.
bool NewFile(const CPFileSpec& folder, const PString& prefix, StringPtr ioName, CPFileSpec& outFile)
{
    const PString extension = ZEBUserStatementFiles::StatementExtension(ioName);
    for (SInt32 n = 1; n < 100000; ++n) {
        Str255 number;
        CPIntToString(n, number);
        PString name(prefix, number);
        name += extension;
        CPFileSpec candidate;
        if (!Join(folder, name, candidate))
            return false;
        if (!CPFileExists(candidate) && !CPFolderExists(candidate)) {
            name.CopyTo(ioName);
            outFile = candidate;
            return true;
        }
    }
    return false;
}

void ListFiles(const CPFileSpec& account, const PString& prefix, CPArray_T<CPFileSpec>& outFiles)
{
    outFiles.RemoveAll();
    CPFileSpec folder;
    if (!ZEBUserStatementFiles::GetStatementsFolder(account, folder, false))
        return;
    // Statements named by another system are read under their own name; one that cannot
    // be is told once.
    std::vector<std::string> refused;
    CPAdoptForeignNames(folder, refused);
    static std::set<std::string> told;
    for (const std::string& mac : refused) {
        const PString name(mac.c_str(), SInt16(std::min<size_t>(mac.size(), 255)));
        if (!CPStringBeginsWith(name, prefix, false) || !told.insert(StringWithFileSpec(folder) + "/" + mac).second)
            continue;
        PString text = PString::FromUTF8("Le relevé « ");
        text += name;
        text += PString::FromUTF8(" » du dossier des relevés ne peut pas être importé : son nom ne vient pas de ce "
                                  "système et ne peut pas lui être rendu lisible (un autre fichier porte ce nom, ou "
                                  "le dossier ne peut pas être modifié).");
        CPAlert(text);
    }
    std::vector<CPFileSpec> found;
    for (const CPFileSpec& item : CPListFolderEntries(folder, false, false)) {
        Str255 name;
        CPGetFileName(item, name, false);
        if (CPStringBeginsWith(name, prefix, false))
            found.push_back(item);
    }
    std::stable_sort(found.begin(), found.end(), [](const CPFileSpec& a, const CPFileSpec& b) {
        return CPCompareModificationDates(a, b) < 0;
    });
    for (const CPFileSpec& item : found)
        outFiles.AddItem(item);
}

bool BalanceFile(const CPFileSpec& account, CPFileSpec& outFile, bool create)
{
    CPFileSpec folder;
    if (!ZEBUserStatementFiles::GetStatementsFolder(account, folder, create))
        return false;
    PString name(kTexts, kBalanceName);
    name += PString(".txt");
    return Join(folder, name, outFile);
}

} // namespace

PString ZEBUserStatementFiles::StatementExtension(ConstStr255Param name)
{
    const int length = CPLength(name);
    int dot = 0;
    for (int i = length; i >= 1; --i)
        if (name[i] == '.') {
            dot = i;
            break;
        }
    const int count = dot ? length - dot : 0;
    if (dot == 0 || count < 1 || count > kExtensionMax)
        return PString();
    for (int i = dot + 1; i <= length; ++i)
        if (!IsAlphanumeric(name[i]))
            return PString();
    return PString(name, SInt16(dot), SInt16(count + 1));
}

PString ZEBUserStatementFiles::SafeComponent(ConstStr255Param name)
{
    PString safe(name);
    for (int i = 1; i <= safe.GetLength(); ++i)
        if (safe[i] == '/' || safe[i] == 0)
            safe[i] = '-';
    return safe;
}

bool ZEBUserStatementFiles::GetStatementsRootFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create)
{
    return ZEBGetStatementsRootFolder(account, outFolder, create);
}

namespace {
bool SubFolder(const CPFileSpec& account, SInt16 entry, CPFileSpec& outFolder, bool create)
{
    CPFileSpec root;
    if (!ZEBUserStatementFiles::GetStatementsRootFolder(account, root, create))
        return false;
    const PString name(kTexts, entry);
    return create ? CPGetOrCreateSubfolder(root, name, outFolder) : CPGetSubfolder(root, name, outFolder);
}
} // namespace

bool ZEBUserStatementFiles::GetStatementsFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create)
{
    return SubFolder(account, kInternetFolder, outFolder, create);
}

bool ZEBUserStatementFiles::GetPDFStatementsFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create)
{
    return SubFolder(account, kPDFFolder, outFolder, create);
}

bool ZEBUserStatementFiles::GetPDFStatementSpec(const CPFileSpec& account, ConstStr255Param name, CPFileSpec& outFile)
{
    CPFileSpec folder;
    if (CPLength(name) == 0 || !GetPDFStatementsFolder(account, folder, true))
        return false;
    PString fileName(SafeComponent(name));
    fileName += PString(".pdf");
    return Join(folder, fileName, outFile);
}

bool ZEBUserStatementFiles::NewStatementFile(const CPFileSpec& account, StringPtr ioName, CPFileSpec& outFile)
{
    CPFileSpec folder;
    return GetStatementsFolder(account, folder, true) && NewFile(folder, PString(kTexts, kMainPrefix), ioName, outFile);
}

bool ZEBUserStatementFiles::NewCardStatementFile(const CPFileSpec& account, ConstStr255Param card, StringPtr ioName,
                                                 CPFileSpec& outFile)
{
    CPFileSpec folder;
    if (CPLength(card) == 0 || !GetStatementsFolder(account, folder, false))
        return false;
    return NewFile(folder, CardPrefix(card), ioName, outFile);
}

void ZEBUserStatementFiles::ListStatementFiles(const CPFileSpec& account, CPArray_T<CPFileSpec>& outFiles)
{
    ListFiles(account, PString(kTexts, kMainPrefix), outFiles);
}

void ZEBUserStatementFiles::ListCardStatementFiles(const CPFileSpec& account, ConstStr255Param card,
                                                   CPArray_T<CPFileSpec>& outFiles)
{
    outFiles.RemoveAll();
    if (CPLength(card) > 0)
        ListFiles(account, CardPrefix(card), outFiles);
}

void ZEBUserStatementFiles::DeleteFiles(const CPArray_T<CPFileSpec>& files)
{
    for (UInt32 i = 1; i <= files.GetCount(); ++i)
        CPDeleteFile(files.GetItem(i));
}

bool ZEBUserStatementFiles::SaveInternetBalance(const CPFileSpec& account, CPDate date, double amount)
{
    CPFileSpec file;
    if (!BalanceFile(account, file, true))
        return false;
    std::string text = CPDateToString(date).ToStdString();
    text += '\r';
    text += CPNumberToString(mGroup.GetDecimals(), mGroup.GetThousandsSeparator(), amount).ToStdString();
    text += '\r';
    return CPFalseOnFailure([&] {
        CPFileStream stream(file);
        stream.Create('ttxt', 'TEXT', true, false);
        stream.Open(2);
        UInt32 count = UInt32(text.size());
        stream.Write(text.data(), count);
        stream.Close();
        return true;
    });
}

bool ZEBUserStatementFiles::ReadInternetBalance(const CPFileSpec& account, CPDate& outDate, double& outAmount,
                                                bool remove)
{
    CPFileSpec file;
    if (!BalanceFile(account, file, false) || !CPFileExists(file))
        return false;
    std::string text;
    if (!CPReadFileHead(file, 1024, text))
        return false;
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    // Also one line: the date, a tab, the amount.
    if (!lines.empty() && lines[0].find('\t') != std::string::npos) {
        const size_t tab = lines[0].find('\t');
        std::string amount = lines[0].substr(tab + 1);
        amount = amount.substr(0, amount.find('\t'));
        lines = {lines[0].substr(0, tab), amount};
    }
    if (lines.size() < 2)
        return false;
    PString dateText, amountText;
    CPSetPString(dateText, lines[0]);
    CPSetPString(amountText, lines[1]);
    CPDate date = 0;
    double amount = 0;
    if (!CPStringToDate(dateText, date) || !CPStringToNumber(amountText, amount))
        return false;
    outDate = date;
    outAmount = amount;
    if (remove)
        CPDeleteFile(file);
    return true;
}

void ZEBUserStatementFiles::Candidates(const CPFileSpec& current, bool withCards,
                                       std::vector<ZEBReleveInternetCompte>& items, std::vector<PString>& lines,
                                       int& preselected)
{
    const SInt16 count = mGroup.CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        CPFileSpec file;
        if (!mGroup.ResolveAccountFile(position, file, false))
            continue;
        Str255 fileName;
        CPGetFileName(file, fileName, true);
        const PString name = ZEBDocumentDisplayName(fileName);   // the account's name, not its file's
        ZEBReleveInternetCompte item;
        item.file = file;
        items.push_back(item);
        lines.emplace_back(name);
        if (preselected == 0 && CPEqualFileSpecs(file, current))
            preselected = int(items.size());
        ZEBGroupAccount* account = nullptr;
        if (!withCards || !mGroup.GetAccounts().FindOpenAccountByFile(file, account) || !account)
            continue;
        CPResourceSet* modes = account->GetModeSet();
        if (!modes)
            continue;
        const SInt16 modeCount = modes->Count();
        for (SInt16 m = 1; m <= modeCount; ++m) {
            const ResID id = modes->IdAt(m);
            Mode mode;
            Str255 modeName;
            if (!modes->SafeRead(id, &mode, sizeof(mode)) || !mode.releveSepare)
                continue;
            modes->GetName(id, modeName);
            ZEBReleveInternetCompte card;
            card.file = file;
            card.carte = 1;
            CPCopyPString(modeName, card.nom);
            items.push_back(card);
            PString line(name);
            line += PString(" (");
            line += PString(modeName);
            line += PString(")");
            lines.push_back(line);
        }
    }
}

bool ZEBUserStatementFiles::Choose(const CPFileSpec& current, bool withCards, bool several, ConstStr255Param title,
                                   std::vector<ZEBReleveInternetCompte>& outChoices)
{
    std::vector<ZEBReleveInternetCompte> items;
    std::vector<PString> lines;
    int preselected = 0;
    Candidates(current, withCards, items, lines, preselected);
    if (items.empty())
        return false;
    std::vector<int> chosen;
    if (several) {
        if (preselected)
            chosen.push_back(preselected);
        if (!CPGetServices().ChooseItems(PString(title), lines, chosen))
            return false;
    } else {
        int choice = preselected ? preselected : 1;
        if (!CPGetServices().ChooseItem(PString(title), lines, choice))
            return false;
        chosen.push_back(choice);
    }
    outChoices.clear();
    for (int choice : chosen)
        if (choice >= 1 && size_t(choice) <= items.size())
            outChoices.push_back(items[size_t(choice - 1)]);
    return !outChoices.empty();
}

bool ZEBUserStatementFiles::ChooseAccount(const CPFileSpec& current, bool withCards,
                                          ZEBReleveInternetCompte& outChoice)
{
    std::vector<ZEBReleveInternetCompte> chosen;
    if (!Choose(current, withCards, false, MacRoman(kChooseAccount), chosen))
        return false;
    outChoice = chosen.front();
    return true;
}

bool ZEBUserStatementFiles::ChooseAccounts(const CPFileSpec& current, bool withCards,
                                           std::vector<ZEBReleveInternetCompte>& outChoices)
{
    return Choose(current, withCards, true, MacRoman(kChooseAccounts), outChoices);
}

bool ZEBUserStatementFiles::ChooseAccountForPDF(const CPFileSpec& current, CPFileSpec& outAccount)
{
    std::vector<ZEBReleveInternetCompte> chosen;
    if (!Choose(current, false, false, MacRoman(kChooseAccountForPDF), chosen))
        return false;
    outAccount = chosen.front().file;
    return true;
}
