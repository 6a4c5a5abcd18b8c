// The sending of the balances of a group: by e-mail through the mail sender, into the
// calendar as a to-do.
#include <cmath>

#include "core/CPCalendar.h"
#include "core/CPDate.h"
#include "core/CPMailSender.h"
#include "core/CPServices.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/UserCompte.h"

namespace {

constexpr UInt8 kSendByMail = 1;
constexpr UInt8 kSendToCalendar = 3;

std::string Amount(double value) { return CPNumberToString(0, false, value).ToStdString(); }

}  // namespace

std::string ZEBUserPreferences::BalancesText()
{
    PString today;
    CPDateToString(CPGetCurrentDate(), today);
    PString header(425, 78);
    CPReplacePlaceholders(header, today);
    std::string text = header.ToStdString() + "\r";
    const SInt16 count = CountAccounts();
    for (SInt16 position = 1; position <= count; ++position) {
        MontantSet all;
        double outstanding = 0;
        Str255 label = {};
        ZEBGroupAccount* account = nullptr;
        if (FindOpenAccount(position, account, false) && account) {
            all = MontantSet::Sum(MontantSet::Sum(account->GetReport(), account->GetTotal()), account->GetPlusValue());
            outstanding = account->GetCardOutstanding();
            CPFileSpec file;
            account->GetFileSpec(file);
            CPGetFileName(file, label, false);
        } else {
            UserCompte entry;
            ResID id = 0;
            if (!ReadAccountEntry(position, entry) || !GetAccountIdAt(position, id))
                continue;
            all = MontantSet::Sum(MontantSet::Sum(entry.reports, entry.sums), entry.plusValues);
            outstanding = entry.encours;
            GetComptes()->GetName(id, label);
        }
        const double bank = all.pointe;
        const double real = bank + all.engage;
        const double final = real + all.prevu;
        text += "\r" + std::string(reinterpret_cast<const char*>(label + 1), label[0]) + ":\r";
        text += PString(425, 79).ToStdString() + Amount(bank) + ", " + PString(425, 80).ToStdString() + Amount(real) +
                ", " + PString(425, 81).ToStdString() + Amount(final) + ", " + PString(425, 82).ToStdString() +
                Amount(outstanding);
    }
    return text;
}

bool ZEBUserPreferences::SendBalances(ZEBUserSendSoldesPrefs& record)
{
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
        return sender.Send(message);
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
                   (record.sendMethod == kSendToCalendar && record.taskUpdateAuto)) {
            SendBalances(record);
        }
    } catch (...) {
        CPBeep();
    }
}
