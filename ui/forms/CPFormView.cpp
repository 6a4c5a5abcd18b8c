#include "ui/forms/CPFormView.h"

#include "ui/controls/CPControl.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/CPPlatform.h"
#include "ui/printing/CPPrintHandler.h"
#include "ui/controls/CPTextField.h"
#include "ui/CPWindow.h"

CPFormView::CPFormView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                       SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
    : CPScrollingView(window, container, id, left, top, width, height, autoresize),
      CPFormViewItemsArranger(nullptr),
      mWindow(window),
      mParentForm(parentForm),
      mDependents(5)
{
}

CPFormView::~CPFormView()
{
    DeleteAllItems(true);
}

void CPFormView::Draw(CPGraphicEnv&, const Rect&) {}

bool CPFormView::DrawPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& rect)
{
    CPNativeView* view = GetView();
    return view && CPGetPlatform().drawViewContent(*view, env, rect);
}

void CPFormView::FitContainerWidth(bool withMargins) { FitWidth(withMargins); }
void CPFormView::FitContainerHeight(bool withMargins) { FitHeight(withMargins); }
void CPFormView::FitContainerSize(bool withMargins) { FitToItems(withMargins); }

CPFormView* CPFormView::AsFormView() { return this; }

void CPFormView::Initialize()
{
    ReadData();
    ClearModified();
    UpdateKeyViewLoop();
    BroadcastDataChanged();
    mInitialized = true;
}

bool CPFormView::IsInitialized() { return mInitialized; }

void CPFormView::UpdateKeyViewLoop()
{
    if (mWindow && mWindow->GetController())
        CPGetPlatform().recalculateKeyViewLoop(*mWindow->GetController());
    if (mFirstTextField) {
        if (auto* text = dynamic_cast<CPTextControl*>(mFirstTextField->GetControl())) {
            if (auto* field = dynamic_cast<CPTextField*>(text); field && field->GetNSTextField())
                field->GetNSTextField()->makeFirstResponder();
            text->SelectAll();
        }
    } else if (mDependents.GetCount() > 0) {
        if (CPFormView* nested = mDependents.GetObjectAt(1)->GetNestedForm())
            nested->UpdateKeyViewLoop();
    }
}

void CPFormView::SetFirstTextField(CPFormViewItem* field) { mFirstTextField = field; }
CPFormViewItem* CPFormView::GetFirstTextField() { return mFirstTextField; }

void CPFormView::ReadData()
{
    for (UInt32 i = 1; i <= mDependents.GetCount(); ++i)
        if (CPFormView* nested = mDependents.GetObjectAt(i)->GetNestedForm())
            nested->ReadData();
}

void CPFormView::WriteData()
{
    for (UInt32 i = 1; i <= mDependents.GetCount(); ++i) {
        CPFormView* nested = mDependents.GetObjectAt(i)->GetNestedForm();
        if (nested && nested->IsModified())
            nested->WriteData();
    }
}

void CPFormView::RevertData() { ReadData(); }

void CPFormView::SetDefaultData()
{
    for (UInt32 i = 1; i <= mDependents.GetCount(); ++i)
        if (CPFormView* nested = mDependents.GetObjectAt(i)->GetNestedForm())
            nested->SetDefaultData();
}

void CPFormView::NotifyCommandStates()
{
    NotifyListeners(kCPCommandMessage, 1, nullptr);
}

void CPFormView::ClearModified()
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* item = GetFormItemAt(i))
            item->ClearModified();
    mModified = false;
    NotifyCommandStates();
}

void CPFormView::SetModified()
{
    mModified = true;
    NotifyCommandStates();
}

bool CPFormView::IsModified() { return mModified || AnyItemModified(); }

bool CPFormView::AnyItemModified()
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* item = GetFormItemAt(i); item && item->IsModified())
            return true;
    return false;
}

bool CPFormView::ValidateData()
{
    PString message;
    return ValidateItems(message);
}

bool CPFormView::ValidateItems(PString& message)
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i)
        if (CPFormViewItem* item = GetFormItemAt(i); item && !item->ValidateAll(message))
            return false;
    return true;
}

void CPFormView::BroadcastDataChanged()
{
    CPFormViewItem notice(this, nullptr, 0, 0);
    DataChanged(this, &notice, kCPFormDataBroadcast);
    for (UInt32 i = 1; i <= mDependents.GetCount(); ++i)
        if (CPFormView* nested = mDependents.GetObjectAt(i)->GetNestedForm())
            nested->DataChanged(this, &notice, kCPFormDataBroadcast);
}

void CPFormView::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    if (mParentForm)
        mParentForm->DataChanged(origin, item, code);
    NotifyCommandStates();
}

void CPFormView::SaveData() { WriteData(); }
void CPFormView::CancelData() {}

void CPFormView::SaveAndClear()
{
    WriteData();
    ClearModified();
    NotifyCommandStates();
}

void CPFormView::RevertAndClear()
{
    ReadData();
    ClearModified();
    NotifyCommandStates();
}

void CPFormView::ResetToDefaults()
{
    SetDefaultData();
    NotifyCommandStates();
}

void CPFormView::DoCommand805() {}
void CPFormView::DoCommand806() {}
void CPFormView::DoCommand807() {}
void CPFormView::DoCommand808() {}
void CPFormView::FormHook() {}

void CPFormView::ZoomIn()
{
    SetZoom(mZoom > 990 ? 1000 : SInt16(mZoom + 10));
    FitToItems(true);
}

void CPFormView::ZoomOut()
{
    SetZoom(mZoom < 21 ? 10 : SInt16(mZoom - 10));
    FitToItems(true);
}

void CPFormView::AddDependent(CPFormViewDependent* dependent) { mDependents.AddObject(dependent); }
void CPFormView::RemoveDependent(CPFormViewDependent* dependent) { mDependents.RemoveObject(dependent); }

void CPFormView::UncheckGroup(SInt16 group, CPFormViewItem* keep)
{
    for (UInt32 i = 1; i <= CountFormItems(); ++i) {
        CPFormViewItem* item = GetFormItemAt(i);
        if (!item)
            continue;
        if (item->GetGroup() == group && item != keep)
            if (CPControl* control = item->GetControl())
                control->SetValue(0);
        item->UncheckGroup(group, keep);
    }
}

void CPFormView::SetZoom(SInt16 percent)
{
    if (percent == mZoom)
        return;
    if (percent > 1000)
        percent = 1000;
    else if (percent < 11)
        percent = 10;
    mZoom = percent;
    float factor = (mZoom / 100.0f) / mScale;
    CPFormView* form = AsFormView();
    if (CPNativeView* view = form ? form->GetView() : nullptr) {
        CPGetPlatform().scaleUnitSquareToSize(*view, factor, factor);
        view->setNeedsDisplay();
    }
    mScale = mScale * factor;
}

SInt16 CPFormView::GetZoom() { return mZoom; }

SInt16 CPFormView::GetHorizontalDistance(CPFormViewItem* a, CPFormViewItem* b)
{
    return SInt16(b->GetLeft() - a->GetLeft());
}

SInt16 CPFormView::GetVerticalDistance(CPFormViewItem* a, CPFormViewItem* b)
{
    return SInt16(b->GetTop() - a->GetTop());
}

SInt16 CPFormView::GetPositionCount() { return 1; }
SInt16 CPFormView::GetPosition() { return 1; }

void CPFormView::FitForm(bool withMargins, Fit fit)
{
    SInt16 zoom = mZoom;
    switch (fit) {
    case Fit::kWidth: CPFormViewItemsArranger::FitContainerWidth(withMargins); break;
    case Fit::kHeight: CPFormViewItemsArranger::FitContainerHeight(withMargins); break;
    case Fit::kBoth: CPFormViewItemsArranger::FitContainerSize(withMargins); break;
    }
    Rect r = CPPane::GetBounds();
    if (zoom != 100) {
        float f = zoom / 100.0f;
        r = Rect{SInt16(r.top * f), SInt16(r.left * f), SInt16(r.bottom * f), SInt16(r.right * f)};
    }
    SetContentRect(r, true);
}

void CPFormView::FitWidth(bool withMargins) { FitForm(withMargins, Fit::kWidth); }
void CPFormView::FitHeight(bool withMargins) { FitForm(withMargins, Fit::kHeight); }
void CPFormView::FitToItems(bool withMargins) { FitForm(withMargins, Fit::kBoth); }

bool CPFormView::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (mParentForm)
        return false;
    marked = false;
    switch (command) {
    case kCPFormOKCommand:
    case kCPFormSaveCommand: enabled = IsModified() && ValidateData(); return true;
    case kCPFormRevertCommand: enabled = IsModified(); return true;
    case kCPFormNextCommand: enabled = GetPosition() < GetPositionCount(); return true;
    case kCPFormPreviousCommand: enabled = GetPosition() >= 2; return true;
    case kCPFormPageSetupCommand:
    case kCPFormPrintCommand:
    case kCPFormCancelCommand:
    case kCPFormDefaultsCommand:
    case kCPFormCommand807:
    case kCPFormCommand808:
    case kCPFormZoomInCommand:
    case kCPFormZoomOutCommand: enabled = true; return true;
    default: return false;
    }
}

bool CPFormView::RunCommand(CPCommand command)
{
    if (mParentForm)
        return false;
    switch (command) {
    case kCPFormPageSetupCommand: mPrintFormat.RunPageLayout(mWindow); return true;
    case kCPFormPrintCommand: {
        CPPrintHandler handler(*this, mPrintFormat);
        handler.Print(true);
        return true;
    }
    case kCPFormOKCommand: SaveData(); return true;
    case kCPFormCancelCommand: CancelData(); return true;
    case kCPFormSaveCommand: SaveAndClear(); return true;
    case kCPFormRevertCommand: RevertAndClear(); return true;
    case kCPFormDefaultsCommand: ResetToDefaults(); return true;
    case kCPFormNextCommand: DoCommand805(); return true;
    case kCPFormPreviousCommand: DoCommand806(); return true;
    case kCPFormCommand807: DoCommand807(); return true;
    case kCPFormCommand808: DoCommand808(); return true;
    case kCPFormZoomInCommand: ZoomIn(); return true;
    case kCPFormZoomOutCommand: ZoomOut(); return true;
    default: return false;
    }
}

CPFormViewItem* CPFormView::FindItem(UInt32 id)
{
    struct Walk {
        static CPFormViewItem* In(CPFormViewItemsArranger& arranger, UInt32 id)
        {
            for (UInt32 i = 1; i <= arranger.CountFormItems(); ++i) {
                CPFormViewItem* item = arranger.GetFormItemAt(i);
                if (!item)
                    continue;
                if (item->GetId() == id)
                    return item;
                if (CPFormViewItem* inner = In(*item, id))
                    return inner;
            }
            return nullptr;
        }
    };
    return Walk::In(*this, id);
}
