// ZEBPreferencesFormView: the form of the application's settings (the update check and
// its interval, the welcome sound, the browser the web view pretends to be), shown in
// the modal dialog CPFormViewDialog_T<ZEBPreferencesFormView> that the application's
// preferences command opens. It keeps no copy: it loads the settings, and "OK" writes
// all five of them. The dialog's data is the ZEBApplicationSettings the form edits.
//
// ZEBPrefsButtonsView: a strip of "Par défaut" (804), "Revenir" (803) and "Enregistrer"
// (800) against its right edge, sent to a form, over the toolbar background.
#pragma once

#include <memory>

#include "ui/controls/CPButton.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"
#include "ui/views/CPView.h"

class ZEBApplicationSettings;

// The interval of the update check, in days: what the settings can read back.
constexpr SInt32 kZEBMaxCheckDelay = 32767;

class ZEBPreferencesFormView : public CPFormView {
public:
    // The target is the dialog, whose data is the settings edited.
    ZEBPreferencesFormView(CPCommandHandler* target, CPWindow* window, CPPaneContainer* container, SInt32 id,
                           SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           CPFormView* parentForm);
    ZEBPreferencesFormView(ZEBApplicationSettings* settings, CPCommandHandler* target, CPWindow* window,
                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                           SInt32 height, UInt32 autoresize, CPFormView* parentForm);

    void ReadData() override;
    void WriteData() override;
    void RevertData() override { ReadData(); }
    // The update check every 7 days, the sound, no browser simulation; the browser
    // chosen stays.
    void SetDefaultData() override;

    CPFormViewButton* GetOKButton() const { return mOK; }
    CPFormViewButton* GetCancelButton() const { return mCancel; }
    CPFormViewButton* GetDefaultsButton() const { return mDefaults; }

private:
    void Build(CPCommandHandler* target);

    ZEBApplicationSettings* mSettings;
    CPFormViewCheckBox* mCheck;
    CPFormViewMinMaxLongField* mDelay;
    CPFormViewCheckBox* mSound;
    CPFormViewCheckBox* mSimulate;
    CPFormViewPopUpButton* mBrowser;
    CPFormViewButton* mOK;
    CPFormViewButton* mCancel;
    CPFormViewButton* mDefaults;
};

class ZEBPrefsButtonsView : public CPView {
public:
    ZEBPrefsButtonsView(CPFormView* form, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                        SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBPrefsButtonsView() override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;

    CPButton* GetSaveButton() const { return mSave.get(); }
    CPButton* GetRevertButton() const { return mRevert.get(); }
    CPButton* GetDefaultsButton() const { return mDefaults.get(); }

private:
    CPFormView* mForm;
    std::unique_ptr<CPButton> mSave;
    std::unique_ptr<CPButton> mRevert;
    std::unique_ptr<CPButton> mDefaults;
};
