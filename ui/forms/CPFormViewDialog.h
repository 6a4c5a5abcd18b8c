// Form dialogs: one form in a modal panel of its own. The caller creates the dialog,
// calls Run and returns at once; the form's buttons send OK (800), cancel (801) and
// defaults (804) to the dialog. OK writes the form's data; OK and cancel delete the
// dialog, whose destruction ends the modal state and closes the window.
//
// CPFormViewDialog_T<Form> and CPFormViewDialogWithDataOwner_T<Owner, Form> create a
// Form filling the window; Form's constructor takes (target of its OK, cancel and
// defaults buttons, window, container, id, left, top, width, height, autoresize, parent
// form), the owner first for the second template. CPSimpleFormViewDialog_T<Data> is its
// own form and carries a Data record.
#pragma once

#include "core/text/PString.h"
#include "ui/forms/CPFormView.h"
#include "ui/CPWindow.h"
#include "ui/CPWindowOwner.h"

class CPFormViewDialog : public CPWindowOwner {
public:
    // The window: a modal panel (kind 3, attributes 1) owned by the dialog.
    CPFormViewDialog(void* data, ConstStr255Param title, const Rect* frame);
    // The form out of its parent and deleted, then the window closed.
    ~CPFormViewDialog() override;

    CPFormView* GetForm() const { return mForm; }

protected:
    void SetForm(CPFormView* form) { mForm = form; }
    // The templates' common steps over a form: fitted, window sized to it; initialized,
    // then the window made modal; the modal state ended when it was initialized.
    void FitWindowToForm(CPFormView& form);
    void RunForm(CPFormView& form);
    void EndForm(CPFormView& form);

private:
    CPFormView* mForm = nullptr;
};

// Run, Confirm, Cancel, Reset and the commands of the two templates.
class CPFormViewDialogRunner : public CPFormViewDialog {
public:
    using CPFormViewDialog::CPFormViewDialog;
    ~CPFormViewDialogRunner() override;

    // Initializes the form and makes the window modal; returns at once.
    virtual void Run();
    // The form's SaveData, then the dialog deletes itself.
    virtual void Confirm();
    // The form's CancelData, then the dialog deletes itself.
    virtual void Cancel();
    virtual void Reset();
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    // 800 Confirm, 801 Cancel, 804 Reset; others go to the window owner.
    bool RunCommand(CPCommand command) override;
};

template <class Form>
class CPFormViewDialog_T : public CPFormViewDialogRunner {
public:
    CPFormViewDialog_T(void* data, ConstStr255Param title, const Rect* frame)
        : CPFormViewDialogRunner(data, title, frame)
    {
        mTypedForm = new Form(this, GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr);
        SetForm(mTypedForm);
        FitWindowToForm(*mTypedForm);
    }
    Form* GetTypedForm() const { return mTypedForm; }

private:
    Form* mTypedForm = nullptr;
};

template <class Owner, class Form>
class CPFormViewDialogWithDataOwner_T : public CPFormViewDialogRunner {
public:
    CPFormViewDialogWithDataOwner_T(void* data, Owner* owner, ConstStr255Param title, const Rect* frame)
        : CPFormViewDialogRunner(data, title, frame)
    {
        mTypedForm = new Form(owner, this, GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr);
        SetForm(mTypedForm);
        FitWindowToForm(*mTypedForm);
    }
    Form* GetTypedForm() const { return mTypedForm; }

private:
    Form* mTypedForm = nullptr;
};

// A dialog that is its own form, with a record of its own. The subclass declares its
// items on itself, then fits them (FitWindowToForm).
template <class Data>
class CPSimpleFormViewDialog_T : public CPFormViewDialog, public CPFormView {
public:
    CPSimpleFormViewDialog_T(void* data, const Data& record, ConstStr255Param title, const Rect* frame)
        : CPFormViewDialog(data, title, frame),
          CPFormView(CPFormViewDialog::GetWindow(), nullptr, 1, 0, 0, -1, -1, 12, nullptr),
          mRecord(record)
    {
    }
    ~CPSimpleFormViewDialog_T() override
    {
        EndForm(*this);
        CPFormView::RemoveFromParent();
    }

    CPWindow* GetWindow() override { return CPFormViewDialog::GetWindow(); }

    virtual void Run()
    {
        CPFormView::Initialize();
        if (CPWindow* window = GetWindow()) {
            window->BeginModal();
            window->Show();
        }
    }
    virtual void ShowRecord(const Data& record) = 0;
    virtual void GetRecord(Data& record) = 0;
    virtual void ReadRecord() { ShowRecord(mRecord); }
    virtual void WriteRecord() { GetRecord(mRecord); }
    virtual void RevertRecord() { ShowRecord(mRecord); }
    virtual void ShowDefaultRecord()
    {
        Data defaults{};
        ShowRecord(defaults);
    }
    // The form's own save (the record written), then the dialog deletes itself.
    virtual void Confirm()
    {
        CPFormView::SaveData();
        DeleteSelf();
    }
    virtual void Cancel()
    {
        CPFormView::CancelData();
        DeleteSelf();
    }
    virtual void Reset() { CPFormView::ResetToDefaults(); }

    void Initialize() override { Run(); }
    void ReadData() override { ReadRecord(); }
    void WriteData() override { WriteRecord(); }
    void RevertData() override { RevertRecord(); }
    void SetDefaultData() override { ShowDefaultRecord(); }
    void SaveData() override { Confirm(); }
    void CancelData() override { Cancel(); }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        return CPFormView::GetCommandState(command, enabled, marked) ||
               CPWindowOwner::GetCommandState(command, enabled, marked);
    }
    bool RunCommand(CPCommand command) override
    {
        switch (command) {
        case kCPFormOKCommand: Confirm(); return true;
        case kCPFormCancelCommand: Cancel(); return true;
        case kCPFormDefaultsCommand: Reset(); return true;
        default: return CPFormView::RunCommand(command) || CPWindowOwner::RunCommand(command);
        }
    }

    const Data& GetDialogRecord() const { return mRecord; }

protected:
    Data mRecord;
};
