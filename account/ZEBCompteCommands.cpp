#include "account/ZEBCompteCommands.h"

#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "account/ZEBCompteModuleLink.h"
#include "account/ZEBContainer.h"
#include "account/ZEBTemplateService.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"

namespace {

// 'USER' messages of the group around copies and rewrites of an account.
constexpr SInt32 kGroupCopyBegins = 20;
constexpr SInt32 kGroupCopyEnds = 21;
constexpr SInt32 kGroupAccountRewriting = 24;
constexpr SInt32 kGroupAccountRewritten = 25;

constexpr SInt16 kTemplateLetters = 9;
constexpr SInt16 kTemplateBankDetails = 11;

ZEBCompteCommandHooks gDefaultHooks;
ZEBCompteCommandHooks* gHooks = nullptr;

std::string Bytes(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), CPLength(s)); }

PString FromBytes(const std::string& bytes)
{
    PString out;
    CPSetPString(out, bytes);
    return out;
}

// The code without leading or trailing blanks.
std::string CodeText(DeviseCode code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((code >> shift) & 0xFF);
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The name cut before a bracketed three-character code ("[FRF]" at the first '[').
std::string WithoutBracketedCode(const std::string& name, bool dropBlank)
{
    size_t open = name.find('[');
    size_t close = name.find(']');
    if (open == std::string::npos || close == std::string::npos || close != open + 4)
        return name;
    std::string cut = name.substr(0, open);
    if (dropBlank && !cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut;
}

std::string WithCode(std::string name, DeviseCode code)
{
    for (const std::string& part : {std::string("["), CodeText(code), std::string("]")})
        name = (name + part).substr(0, 255);
    return name;
}

// A fixed-size text field of a record: its length clipped to the field.
PString Field(const unsigned char* field, size_t size)
{
    size_t n = field[0] < size ? field[0] : size - 1;
    return FromBytes(std::string(reinterpret_cast<const char*>(field + 1), n));
}
template <size_t N>
PString Field(const unsigned char (&field)[N])
{
    return Field(field, N);
}

bool IsEmptyAddress(const ZEBUserAddress& a)
{
    return a.company[0] == 0 && a.lastName[0] == 0 && a.firstName[0] == 0 && a.address1[0] == 0 &&
           a.address2[0] == 0 && a.cp[0] == 0 && a.town[0] == 0 && a.country[0] == 0 && a.phone[0] == 0 &&
           a.fax[0] == 0 && a.email[0] == 0;
}

void GroupBroadcast(ZEBCompteGroup* group, SInt32 code, void* param)
{
    if (group)
        group->BroadcastGroupMessage(code, param);
}

// 'USER' 20, the progress dialog, the copy, the dialog closed, 'USER' 21 (also when the
// copy fails).
void CopyWithProgress(ZEBCompte& account, const CPFileSpec& file, DeviseCode currency, CPDate historyDate)
{
    ZEBCompteGroup* group = account.GetGroup();
    GroupBroadcast(group, kGroupCopyBegins, nullptr);
    try {
        CPDialDialog progress(PString(270, 11), 0, 0);
        ZEBGetCompteCommandHooks().CopyInto(account, file, &progress, currency, historyDate);
    } catch (...) {
        GroupBroadcast(group, kGroupCopyEnds, nullptr);
        throw;
    }
    GroupBroadcast(group, kGroupCopyEnds, nullptr);
}

// The file of that name beside the account file, or, when a file has that name
// already, the first free "<name> n" (the extension kept).
CPFileSpec FreeFileBeside(const CPFileSpec& accountFile, const std::string& base, const std::string& extension)
{
    for (int n = 0;; ++n) {
        std::string name = n == 0 ? base : base + " " + std::to_string(n);
        CPFileSpec spec = accountFile;
        if (!CPSetFileName(spec, FromBytes(name + extension)))
            throw CPException(1, PString(351, 16));
        if (!CPFileExists(spec))
            return spec;
    }
}

}  // namespace

// --- Hooks ------------------------------------------------------------------------------

ZEBCompteCommandHooks::~ZEBCompteCommandHooks() = default;

void ZEBCompteCommandHooks::CopyInto(ZEBCompte& account, const CPFileSpec& file, CPDialDialog* progress,
                                     DeviseCode currency, CPDate historyDate)
{
    account.CopyInto(file, progress, currency, historyDate);
}

ZEBCompteWindowOpeners& ZEBGetCompteWindowOpeners()
{
    static ZEBCompteWindowOpeners openers;
    return openers;
}

bool ZEBCompteCommandHooks::HasForm(CPCommand command) const
{
    const ZEBCompteWindowOpeners& openers = ZEBGetCompteWindowOpeners();
    switch (command) {
    case 1027: return bool(openers.currencyWizard);
    case 1034:
    case 1115: return bool(openers.historyWizard);
    case 1112: return bool(openers.setupAssistant);
    case 1113: return bool(openers.editPreferences);
    default: return false;
    }
}

void ZEBCompteCommandHooks::OpenCurrencyWizard(ZEBCompte& account)
{
    if (auto& open = ZEBGetCompteWindowOpeners().currencyWizard)
        open(account);
}

void ZEBCompteCommandHooks::OpenHistoryWizard(ZEBCompte& account)
{
    if (auto& open = ZEBGetCompteWindowOpeners().historyWizard)
        open(account);
}

void ZEBCompteCommandHooks::OpenSetupAssistant(ZEBCompte& account)
{
    if (auto& open = ZEBGetCompteWindowOpeners().setupAssistant)
        open(account);
}

void ZEBCompteCommandHooks::EditPreferences(ZEBCompte& account, SInt16 tab)
{
    if (auto& open = ZEBGetCompteWindowOpeners().editPreferences)
        open(account, tab);
}

ZEBCompteCommandHooks& ZEBGetCompteCommandHooks() { return gHooks ? *gHooks : gDefaultHooks; }

void ZEBSetCompteCommandHooks(ZEBCompteCommandHooks* hooks) { gHooks = hooks; }

// --- Default names ---------------------------------------------------------------------

PString ZEBDatedCopyName(ConstStr255Param accountName, CPDate today)
{
    std::string name = Bytes(accountName);
    PString date = CPDateToShortString(today);
    auto build = [&](const std::string& n) {
        PString text(361, 1);
        CPReplacePlaceholders(text, FromBytes(n), date);
        return text;
    };
    PString text = build(name);
    if (text.GetLength() >= 32) {
        size_t over = size_t(text.GetLength()) - 31;
        name = name.substr(0, name.size() > over ? name.size() - over : 0);
        text = build(name);
    }
    return text;
}

PString ZEBEuroCopyName(ConstStr255Param accountName)
{
    return FromBytes(WithCode(WithoutBracketedCode(Bytes(accountName), false), 'EUR '));
}

PString ZEBCurrencyCopyName(ConstStr255Param baseName, DeviseCode currency)
{
    return FromBytes(WithCode(WithoutBracketedCode(Bytes(baseName), true), currency));
}

// --- Commands ---------------------------------------------------------------------------

bool ZEBCompte::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    marked = false;
    switch (command) {
        case 5:
        case 6:
            enabled = false;
            return true;
        case 18:
        case 1100:
        case 1101: case 1102: case 1103: case 1104: case 1105: case 1108:
        case 1116: case 1117: case 1118: case 1119: case 1120: case 1121:
        case 1106:
        case 1109:
        case 1110:
            enabled = true;
            return true;
        case 1112:
        case 1113:
            enabled = ZEBGetCompteCommandHooks().HasForm(command);
            return true;
        case 1027:
            enabled = ZEBGetCompteCommandHooks().HasForm(command);
            SetCommandText(command, PString(408, 13));
            return true;
        case 1033:
            enabled = GetCurrency() != 'EUR ';
            return true;
        case 1034:
        case 1115:
            enabled = !IsSecuritiesAccount() && ZEBGetCompteCommandHooks().HasForm(command);
            return true;
        case 1107:
            enabled = IsSecuritiesAccount();
            return true;
        case 1111: {
            SInt16 position = 0;
            ZEBCompteGroup* group = GetGroup();
            enabled = group && !group->FindGroupAccountPosition(this, position);
            return true;
        }
        default:
            return false;
    }
}

bool ZEBCompte::RunCommand(CPCommand command)
{
    ZEBCompteCommandHooks& hooks = ZEBGetCompteCommandHooks();
    switch (command) {
        case 5:
        case 6:
        case 1101: case 1102: case 1103: case 1104: case 1105: case 1108:
        case 1116: case 1117: case 1118: case 1119: case 1120: case 1121:
        case 1107:
            return true;
        case 18: SaveDatedCopy(); return true;
        case 1027: hooks.OpenCurrencyWizard(*this); return true;
        case 1033: SaveEuroCopy(); return true;
        case 1034:
        case 1115: hooks.OpenHistoryWizard(*this); return true;
        case 1100: ShowListLine(0); return true;
        case 1106: hooks.NewDetail(*this); return true;
        case 1109: WriteLetter(); return true;
        case 1110: WriteRIB(); return true;
        case 1111: AddToGroup(); return true;
        case 1112: hooks.OpenSetupAssistant(*this); return true;
        case 1113: hooks.EditPreferences(*this, GetPrefsTab()); return true;
        default: return false;
    }
}

void ZEBCompte::SaveDatedCopy()
{
    Str255 name = {};
    GetName(name);
    PString defaultName = ZEBDatedCopyName(name, CPGetCurrentDate());
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(353, 62), defaultName, nullptr, 'CPT3', file, replacing))
        return;
    try {
        if (IsFile(file))
            throw CPException(1, PString(258, 1));   // never over the open account's own file
        CopyWithProgress(*this, file, 0, GetHistoryDate());
    } catch (const CPException& e) {
        CPErrorAlert(e.GetCode(), e.GetMessage());   // what failed, with the file's name
    } catch (SInt16 code) {
        if (code != 0)   // 0: the copy maker has told the user
            CPAlert(PString(258, 1));
    } catch (...) {
        CPAlert(PString(258, 1));
    }
}

void ZEBCompte::SaveEuroCopy()
{
    Str255 name = {};
    GetName(name);
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(353, 75), ZEBEuroCopyName(name), nullptr, 'CPT3', file, replacing))
        return;
    if (IsFile(file))
        throw CPException(1, PString(258, 1));   // never over the open account's own file
    CopyWithProgress(*this, file, 'EUR ', GetHistoryDate());
    if (ZEBCompteGroup* group = GetGroup()) {
        SInt16 position = 0;
        if (group->FindGroupAccountPosition(this, position))
            group->SetGroupAccountFile(position, file);
        group->OpenGroupAccountFile(file);
    }
}

void ZEBCompte::SaveCurrencyCopy(DeviseCode currency, bool updateGroup, bool open)
{
    CPFileSpec accountFile;
    GetFileSpec(accountFile);
    Str255 whole = {}, base = {};
    CPGetFileName(accountFile, whole, true);
    CPGetFileName(accountFile, base, false);
    std::string extension = Bytes(whole).substr(CPLength(base));
    std::string newBase = Bytes(ZEBCurrencyCopyName(base, currency));
    // A copy never replaces a file, the account's own least of all.
    CPFileSpec file = FreeFileBeside(accountFile, newBase, extension);
    CopyWithProgress(*this, file, currency, GetHistoryDate());
    ZEBCompteGroup* group = GetGroup();
    if (!group)
        return;
    SInt16 position = 0;
    if (updateGroup && group->FindGroupAccountPosition(this, position))
        group->SetGroupAccountFile(position, file);
    if (open)
        group->OpenGroupAccountFile(file);
}

void ZEBCompte::SetHistoryDate(CPDate date)
{
    if (date == GetHistoryDate())
        return;
    // The account is destroyed on the way: keep what the end needs.
    ZEBCompteGroup* group = GetGroup();
    ZEBContainer* container = GetContainer();
    CPFileSpec file;
    GetFileSpec(file);
    void* former = this;
    try {
        if (!container)
            throw SInt16(1);
        CPFileSpec temp = file;
        if (!CPAppendToFileSpec(temp, PString(430, 41)))
            throw SInt16(1);
        container->DeleteFileIfExists(temp);
        GroupBroadcast(group, kGroupCopyBegins, nullptr);
        GroupBroadcast(group, kGroupAccountRewriting, this);
        try {
            CPDialDialog progress(PString(270, 11), 0, 0);
            try {
                ZEBGetCompteCommandHooks().CopyInto(*this, temp, &progress, 0, date);
            } catch (...) {
                container->DeleteFileIfExists(temp);
                throw;
            }
            container->CloseAccount(this);
        } catch (...) {
            GroupBroadcast(group, kGroupCopyEnds, nullptr);
            throw;
        }
        GroupBroadcast(group, kGroupCopyEnds, nullptr);
        container->ReplaceFile(file, temp);
        container->DeleteFileIfExists(temp);
        if (group)
            group->OpenGroupAccountFile(file);
        GroupBroadcast(group, kGroupAccountRewritten, former);
        if (date == 0) {
            CPNote(PString(353, 65));
        } else {
            PString note(353, 64);
            CPReplacePlaceholders(note, CPDateToString(date));
            CPNote(note);
        }
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertFromList(code, 351, 16);
    } catch (...) {
        CPAlertFromList(351, 16);
    }
}

namespace {

void FillTemplate(ZEBCompte& account, SInt16 kind)
{
    ZEBContainer* container = account.GetContainer();
    ZEBTemplateService* service = ZEBGetTemplateService();
    CPFileSpec templateFile;
    if (!container || !container->ChooseTemplate(kind, templateFile))
        return;
    CPFileSpec output;
    bool replacing = false;
    // The document is of its template's kind.
    Str255 extension = {};
    CPGetFileExtension(templateFile, extension);
    const std::string suffix = PString(extension).ToUTF8();
    if (!CPChooseSaveFile(PString(), PString(), nullptr, 0, output, replacing,
                          suffix.empty() ? nullptr : suffix.c_str()))
        return;
    if (!service)
        return;
    const ZEBTemplateMarkup markup = service->GetMarkup(templateFile);
    ZEBTemplateVariables variables = [&account, markup](const std::string& name, std::string& value) {
        PString text;
        if (!account.GetTemplateVariable(PString::FromUTF8(name), text))
            return false;
        value = ZEBEscapeTemplateValue(markup, text.ToUTF8());
        return true;
    };
    if (service->FillTemplate(templateFile, output, variables))
        ZEBOpenFilledDocument(output);
}

}  // namespace

void ZEBCompte::WriteLetter()
{
    if (!ChooseBankContact())
        return;
    FillTemplate(*this, kTemplateLetters);
}

void ZEBCompte::WriteRIB() { FillTemplate(*this, kTemplateBankDetails); }

bool ZEBCompte::GetTemplateVariable(ConstStr255Param name, PString& value)
{
    SInt16 entry = 0;
    for (SInt16 i = 1; i <= 26; ++i) {
        if (CPEqualStrings(name, PString(400, i), false)) {
            entry = i;
            break;
        }
    }
    if (entry == 0)
        return false;
    ZEBCompteBanqueInfos bank;
    GetBankRecord(bank);
    ZEBUserAddress address;
    GetUserAddress(address);
    if (IsEmptyAddress(address)) {
        ZEBUserAddress groupAddress;
        if (ZEBCompteGroup* group = GetGroup(); group && group->GetGroupAddress(groupAddress))
            address = groupAddress;
    }
    ZEBCompteBanqueContact contact;
    SInt16 chosen = GetChosenBankContact();
    if (chosen >= 1 && chosen <= 3)
        contact = bank.contacts[chosen - 1];
    PString townLine = Field(address.cp);
    townLine += ' ';
    townLine += Field(address.town);
    const bool hasAddress2 = Field(address.address2).GetLength() > 0;
    Str255 text = {};
    switch (entry) {
        case 1: value = Field(bank.banque); break;
        case 2: value = Field(bank.bic); break;
        case 3: GetRIBText(text), value = text; break;
        case 4: value = Field(bank.etablissement); break;
        case 5: value = Field(bank.guichet); break;
        case 6: value = Field(bank.numeroCompte); break;
        case 7: value = Field(bank.cleRIB); break;
        case 8: GetIBANText(text), value = text; break;
        case 9: value = Field(bank.adresse); break;
        case 10: value = Field(bank.cp); break;
        case 11: value = Field(bank.ville); break;
        case 12: value = Field(contact.Name); break;
        case 13: value = Field(contact.Function); break;
        case 14: value = Field(contact.Phone); break;
        case 15: value = Field(address.company); break;
        case 16: value = Field(address.firstName); break;
        case 17: value = Field(address.lastName); break;
        case 18: value = Field(address.address1); break;
        case 19: value = hasAddress2 ? Field(address.address2) : townLine; break;
        case 20: value = hasAddress2 ? townLine : Field(address.country); break;
        case 21: value = hasAddress2 ? Field(address.country) : PString(); break;
        case 22: value = Field(address.town); break;
        case 23: value = Field(address.phone); break;
        case 24: value = Field(address.fax); break;
        case 25: value = Field(address.email); break;
        default: value = CPDateToString(CPGetCurrentDate()); break;
    }
    return true;
}

void ZEBCompte::AddToGroup()
{
    CPFileSpec file;
    GetFileSpec(file);
    if (ZEBCompteGroup* group = GetGroup())
        group->AddGroupAccount(file);
}

void ZEBCompte::ShowListLine(SInt32 line)
{
    if (line > 0 && GetModule(ZEBCompteModuleKind::List))
        ZEBGetCompteCommandHooks().ShowListLine(*this, line);
}

void ZEBAskStatementDetail(ZEBCompte& account)
{
    PString number;
    if (CPAskTextFromList(353, 55, number))
        ZEBGetCompteCommandHooks().OpenStatementDetail(account, number);
}
