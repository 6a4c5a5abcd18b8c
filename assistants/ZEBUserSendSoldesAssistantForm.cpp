#include "assistants/ZEBUserSendSoldesAssistantForm.h"

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPPlatform.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "web/CPOpenURL.h"

namespace {

PString Text(SInt16 index) { return CPGetIndString(kZEBSendSoldesStrings, index); }

constexpr CPDate kOneDay = 86400;

bool AllDigits(ConstStr255Param key)
{
    if (CPLength(key) == 0)
        return false;
    for (int i = 1; i <= key[0]; ++i)
        if (key[i] < '0' || key[i] > '9')
            return false;
    return true;
}

} // namespace

ZEBUserSendSoldesAssistantForm* ZEBUserSendSoldesAssistantForm::Open(ZEBUserPreferences& group)
{
    auto* form = new ZEBUserSendSoldesAssistantForm(group);
    form->Run(true);
    return form;
}

ZEBUserSendSoldesAssistantForm::ZEBUserSendSoldesAssistantForm(ZEBUserPreferences& group)
    : CPAssistantForm(&group, Text(1)), mGroup(group)
{
    ZEBUserSendSoldesPrefs::Init(mSettings);
    group.GetSendBalancesPrefs(mSettings);
}

CPAssistantFormPanel* ZEBUserSendSoldesAssistantForm::CreatePanel(SInt16 panel)
{
    switch (panel) {
    case 1: return new ZEBUserSendSoldesMainPanel(this);
    case 3: return new ZEBUserSendSoldesEmailPanel(this);
    case 4: return new ZEBUserSendSoldesEmailDonePanel(this);
    case 5: return new ZEBUserSendSoldesAddressBookDonePanel(this);
    case 6: return new ZEBUserSendSoldesCalendarDonePanel(this);
    case 7: return new ZEBUserSendSoldesiPhoneSendPanel(this);
    case 8: return new ZEBUserSendSoldesiPhoneReceivePanel(this);
    default: return nullptr;
    }
}

bool ZEBUserSendSoldesAssistantForm::GetNextPanel(SInt16& panel)
{
    switch (panel) {
    case 1: {
        static constexpr SInt16 kByMethod[4] = {3, 5, 6, 7};
        if (mSettings.sendMethod < 1 || mSettings.sendMethod > 4)
            return false;
        panel = kByMethod[mSettings.sendMethod - 1];
        return true;
    }
    case 3: panel = 4; return true;
    case 7: panel = 8; return true;
    case 4:
    case 5:
    case 6:
    case 8: panel = -1; return true;
    default: return false;
    }
}

bool ZEBUserSendSoldesAssistantForm::GetPreviousPanel(SInt16& panel)
{
    switch (panel) {
    case 3:
    case 5:
    case 6:
    case 7: panel = 1; return true;
    case 4: panel = 3; return true;
    case 8: panel = 7; return true;
    default: return false;
    }
}

void ZEBUserSendSoldesAssistantForm::End(bool finished)
{
    if (finished)
        mGroup.SetSendBalancesPrefs(mSettings);
    CPAssistantForm::End(finished);
}

void ZEBUserSendSoldesAssistantForm::Send()
{
    mFailed = !mGroup.SendBalances(mSettings);
}

void ZEBUserSendSoldesPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item && item->GetId() == kCPAssistantNextItem && !Leave())
        return;
    CPAssistantFormPanel::DataChanged(origin, item, code);   // may delete the panel
}

// --- 1: the way -------------------------------------------------------------------------

ZEBUserSendSoldesMainPanel::ZEBUserSendSoldesMainPanel(ZEBUserSendSoldesAssistantForm* form)
    : ZEBUserSendSoldesPanel(form, 72)
{
    SetTitle(Text(2));
    SetDescription(Text(3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, Text(4));
    // The phone first, then the e-mail, the address book and the calendar.
    static constexpr int kOrder[4] = {4, 1, 2, 3};
    static constexpr SInt16 kTexts[4] = {8, 5, 6, 7};
    const UInt8 method = form->Settings().sendMethod;
    for (int i = 0; i < 4; ++i)
        mRadios[kOrder[i] - 1] = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, i == 0 ? 10 : 4, 20, Text(kTexts[i]), 1,
                                                             method == kOrder[i]);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 18, Text(9));
}

bool ZEBUserSendSoldesMainPanel::Leave()
{
    ZEBUserSendSoldesPrefs& settings = mForm->Settings();
    for (int method = 1; method <= 4; ++method)
        if (mRadios[method - 1]->GetValue() != 0)
            settings.sendMethod = UInt8(method);
    if (settings.sendMethod == 2 || settings.sendMethod == 3)
        mForm->Send();
    return true;
}

// --- 3: the e-mail ------------------------------------------------------------------------

ZEBUserSendSoldesEmailPanel::ZEBUserSendSoldesEmailPanel(ZEBUserSendSoldesAssistantForm* form)
    : ZEBUserSendSoldesPanel(form, 36)
{
    SetTitle(Text(22));
    SetDescription(Text(23));
    const ZEBUserSendSoldesPrefs& settings = form->Settings();
    new CPAssistantFormStaticText(this, 3, 0, 120, 10, 10, 20, Text(24));
    mAddress = new CPAssistantFormEditText(this, 14, 10, 250, 12, 0, 22, settings.email, true);
    new CPAssistantFormStaticText(this, 3, 0, 120, 10, 10, 20, Text(25));
    mServer = new CPAssistantFormEditText(this, 14, 10, 250, 12, 0, 22, settings.emailSMTP, false);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 18, Text(26));
}

void ZEBUserSendSoldesEmailPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (!(item && item->GetId() == kCPAssistantNextItem)) {
        PString address, server;
        mAddress->GetText(address, 255);
        mServer->GetText(server, 255);
        SetButtonEnabled(kCPAssistantNextItem, !address.IsEmpty() && !server.IsEmpty());
    }
    ZEBUserSendSoldesPanel::DataChanged(origin, item, code);
}

bool ZEBUserSendSoldesEmailPanel::Leave()
{
    ZEBUserSendSoldesPrefs& settings = mForm->Settings();
    PString address, server;
    mAddress->GetText(address, 255);
    mServer->GetText(server, 255);
    CPCopyPString(address, settings.email);
    CPCopyPString(server, settings.emailSMTP);
    mForm->Send();
    return true;
}

// --- 4: the e-mail's outcome ------------------------------------------------------------

ZEBUserSendSoldesEmailDonePanel::ZEBUserSendSoldesEmailDonePanel(ZEBUserSendSoldesAssistantForm* form)
    : ZEBUserSendSoldesPanel(form, 36)
{
    SetTitle(Text(form->Failed() ? 33 : 27));
    SetDescription(Text(28));
    if (form->Failed()) {
        // Why: the server's answer or the connection's error.
        const std::string& why = form->GetGroup().GetSendBalancesError();
        if (!why.empty())
            mCause = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, PString::FromUTF8(why).Data());
    }
    const ZEBUserSendSoldesPrefs& settings = form->Settings();
    new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 20, Text(29), false);
    new CPAssistantFormStaticText(this, 3, 20, 130, 10, 10, 20, Text(30));
    const CPDate next = settings.emailNextDate != 0 ? settings.emailNextDate : CPGetCurrentDate() + kOneDay;
    mDate = new CPAssistantFormDateEditText(this, 14, 10, 90, 12, 0, 22, next, false, false);
    new CPAssistantFormStaticText(this, 3, 20, 130, 10, 10, 20, Text(31));
    mDelay = new CPAssistantFormLongEditText(this, 14, 10, 50, 12, 0, 22, settings.emailDelay, false);
    new CPAssistantFormStaticText(this, 14, 10, 60, 12, 0, 20, Text(32));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, Text(34));
}

bool ZEBUserSendSoldesEmailDonePanel::Leave()
{
    // A date that is none (31/02) is said, as its field says it, and the panel stays.
    PString message;
    if (!mDate->Validate(message)) {
        if (!mDate->TakeRefusalShown())   // not already said as the field lost the focus
            CPAlert(message);
        if (mDate->GetNSTextField())
            mDate->GetNSTextField()->makeFirstResponder();
        mDate->SelectAll();
        return false;
    }
    ZEBUserSendSoldesPrefs& settings = mForm->Settings();
    settings.emailNextDate = mDate->GetDate();
    settings.emailDelay = SInt16(mDelay->GetValue());
    return true;
}

// --- 5 and 6: the address book's and the calendar's outcome ---------------------------------

ZEBUserSendSoldesUpdateDonePanel::ZEBUserSendSoldesUpdateDonePanel(ZEBUserSendSoldesAssistantForm* form,
                                                                   bool calendar)
    : ZEBUserSendSoldesPanel(form, 36), mCalendar(calendar)
{
    const SInt16 first = SInt16((calendar ? 16 : 10) + (form->Failed() ? 4 : 0));
    SetTitle(Text(first));
    SetDescription(Text(SInt16(first + 1)));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(calendar ? 18 : 12));
    const ZEBUserSendSoldesPrefs& settings = form->Settings();
    mAuto = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 20, Text(calendar ? 19 : 13),
                                        (calendar ? settings.taskUpdateAuto : settings.addressUpdateAuto) != 0);
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, Text(34));
}

bool ZEBUserSendSoldesUpdateDonePanel::Leave()
{
    ZEBUserSendSoldesPrefs& settings = mForm->Settings();
    (mCalendar ? settings.taskUpdateAuto : settings.addressUpdateAuto) = mAuto->GetValue() != 0;
    return true;
}

// --- 7 and 8: the phone -------------------------------------------------------------------

ZEBUserSendSoldesiPhoneSendPanel::ZEBUserSendSoldesiPhoneSendPanel(ZEBUserSendSoldesAssistantForm* form)
    : ZEBUserSendSoldesPanel(form, 54)
{
    SetTitle(Text(36));
    SetDescription(Text(37));
    mInstall = new CPAssistantFormButton(this, 7, 0, 200, 10, 10, 24, Text(38));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 54, Text(39));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(41));
}

void ZEBUserSendSoldesiPhoneSendPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (item == mInstall && code == kCPFormButtonPressed) {
        CPOpenURL(PString(kStorePage));
        return;
    }
    ZEBUserSendSoldesPanel::DataChanged(origin, item, code);
}

bool ZEBUserSendSoldesiPhoneSendPanel::Leave()
{
    ZEBUserSendSoldesPrefs& settings = mForm->Settings();
    if (CPOptionKeyDown() || !AllDigits(settings.text1037)) {
        PString key;
        ZEBGroupContainer* container = mForm->GetGroup().GetContainer();
        if (!container || !container->RequestPhoneBalancesKey(key) || key.IsEmpty()) {
            CPAlertFromList(kZEBSendSoldesStrings, 40);
            return false;
        }
        CPCopyPString(key, settings.text1037);
        mForm->GetGroup().SetSendBalancesPrefs(settings);
    }
    if (CPLength(settings.text1037) > 0)
        mForm->Send();
    return true;
}

ZEBUserSendSoldesiPhoneReceivePanel::ZEBUserSendSoldesiPhoneReceivePanel(ZEBUserSendSoldesAssistantForm* form)
    : ZEBUserSendSoldesPanel(form, 54)
{
    SetTitle(Text(42));
    SetDescription(Text(43));
    const ZEBUserSendSoldesPrefs& settings = form->Settings();
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 20, PString(settings.text1037));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(44));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, Text(45));
    mAuto = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 5, 20, Text(46), settings.flag1293 != 0);
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, Text(34));
}

bool ZEBUserSendSoldesiPhoneReceivePanel::Leave()
{
    mForm->Settings().flag1293 = mAuto->GetValue() != 0;
    return true;
}
