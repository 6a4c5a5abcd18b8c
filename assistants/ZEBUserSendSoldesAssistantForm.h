// The send-balances assistant: the way the group's balances go (e-mail, address book,
// calendar, the phone application), what that way needs, one sending through the
// group, its outcome and the automatic sendings. Its working copy of the settings
// becomes the group's on "Fin" only (a phone key obtained is stored at once).
#pragma once

#include "records/prefs/ZEBUserPrefs.h"
#include "ui/forms/CPAssistantForm.h"

class CPAssistantFormCheckBox;
class CPAssistantFormDateEditText;
class CPAssistantFormEditText;
class CPAssistantFormLongEditText;
class CPAssistantFormRadioBtn;
class CPAssistantFormButton;
class ZEBUserPreferences;

constexpr SInt16 kZEBSendSoldesStrings = 429;

class ZEBUserSendSoldesAssistantForm : public CPAssistantForm {
public:
    // Runs it modally over the group; it deletes itself when it ends.
    static ZEBUserSendSoldesAssistantForm* Open(ZEBUserPreferences& group);

    explicit ZEBUserSendSoldesAssistantForm(ZEBUserPreferences& group);

    CPAssistantFormPanel* CreatePanel(SInt16 panel) override;
    bool GetNextPanel(SInt16& panel) override;
    bool GetPreviousPanel(SInt16& panel) override;
    void End(bool finished) override;

    ZEBUserPreferences& GetGroup() const { return mGroup; }
    ZEBUserSendSoldesPrefs& Settings() { return mSettings; }
    bool Failed() const { return mFailed; }
    // One sending with the working settings; the failure flag follows.
    void Send();

private:
    ZEBUserPreferences& mGroup;
    ZEBUserSendSoldesPrefs mSettings;
    bool mFailed = false;
};

class ZEBUserSendSoldesPanel : public CPAssistantFormPanel {
public:
    ZEBUserSendSoldesPanel(ZEBUserSendSoldesAssistantForm* form, SInt16 descriptionHeight)
        : CPAssistantFormPanel(form, descriptionHeight), mForm(form)
    {
    }
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;

protected:
    // "Suite" or "Fin" pressed: false keeps the assistant on the panel.
    virtual bool Leave() { return true; }
    ZEBUserSendSoldesAssistantForm* mForm;
};

class ZEBUserSendSoldesMainPanel : public ZEBUserSendSoldesPanel {
public:
    explicit ZEBUserSendSoldesMainPanel(ZEBUserSendSoldesAssistantForm* form);
    CPAssistantFormRadioBtn* Radio(int method) const { return mRadios[method - 1]; }

protected:
    bool Leave() override;

private:
    CPAssistantFormRadioBtn* mRadios[4] = {};   // by method
};

class ZEBUserSendSoldesEmailPanel : public ZEBUserSendSoldesPanel {
public:
    explicit ZEBUserSendSoldesEmailPanel(ZEBUserSendSoldesAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormEditText* Address() const { return mAddress; }
    CPAssistantFormEditText* Server() const { return mServer; }

protected:
    bool Leave() override;

private:
    CPAssistantFormEditText* mAddress;
    CPAssistantFormEditText* mServer;
};

class ZEBUserSendSoldesEmailDonePanel : public ZEBUserSendSoldesPanel {
public:
    explicit ZEBUserSendSoldesEmailDonePanel(ZEBUserSendSoldesAssistantForm* form);
    CPAssistantFormDateEditText* NextDate() const { return mDate; }
    CPAssistantFormLongEditText* Delay() const { return mDelay; }
    // Why the e-mail did not go; null after a success.
    CPAssistantFormStaticText* Cause() const { return mCause; }

protected:
    bool Leave() override;

private:
    CPAssistantFormDateEditText* mDate;
    CPAssistantFormLongEditText* mDelay;
    CPAssistantFormStaticText* mCause = nullptr;
};

// The address book (5) and the calendar (6): the outcome and the automatic update.
class ZEBUserSendSoldesUpdateDonePanel : public ZEBUserSendSoldesPanel {
public:
    ZEBUserSendSoldesUpdateDonePanel(ZEBUserSendSoldesAssistantForm* form, bool calendar);
    CPAssistantFormCheckBox* Auto() const { return mAuto; }

protected:
    bool Leave() override;

private:
    bool mCalendar;
    CPAssistantFormCheckBox* mAuto;
};

class ZEBUserSendSoldesAddressBookDonePanel : public ZEBUserSendSoldesUpdateDonePanel {
public:
    explicit ZEBUserSendSoldesAddressBookDonePanel(ZEBUserSendSoldesAssistantForm* form)
        : ZEBUserSendSoldesUpdateDonePanel(form, false)
    {
    }
};

class ZEBUserSendSoldesCalendarDonePanel : public ZEBUserSendSoldesUpdateDonePanel {
public:
    explicit ZEBUserSendSoldesCalendarDonePanel(ZEBUserSendSoldesAssistantForm* form)
        : ZEBUserSendSoldesUpdateDonePanel(form, true)
    {
    }
};

class ZEBUserSendSoldesiPhoneSendPanel : public ZEBUserSendSoldesPanel {
public:
    // The phone application's page in the store.
    static constexpr const char* kStorePage = "https://apps.apple.com/fr/search?term=Soldes%20ZEB";

    explicit ZEBUserSendSoldesiPhoneSendPanel(ZEBUserSendSoldesAssistantForm* form);
    void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code) override;
    CPAssistantFormButton* Install() const { return mInstall; }

protected:
    bool Leave() override;

private:
    CPAssistantFormButton* mInstall;
};

class ZEBUserSendSoldesiPhoneReceivePanel : public ZEBUserSendSoldesPanel {
public:
    explicit ZEBUserSendSoldesiPhoneReceivePanel(ZEBUserSendSoldesAssistantForm* form);
    CPAssistantFormCheckBox* Auto() const { return mAuto; }

protected:
    bool Leave() override;

private:
    CPAssistantFormCheckBox* mAuto;
};
