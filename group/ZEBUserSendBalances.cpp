// The sending of the balances of a group: by e-mail through the mail sender, into the
// calendar as a to-do, to the phone application through the maker's service (a property
// list of the balances, Base64 in the service's body template, posted over https).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CPCalendar.h"
#include "core/CPDate.h"
#include "core/CPDownloadURL.h"
#include "core/CPMailSender.h"
#include "core/CPServices.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPDataEncoding.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/UserCompte.h"

namespace {

constexpr UInt8 kSendByMail = 1;
constexpr UInt8 kSendToCalendar = 3;
constexpr UInt8 kSendToPhone = 4;

std::string Amount(double value) { return CPNumberToString(0, false, value).ToStdString(); }

// A Pascal string's own bytes (Mac Roman).
std::string Raw(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A quoted property-list string in ASCII: other characters become '?'.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c >= 0x20 && c < 0x7F ? char(c) : '?';
    }
    return out + "\"";
}

// The balances of one account: an open one's own, a closed one's from its entry.
struct AccountBalances {
    Str255 label = {};
    DeviseCode currency = 0;
    double bank = 0, real = 0, final = 0, outstanding = 0;
};

std::vector<AccountBalances> CollectBalances(ZEBUserPreferences& group)
{
    std::vector<AccountBalances> out;
    const SInt16 count = group.CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        AccountBalances one;
        MontantSet all;
        ZEBGroupAccount* account = nullptr;
        if (group.FindOpenAccount(position, account, false) && account) {
            all = MontantSet::Sum(MontantSet::Sum(account->GetReport(), account->GetTotal()), account->GetPlusValue());
            one.outstanding = account->GetCardOutstanding();
            one.currency = account->GetCurrency();
            CPFileSpec file;
            account->GetFileSpec(file);
            CPGetFileName(file, one.label, false);
        } else {
            UserCompte entry;
            ResID id = 0;
            if (!group.ReadAccountEntry(position, entry) || !group.GetAccountIdAt(position, id))
                continue;
            all = MontantSet::Sum(MontantSet::Sum(entry.reports, entry.sums), entry.plusValues);
            one.outstanding = entry.encours;
            one.currency = group.GetCurrencyCode(entry.devise);
            // The entry keeps the file's name: the account's name is without its extension.
            Str255 entryName = {};
            group.GetComptes()->GetName(id, entryName);
            CPCopyPString(ZEBDocumentDisplayName(entryName), one.label);
        }
        one.bank = all.pointe;
        one.real = one.bank + all.engage;
        one.final = one.real + all.prevu;
        out.push_back(one);
    }
    return out;
}

}  // namespace

std::string ZEBUserPreferences::BalancesText()
{
    PString today;
    CPDateToString(CPGetCurrentDate(), today);
    PString header(425, 78);
    CPReplacePlaceholders(header, today);
    std::string text = header.ToStdString() + "\r";
    for (const AccountBalances& a : CollectBalances(*this)) {
        text += "\r" + Raw(a.label) + ":\r";
        text += PString(425, 79).ToStdString() + Amount(a.bank) + ", " + PString(425, 80).ToStdString() +
                Amount(a.real) + ", " + PString(425, 81).ToStdString() + Amount(a.final) + ", " +
                PString(425, 82).ToStdString() + Amount(a.outstanding);
    }
    return text;
}

std::string ZEBUserPreferences::PhoneBalancesDescription()
{
    PString today;
    CPDateToString(CPGetCurrentDate(), today);
    const SInt16 decimals = GetDecimals();
    const bool grouping = GetThousandsSeparator();
    auto number = [&](double value) { return CPNumberToString(decimals, grouping, value).ToStdString(); };
    const std::vector<AccountBalances> accounts = CollectBalances(*this);
    std::string out = "{\n    comptes = (";
    for (size_t i = 0; i < accounts.size(); ++i) {
        const AccountBalances& a = accounts[i];
        const DeviseCode currency = a.currency != 0 ? a.currency : GetReferenceCurrency();
        Str255 symbol = {};
        GetCurrencies().GetCurrencySymbol(currency, symbol);
        if (symbol[0] > 4)
            symbol[0] = 4;
        const char code[4] = {char(currency >> 24), char(currency >> 16), char(currency >> 8), char(currency)};
        // The entries in key order.
        const std::pair<const char*, std::string> entries[] = {
            {"devise", std::string(code, 4)}, {"encours", number(a.outstanding)},
            {"label", Raw(a.label)}, {"solde_banque", number(a.bank)},
            {"solde_final", number(a.final)}, {"solde_reel", number(a.real)},
            {"symbol", Raw(symbol)}};
        out += std::string(i ? "," : "") + "\n        {\n";
        for (const auto& [key, value] : entries)
            out += std::string("            ") + key + " = " + Quoted(value) + ";\n";
        out += "        }";
    }
    out += accounts.empty() ? ");\n" : "\n    );\n";
    out += "    date = " + Quoted(StringWithPString(today)) + ";\n";
    // The colours of the statuses: 4 "Prévu", 5 "Engagé", 6 "Pointé".
    const std::pair<const char*, ResID> statuses[] = {{"engage", 5}, {"pointe", 6}, {"prevu", 4}};
    for (const auto& [name, id] : statuses) {
        CPRGBColor colour{0, 0, 0};
        if (!GetColor(id, colour))
            colour = CPRGBColor{0, 0, 0};
        out += std::string("    ") + name + ".blue = " + std::to_string(colour.blue) + ";\n";
        out += std::string("    ") + name + ".green = " + std::to_string(colour.green) + ";\n";
        out += std::string("    ") + name + ".red = " + std::to_string(colour.red) + ";\n";
    }
    out += "    version = \"1.0\";\n}";
    return out;
}

bool ZEBUserPreferences::SendBalancesToPhone(const ZEBUserSendSoldesPrefs& record)
{
    PString address, bodyTemplate;
    if (!mContainer || !mContainer->GetPhoneBalancesService(address, bodyTemplate, record.text1037))
        return false;
    const std::string description = PhoneBalancesDescription();
    std::string encoded(CPBase64EncodedSize(UInt32(description.size())), '\0');
    encoded.resize(CPBase64Encode(description.data(), UInt32(description.size()), encoded.data()));
    while (!encoded.empty() && encoded.back() == '\0')
        encoded.pop_back();
    // The first of "^1" and "^2" in the template takes the key, the other the balances.
    std::string body = bodyTemplate.ToStdString();
    const size_t one = body.find("^1"), two = body.find("^2");
    const std::string key = StringWithPString(record.text1037);
    struct Slot {
        size_t at;
        const std::string* value;
    };
    std::vector<Slot> slots;
    if (one != std::string::npos)
        slots.push_back({one, nullptr});
    if (two != std::string::npos)
        slots.push_back({two, nullptr});
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });
    if (!slots.empty())
        slots[0].value = &key;
    if (slots.size() > 1)
        slots[1].value = &encoded;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        body.replace(it->at, 2, *it->value);
    for (char& c : body)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    if (!CPPostURL(address, body, {{"Content-Type", "application/x-www-form-urlencoded"}}))
        return false;
    return mContainer->CheckPhoneKey(record.text1037);
}

bool ZEBUserPreferences::SendBalances(ZEBUserSendSoldesPrefs& record)
{
    if (record.sendMethod == kSendToPhone)
        return SendBalancesToPhone(record);
    const std::string text = BalancesText();
    CPFileSpec file;
    GetFileSpec(file);
    Str255 groupName = {};
    CPGetFileName(file, groupName, true);
    switch (record.sendMethod) {
    case kSendByMail: {
        const std::string address = StringWithPString(record.email);
        CPSMTPSettings settings;
        const std::string server = StringWithPString(record.emailSMTP);
        const bool haveSettings = mContainer && mContainer->GetSMTPSettings(settings);
        if (!haveSettings || (!server.empty() && server != settings.server)) {
            // Another server than the application's: its default port, never in the clear.
            CPWipe(settings.password);
            settings = CPSMTPSettings();
            settings.server = server;
        }
        CPMailMessage message;
        message.SetSender(address);
        message.AddRecipient(address);
        message.SetSubject(StringWithPString(groupName));
        message.SetMacRomanBody(text);
        CPMailSender sender(std::move(settings));
        mSendBalancesError.clear();
        if (sender.Send(message))
            return true;
        mSendBalancesError = sender.GetError();
        return false;
    }
    case kSendToCalendar: {
        std::unique_ptr<CPCalendar> calendar = CPMakeCalendar(groupName, PString("X-ZEBID"));
        if (!calendar || !calendar->Open())
            return false;
        std::unique_ptr<CPCalendarToDo> toDo;
        if (record.taskID[0] == 0 || !calendar->FindToDoByName(record.taskID, toDo))
            calendar->NewToDo(toDo);
        if (toDo) {
            toDo->SetDueDate(CPGetCurrentDate());
            toDo->SetTitle(PString("Soldes"));
            PString notes;
            CPSetPString(notes.Data(), text);
            toDo->SetNotes(notes);
            PString id;
            toDo->GetID(id);
            CPCopyPString(id, record.taskID);
            toDo->Save();
            toDo.reset();
        }
        calendar->Close();
        return true;
    }
    default:
        return false;   // the address book keeps nothing of them
    }
}

void ZEBUserPreferences::AutoSendBalances()
{
    try {
        ZEBUserSendSoldesPrefs record = mSendSoldesPrefs;
        if (record.sendMethod == kSendByMail && record.emailAuto) {
            if (SendBalances(record)) {
                record.emailNextDate = CPDate(SInt64(record.emailNextDate) + SInt64(record.emailDelay) * 86400);
                SetSendBalancesPrefs(record);
            }
        } else if ((record.sendMethod == 2 && record.addressUpdateAuto) ||
                   (record.sendMethod == kSendToCalendar && record.taskUpdateAuto) ||
                   (record.sendMethod == kSendToPhone && record.flag1293)) {
            SendBalances(record);
        }
    } catch (...) {
        CPBeep();
    }
}
