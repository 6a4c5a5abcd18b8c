// CPFormView: a scrolling pane whose items are declared in code (one constructor call
// per item, CPFormViewItem), placed by its arranger part. It tracks changes, validates,
// reads and writes its data through hooks its subclasses implement, answers the form
// commands, and broadcasts 'CMDN' 1 after every change so that its buttons re-ask their
// command state.
#pragma once

#include "core/CPBroadcaster.h"
#include "core/CPCommandHandler.h"
#include "core/CPCommandMenuBar.h"
#include "core/collections/CPObjectArray_T.h"
#include "ui/forms/CPFormViewItemsArranger.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/views/CPScrollingView.h"

class CPFormView;
class CPFormViewItem;

// Form commands.
constexpr CPCommand kCPFormPageSetupCommand = 8;
constexpr CPCommand kCPFormPrintCommand = 9;
constexpr CPCommand kCPFormOKCommand = 800;
constexpr CPCommand kCPFormCancelCommand = 801;
constexpr CPCommand kCPFormSaveCommand = 802;
constexpr CPCommand kCPFormRevertCommand = 803;
constexpr CPCommand kCPFormDefaultsCommand = 804;
constexpr CPCommand kCPFormNextCommand = 805;
constexpr CPCommand kCPFormPreviousCommand = 806;
constexpr CPCommand kCPFormCommand807 = 807;
constexpr CPCommand kCPFormCommand808 = 808;
constexpr CPCommand kCPFormZoomInCommand = 891;
constexpr CPCommand kCPFormZoomOutCommand = 892;

// DataChanged codes.
constexpr SInt16 kCPFormDataBroadcast = 1;
constexpr SInt16 kCPFormButtonPressed = 2;
constexpr SInt16 kCPFormValueChanged = 3;
constexpr SInt16 kCPFormSelectionChanged = 4;

// What a form that nests another (a sub-form item) registers with the outer form: the
// outer form drives the nested form's data cycle.
class CPFormViewDependent {
public:
    virtual ~CPFormViewDependent() = default;
    virtual CPFormView* GetNestedForm() = 0;
};

class CPFormView : public CPScrollingView,
                   public CPFormViewItemsArranger,
                   public CPCommandHandler,
                   public CPBroadcaster {
public:
    // In container, else in the window's content; -1 extents fill the container.
    CPFormView(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
               SInt32 height, UInt32 autoresize, CPFormView* parentForm);
    // Deletes every item, last to first.
    ~CPFormView() override;

    CPWindow* GetWindow() const { return mWindow; }
    CPFormView* GetParentForm() const { return mParentForm; }

    // The view draws nothing of its own.
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    CPPane* GetContainer() override { return this; }
    void FitContainerWidth(bool withMargins) override;
    void FitContainerHeight(bool withMargins) override;
    void FitContainerSize(bool withMargins) override;

    virtual CPFormView* AsFormView();
    // ReadData, ClearModified, UpdateKeyViewLoop, BroadcastDataChanged.
    virtual void Initialize();
    virtual bool IsInitialized();
    // The window's key-view loop again, then the focus on the first text field (or in
    // the first dependent's form).
    virtual void UpdateKeyViewLoop();
    virtual void SetFirstTextField(CPFormViewItem* field);
    virtual CPFormViewItem* GetFirstTextField();
    // The base passes them to the dependents' forms.
    virtual void ReadData();
    virtual void WriteData();
    virtual void RevertData();
    virtual void SetDefaultData();
    virtual void ClearModified();
    virtual void SetModified();
    virtual bool IsModified();
    virtual bool AnyItemModified();
    virtual bool ValidateData();
    virtual bool ValidateItems(PString& message);
    virtual void BroadcastDataChanged();
    // Passed to the parent form, then 'CMDN' 1.
    virtual void DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code);
    virtual void SaveData();
    virtual void CancelData();
    virtual void SaveAndClear();
    virtual void RevertAndClear();
    virtual void ResetToDefaults();
    virtual void DoCommand805();
    virtual void DoCommand806();
    virtual void DoCommand807();
    virtual void DoCommand808();
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void AddDependent(CPFormViewDependent* dependent);
    virtual void RemoveDependent(CPFormViewDependent* dependent);
    // Every item of that group other than keep, at any depth, gets the value 0.
    virtual void UncheckGroup(SInt16 group, CPFormViewItem* keep);
    // 10 to 1000 percent; scales the view of AsFormView.
    virtual void SetZoom(SInt16 percent);
    SInt16 GetZoom() override;
    virtual SInt16 GetHorizontalDistance(CPFormViewItem* a, CPFormViewItem* b);
    virtual SInt16 GetVerticalDistance(CPFormViewItem* a, CPFormViewItem* b);
    // They enable 805 (next) and 806 (previous).
    virtual SInt16 GetPositionCount();
    virtual SInt16 GetPosition();
    // The arranger's fit, then the content rectangle (times the zoom).
    virtual void FitWidth(bool withMargins);
    virtual void FitHeight(bool withMargins);
    virtual void FitToItems(bool withMargins);
    virtual void FormHook();
    // Printing (9): the form's controls on one page, drawn by the platform.
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;
    // The page format of 8 and 9: the application's shared one unless set.
    CPPrintFormat& GetPrintFormat() { return mPrintFormat; }
    void SetPrintFormat(const CPPrintFormat& format) { mPrintFormat = format; }
    // A nested form handles no command.
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    float GetScale() const { return mScale; }
    UInt32 CountDependents() const { return mDependents.GetCount(); }
    CPFormViewDependent* GetDependentAt(UInt32 index) const { return mDependents.GetObjectAt(index); }
    // The item with that id at any depth, none when absent.
    CPFormViewItem* FindItem(UInt32 id);

private:
    enum class Fit { kWidth, kHeight, kBoth };
    void FitForm(bool withMargins, Fit fit);
    void NotifyCommandStates();

    CPWindow* mWindow;
    CPFormView* mParentForm;
    CPObjectArray_T<CPFormViewDependent> mDependents;
    bool mModified = false;
    CPFormViewItem* mFirstTextField = nullptr;
    bool mInitialized = false;
    SInt16 mZoom = 100;
    float mScale = 1.0f;
    CPPrintFormat mPrintFormat;
};
