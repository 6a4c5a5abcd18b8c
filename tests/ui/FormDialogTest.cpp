#include <gtest/gtest.h>

#include "tests/support/ScriptedServices.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/FormTestPage.h"
#include "ui/forms/CPFormViewDialog.h"
#include "ui/forms/CPFormViewWithData_T.h"

namespace {

class FormDialogTest : public ServicesTest {};

using PageDialog = CPFormViewDialogWithDataOwner_T<PageSettings, TestPageForm>;

// A record form over PageSettings.
class SettingsForm : public CPFormViewWithData_T<PageSettings> {
public:
    SettingsForm(CPWindow* window)
        : CPFormViewWithData_T<PageSettings>(window, nullptr, 1, 0, 0, 300, 200, 12, nullptr)
    {
        box = new CPFormViewCheckBox(this, this, PString::FromUTF8("Séparateur de milliers"), false, 1, -10, -13, -11, -10, 12);
    }
    void ShowRecord(const PageSettings& r) override
    {
        box->SetValue(r.thousands ? 1 : 0);
        shown = r.decimals[0];
    }
    void GetRecord(PageSettings& r) override { r.thousands = box->GetValue() != 0; }
    void Change(const PageSettings& r) { mRecord = r; }
    CPFormViewCheckBox* box;
    SInt32 shown = -1;
};

// A dialog that is its own form, over a PageSettings record; the last confirmed record
// goes to *result.
class SimpleDialog : public CPSimpleFormViewDialog_T<PageSettings> {
public:
    SimpleDialog(const PageSettings& record, PageSettings* out)
        : CPSimpleFormViewDialog_T<PageSettings>(nullptr, record, PString::FromUTF8("Réglages"), nullptr), result(out)
    {
        box = new CPFormViewCheckBox(this, this, PString::FromUTF8("Séparateur de milliers"), false, 1, -10, -13, 300, -10, 12);
        ok = new CPFormViewButton(this, this, static_cast<CPFormView*>(this), kCPFormOKCommand, 0, PString("OK"), 2, -15, -14, 120, -10, 12);
        FitWindowToForm(*this);
    }
    ~SimpleDialog() override { ++*gone; }
    void ShowRecord(const PageSettings& r) override { box->SetValue(r.thousands ? 1 : 0); }
    void GetRecord(PageSettings& r) override { r.thousands = box->GetValue() != 0; }
    void Confirm() override
    {
        CPSimpleFormViewDialog_T<PageSettings>::WriteRecord();
        *result = mRecord;
        DeleteSelf();
    }
    PageSettings* result;
    CPFormViewCheckBox* box;
    CPFormViewButton* ok;
    static inline int* gone = nullptr;
};

} // namespace

TEST_F(FormDialogTest, RecordFormsShowDefaultsWithoutTouchingTheRecord)
{
    FakePlatform platform;
    auto* window = new CPWindow(nullptr, kCPDocumentWindow, nullptr, 0, nullptr);
    auto* form = new SettingsForm(window);
    PageSettings r;
    r.thousands = false;
    r.decimals[0] = 4;
    form->Change(r);
    form->Initialize();
    EXPECT_EQ(form->box->GetValue(), 0);
    EXPECT_EQ(form->shown, 4);
    form->SetDefaultData();
    EXPECT_EQ(form->box->GetValue(), 1);
    EXPECT_EQ(form->shown, 2);
    EXPECT_FALSE(form->GetFormRecord().thousands);
    form->RevertData();
    EXPECT_EQ(form->box->GetValue(), 0);
    EXPECT_EQ(form->shown, 4);
    form->box->SetValue(1);
    form->WriteData();
    EXPECT_TRUE(form->GetFormRecord().thousands);
    form->RemoveFromParent();
    delete form;
    window->Close();
}

TEST_F(FormDialogTest, OKWritesAndTheDialogGoes)
{
    FakePlatform platform;
    PageSettings settings;
    auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences de Famille"), nullptr);
    CPWindow* window = dialog->GetWindow();
    FakeWindowPeer* windowPeer = platform.PeerOf(window);
    ASSERT_NE(windowPeer, nullptr);
    EXPECT_EQ(windowPeer->kind, kCPModalPanelWindow);
    EXPECT_EQ(windowPeer->attributes, 1u);
    EXPECT_EQ(windowPeer->mTitle, PString::FromUTF8("Préférences de Famille"));
    TestPageForm* form = dialog->GetTypedForm();
    EXPECT_EQ(dialog->GetForm(), form);
    // The window takes the form's size plus 20 in height.
    Rect formFrame, windowFrame;
    form->GetFrame(formFrame);
    window->GetFrame(windowFrame);
    EXPECT_EQ(CPRectWidth(windowFrame), CPRectWidth(formFrame));
    EXPECT_EQ(CPRectHeight(windowFrame), CPRectHeight(formFrame) + 20);

    auto& ok = *platform.ControlPeerOf<FakeButtonPeer>(form->ok);
    dialog->Run();
    EXPECT_TRUE(window->IsModal());
    EXPECT_EQ(CPWindow::GetModalHead(), window);
    EXPECT_FALSE(ok.enabled);
    platform.ControlPeerOf<FakeButtonPeer>(form->thousands)->SendClick();
    EXPECT_TRUE(ok.enabled);
    // Defaults change the controls and leave the dialog open.
    platform.ControlPeerOf<FakeButtonPeer>(form->defaults)->SendClick();
    EXPECT_EQ(form->thousands->GetValue(), 1);
    form->fields[2]->SetValue(0);
    form->DataChanged(form, form->fields[2], 8);
    EXPECT_TRUE(ok.enabled);

    ok.SendClick();   // the dialog deletes itself inside the click
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
    EXPECT_EQ(platform.PeerOf(window), nullptr);
    EXPECT_TRUE(settings.thousands);
    EXPECT_EQ(settings.decimals[2], 0);
}

TEST_F(FormDialogTest, CancelAndCloseWriteNothing)
{
    FakePlatform platform;
    PageSettings settings;
    for (CPCommand command : {kCPFormCancelCommand, kCPCloseCommand}) {
        auto* dialog = new PageDialog(nullptr, &settings, PString::FromUTF8("Préférences"), nullptr);
        CPWindow* window = dialog->GetWindow();
        dialog->Run();
        dialog->GetTypedForm()->thousands->SetValue(0);
        dialog->GetTypedForm()->fields[0]->SetValue(1);
        bool enabled = false, marked = false;
        EXPECT_TRUE(dialog->GetCommandState(command, enabled, marked));
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(dialog->RunCommand(command));
        EXPECT_EQ(platform.PeerOf(window), nullptr);
        EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
        EXPECT_TRUE(settings.thousands);
        EXPECT_EQ(settings.decimals[0], 2);
    }
    // A dialog never run touches no modal state.
    CPWindow* outer = nullptr;
    auto* first = new PageDialog(nullptr, &settings, PString("Un"), nullptr);
    first->Run();
    outer = first->GetWindow();
    auto* never = new PageDialog(nullptr, &settings, PString("Jamais"), nullptr);
    delete never;
    EXPECT_EQ(CPWindow::GetModalHead(), outer);
    // One opened over another heads the chain; when it goes the first is modal again.
    auto* second = new PageDialog(nullptr, &settings, PString("Deux"), nullptr);
    second->Run();
    EXPECT_EQ(CPWindow::GetModalHead(), second->GetWindow());
    second->RunCommand(kCPFormCancelCommand);
    EXPECT_EQ(CPWindow::GetModalHead(), outer);
    EXPECT_TRUE(outer->IsModal());
    first->RunCommand(kCPFormCancelCommand);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}

TEST_F(FormDialogTest, ASimpleDialogIsItsOwnForm)
{
    FakePlatform platform;
    int gone = 0;
    SimpleDialog::gone = &gone;
    PageSettings record, result;
    record.thousands = false;
    result.decimals[0] = 9;

    auto* dialog = new SimpleDialog(record, &result);
    CPWindow* window = dialog->GetWindow();
    auto& ok = *platform.ControlPeerOf<FakeButtonPeer>(dialog->ok);
    dialog->Run();
    EXPECT_TRUE(dialog->IsInitialized());
    EXPECT_EQ(CPWindow::GetModalHead(), window);
    EXPECT_EQ(dialog->box->GetValue(), 0);
    EXPECT_FALSE(ok.enabled);
    platform.ControlPeerOf<FakeButtonPeer>(dialog->box)->SendClick();
    EXPECT_TRUE(ok.enabled);
    ok.SendClick();
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(result.thousands);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);

    // Cancel: gone, nothing handed back.
    result = PageSettings();
    result.thousands = false;
    dialog = new SimpleDialog(record, &result);
    dialog->Run();
    dialog->box->SetValue(1);
    EXPECT_TRUE(dialog->RunCommand(kCPFormDefaultsCommand));
    EXPECT_EQ(dialog->box->GetValue(), 1);
    EXPECT_TRUE(dialog->RunCommand(kCPFormCancelCommand));
    EXPECT_EQ(gone, 2);
    EXPECT_FALSE(result.thousands);
    EXPECT_EQ(CPWindow::GetModalHead(), nullptr);
}
