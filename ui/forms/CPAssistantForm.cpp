#include "ui/forms/CPAssistantForm.h"

#include "core/CPException.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPStaticText.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/views/CPImageView.h"

namespace {

constexpr UInt8 kAssistantWindowKind = kCPModalPanelWindow;
constexpr UInt32 kAssistantWindowAttributes = 14;
constexpr SInt32 kBackgroundId = 10;
constexpr SInt32 kTitleId = 11;
constexpr SInt16 kButtonTop = 330;
constexpr SInt16 kButtonWidth = 100;
constexpr SInt16 kButtonHeight = 24;
// The panels' place in the window; their items start kPanelMargin in (the layout's frame).
constexpr SInt16 kPanelLeft = 150, kPanelWidth = 450, kPanelMargin = 17;

// Texts of the navigation buttons (the program's own).
PString Label(const char* utf8) { return PString::FromUTF8(utf8); }

} // namespace

// ---- layout state --------------------------------------------------------------------------

void CPAssistantFormInitializer::ResetLayout()
{
    mLayout = CPAssistantLayout{};
    mNextStaticTextId = 5;
    mNextEditId = 31;
    mNextButtonId = 43;
    mNextRadioId = 50;
    mNextCheckBoxId = 65;
    mNextListId = 80;
    mNextPopUpId = 85;
}

UInt32 CPAssistantFormInitializer::DrawItemId(CPAssistantItemKind kind)
{
    switch (kind) {
    case CPAssistantItemKind::kStaticText: return mNextStaticTextId++;
    case CPAssistantItemKind::kEdit: return mNextEditId++;
    case CPAssistantItemKind::kButton: return mNextButtonId++;
    case CPAssistantItemKind::kRadio: return mNextRadioId++;
    case CPAssistantItemKind::kCheckBox: return mNextCheckBoxId++;
    case CPAssistantItemKind::kList: return mNextListId++;
    case CPAssistantItemKind::kPopUp: return mNextPopUpId++;
    }
    return 0;
}

// ---- the form ------------------------------------------------------------------------------

CPAssistantForm::CPAssistantForm(void* data, ConstStr255Param title) : CPWindowOwner(data)
{
    PString text(title);
    auto* window = new CPWindow(this, kAssistantWindowKind, &text, kAssistantWindowAttributes, nullptr);
    SetWindow(window);
    SetOwnsWindow(true);
    Rect frame;
    window->GetFrame(frame);
    window->SetFrame(CPMakeRect(frame.top, frame.left, int64_t(frame.top) + kCPAssistantHeight,
                                int64_t(frame.left) + kCPAssistantWidth));
    mBackground = new CPImageView(PString("assistant_background.png"), window, nullptr, kBackgroundId, 0, 0,
                                  kCPAssistantWidth, kCPAssistantPictureHeight, 12);
    // The title on the panel's left margin, where its items begin.
    mTitle = new CPStaticText(nullptr, nullptr, 0, window, nullptr, kTitleId, kPanelLeft + kPanelMargin, 20,
                              kPanelWidth - kPanelMargin - 8, 24, 20, nullptr);
    mTitle->SetFont(1, 14, false);
    if (IsDarkMode() && HasBackgroundImage())
        mTitle->SetTextColor(0, 0, 0);
}

CPAssistantForm::~CPAssistantForm()
{
    *mAlive = false;
    DeletePanel();
    if (CPStaticText* title = mTitle) {
        mTitle = nullptr;
        title->RemoveFromParent();
        delete title;
    }
    if (CPImageView* background = mBackground) {
        mBackground = nullptr;
        background->RemoveFromParent();
        delete background;
    }
    if (CPWindow* window = GetWindow())
        window->Close();   // leaves the modal chain when it still is in it
}

CPPaneContainer* CPAssistantForm::GetPanelContainer() { return nullptr; }
SInt32 CPAssistantForm::GetPanelId() { return 1; }
CPFormView* CPAssistantForm::GetPanelParent() { return nullptr; }

bool CPAssistantForm::IsDarkMode()
{
    return CPGetPlatform().isDarkMode();
}

bool CPAssistantForm::HasBackgroundImage()
{
    return mBackground != nullptr;
}

void CPAssistantForm::SetTitle(ConstStr255Param text)
{
    if (mTitle)
        mTitle->SetTextAndFit(text, false);
}

void CPAssistantForm::Run(bool modal)
{
    std::shared_ptr<bool> alive = mAlive;
    ShowFirstPanel();
    if (!*alive)
        return;   // the first panel ended it
    CPWindow* window = GetWindow();
    if (!window)
        return;
    if (modal) {
        window->BeginModal();
    } else {
        window->Center();
    }
    window->Show();
}

void CPAssistantForm::DeletePanel()
{
    mNextButton = mBackButton = mQuitButton = nullptr;
    if (CPAssistantFormPanel* panel = mPanel) {
        mPanel = nullptr;
        panel->RemoveFromParent();
        delete panel;
    }
}

void CPAssistantForm::Close()
{
    DeletePanel();
    if (CPWindow* window = GetWindow(); window && window->IsModal())
        window->EndModal();
    DeleteSelf();
}

void CPAssistantForm::ShowFirstPanel()
{
    ShowPanel(mFirstPanel);
}

void CPAssistantForm::Next()
{
    SInt16 n = mCurrentNumber;
    if (GetNextPanel(n) && n != -1)
        ShowPanel(n);
    else
        End(true);
}

void CPAssistantForm::Previous()
{
    SInt16 n = mCurrentNumber;
    if (GetPreviousPanel(n))
        ShowPanel(n);
    else
        End(false);
}

void CPAssistantForm::End(bool)
{
    Close();
}

bool CPAssistantForm::GetNextPanel(SInt16&) { return false; }
bool CPAssistantForm::GetPreviousPanel(SInt16&) { return false; }

void CPAssistantForm::ShowPanel(SInt16 panel)
{
    std::shared_ptr<bool> alive = mAlive;
    if (CPCatchAndAlert([&] { BuildPanel(panel); }))
        return;
    // The error was shown; the assistant ends as cancelled, so no window stays modal
    // without a panel.
    if (*alive)
        CPCatchAndAlert([&] { End(false); });
    if (*alive)
        Close();
}

void CPAssistantForm::BuildPanel(SInt16 panel)
{
    std::shared_ptr<bool> alive = mAlive;
    DeletePanel();
    ResetLayout();
    CPAssistantFormPanel* created = CreatePanel(panel);
    if (!*alive)
        return;
    if (!created) {
        End(false);
        return;
    }
    mPanel = created;
    mCurrentNumber = panel;
    SInt16 previous = panel, next = panel;
    mHasPrevious = GetPreviousPanel(previous);
    mHasNext = GetNextPanel(next);
    PString nextTitle = Label(mHasNext ? "Suite" : "Fin");
    PString backTitle = Label("Retour");
    PString quitTitle = Label("Quitter");
    mNextButton = new CPFormViewButton(created, created, kCPMomentaryButton, nextTitle, kCPAssistantNextItem, 331,
                                       kButtonTop, kButtonWidth, kButtonHeight, 2);
    mBackButton = new CPFormViewButton(created, created, kCPMomentaryButton, backTitle, kCPAssistantBackItem, 231,
                                       kButtonTop, kButtonWidth, kButtonHeight, 2);
    mQuitButton = new CPFormViewButton(created, created, kCPMomentaryButton, quitTitle, kCPAssistantQuitItem, 131,
                                       kButtonTop, kButtonWidth, kButtonHeight, 2);
    mNextButton->SetDefault(true);
    mQuitButton->SetCancel(true);
    created->Initialize();
    // Laid out for the other platform's font: texts kept whole in their frames.
    if (CPWindow* window = GetWindow(); window && window->GetController())
        CPGetPlatform().fitTextsInFrames(*window->GetController());
}

CPFormViewButton* CPAssistantForm::GetNavigationButton(UInt32 id) const
{
    switch (id) {
    case kCPAssistantNextItem: return mNextButton;
    case kCPAssistantBackItem: return mBackButton;
    case kCPAssistantQuitItem: return mQuitButton;
    default: return nullptr;
    }
}

bool CPAssistantForm::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (mPanel && mPanel->GetCommandState(command, enabled, marked))
        return true;
    return CPWindowOwner::GetCommandState(command, enabled, marked);
}

bool CPAssistantForm::RunCommand(CPCommand command)
{
    if (mPanel && mPanel->RunCommand(command))
        return true;
    return CPWindowOwner::RunCommand(command);
}

bool CPAssistantForm::CloseWindow()
{
    End(false);
    return false;   // the form closed the window itself
}

// ---- the panel -----------------------------------------------------------------------------

CPAssistantFormPanel::CPAssistantFormPanel(CPAssistantForm* form, SInt16 descriptionHeight)
    : CPFormView(form->GetWindow(), form->GetPanelContainer(), form->GetPanelId(), kPanelLeft, 45, kPanelWidth, 375, 12,
                 form->GetPanelParent()),
      mAssistant(form)
{
    mDescription = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, descriptionHeight);
}

bool CPAssistantFormPanel::IsDarkMode()
{
    return mAssistant->IsDarkMode();
}

bool CPAssistantFormPanel::HasBackgroundImage()
{
    return mAssistant->HasBackgroundImage();
}

void CPAssistantFormPanel::SetTitle(ConstStr255Param text)
{
    mAssistant->SetTitle(text);
}

void CPAssistantFormPanel::SetDescription(ConstStr255Param text)
{
    if (mDescription)
        mDescription->SetTextAndFit(text, false);
}

void CPAssistantFormPanel::SetButtonEnabled(SInt16 button, bool enabled)
{
    switch (button) {
    case kCPAssistantNextItem: mNextEnabled = enabled; break;
    case kCPAssistantQuitItem: mQuitEnabled = enabled; break;
    case kCPAssistantBackItem: mBackEnabled = enabled; break;
    default: break;
    }
}

bool CPAssistantFormPanel::IsButtonAllowed(SInt16 button) const
{
    switch (button) {
    case kCPAssistantNextItem: return mNextEnabled;
    case kCPAssistantQuitItem: return mQuitEnabled;
    case kCPAssistantBackItem: return mBackEnabled;
    default: return false;
    }
}

bool CPAssistantFormPanel::NavigationEnabled(UInt32 id) const
{
    switch (id) {
    // "Suite" moves on; "Fin", on a panel without a next one, finishes the assistant.
    case kCPAssistantNextItem: return mNextEnabled;
    case kCPAssistantBackItem: return mAssistant->HasPrevious() && mBackEnabled;
    case kCPAssistantQuitItem: return mQuitEnabled;
    default: return false;
    }
}

void CPAssistantFormPanel::UpdateButton(UInt32 id)
{
    if (mAssistant->GetCurrentPanel() != this)
        return;   // still being built: the form's buttons are another panel's
    if (CPFormViewButton* button = mAssistant->GetNavigationButton(id))
        button->SetEnabled(NavigationEnabled(id));
}

void CPAssistantFormPanel::UpdateButtons()
{
    UpdateButton(kCPAssistantNextItem);
    UpdateButton(kCPAssistantBackItem);
    UpdateButton(kCPAssistantQuitItem);
}

void CPAssistantFormPanel::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    switch (item ? item->GetId() : 0) {
    case kCPAssistantNextItem: mAssistant->Next(); return;
    case kCPAssistantBackItem: mAssistant->Previous(); return;
    case kCPAssistantQuitItem: mAssistant->End(false); return;
    default: break;
    }
    CPFormView::DataChanged(origin, item, code);
    UpdateButtons();
}

bool CPAssistantFormPanel::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case kCPAssistantNextItem:
    case kCPAssistantBackItem:
    case kCPAssistantQuitItem:
        enabled = NavigationEnabled(UInt32(command));
        marked = false;
        UpdateButton(UInt32(command));
        return true;
    default: return false;
    }
}

bool CPAssistantFormPanel::RunCommand(CPCommand command)
{
    if (GetParentForm())
        return false;
    switch (command) {
    case kCPAssistantNextItem:
    case kCPAssistantBackItem:
    case kCPAssistantQuitItem:
        if (!NavigationEnabled(UInt32(command)))
            return true;   // disabled: nothing runs
        break;
    default: return false;
    }
    // The key takes the button's road, so a panel's own step on its buttons runs as on a click.
    if (mAssistant->GetCurrentPanel() == this)
        if (CPFormViewButton* button = mAssistant->GetNavigationButton(UInt32(command))) {
            DataChanged(this, button, kCPFormValueChanged);
            return true;
        }
    switch (command) {
    case kCPAssistantNextItem: mAssistant->Next(); return true;
    case kCPAssistantBackItem: mAssistant->Previous(); return true;
    case kCPAssistantQuitItem: mAssistant->End(false); return true;
    default: return false;
    }
}
