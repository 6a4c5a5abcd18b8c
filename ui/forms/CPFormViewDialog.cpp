#include "ui/forms/CPFormViewDialog.h"

CPFormViewDialog::CPFormViewDialog(void* data, ConstStr255Param title, const Rect* frame) : CPWindowOwner(data)
{
    PString text(title ? PString(title) : PString());
    auto* window = new CPWindow(this, kCPModalPanelWindow, &text, 1, frame);
    SetWindow(window);
    SetOwnsWindow(true);
}

CPFormViewDialog::~CPFormViewDialog()
{
    if (CPFormView* form = mForm) {
        mForm = nullptr;
        form->RemoveFromParent();
        delete form;
    }
}

void CPFormViewDialog::FitWindowToForm(CPFormView& form)
{
    form.FitToItems(true);
    form.SizeWindowToContainer(GetWindow());
}

void CPFormViewDialog::RunForm(CPFormView& form)
{
    form.Initialize();
    if (CPWindow* window = GetWindow()) {
        window->BeginModal();
        window->Show();   // a modal run shows its window
    }
}

void CPFormViewDialog::EndForm(CPFormView& form)
{
    if (form.IsInitialized())
        if (CPWindow* window = GetWindow())
            window->EndModal();
}

CPFormViewDialogRunner::~CPFormViewDialogRunner()
{
    if (CPFormView* form = GetForm())
        EndForm(*form);
}

void CPFormViewDialogRunner::Run()
{
    if (CPFormView* form = GetForm())
        RunForm(*form);
}

void CPFormViewDialogRunner::Confirm()
{
    if (CPFormView* form = GetForm())
        form->SaveData();
    DeleteSelf();
}

void CPFormViewDialogRunner::Cancel()
{
    if (CPFormView* form = GetForm())
        form->CancelData();
    DeleteSelf();
}

void CPFormViewDialogRunner::Reset()
{
    if (CPFormView* form = GetForm())
        form->ResetToDefaults();
}

bool CPFormViewDialogRunner::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    CPFormView* form = GetForm();
    if (form && form->GetCommandState(command, enabled, marked))
        return true;
    return CPWindowOwner::GetCommandState(command, enabled, marked);
}

bool CPFormViewDialogRunner::RunCommand(CPCommand command)
{
    switch (command) {
    case kCPFormOKCommand: Confirm(); return true;
    // "Fermer" (Ctrl+W) leaves the dialog as its cancel button does.
    case kCPCloseCommand:
    case kCPFormCancelCommand: Cancel(); return true;
    case kCPFormDefaultsCommand: Reset(); return true;
    default: return CPWindowOwner::RunCommand(command);
    }
}
