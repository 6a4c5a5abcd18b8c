// CPFormViewItemsArranger: places the items of a form (or of an item that holds items)
// in its container pane and owns them. Items give their coordinates either absolute or
// symbolic (negative codes: at the margin, under / after the previous item, on the
// current line, below it...), resolved here from the metrics of their placement kind.
#pragma once

#include "core/collections/CPObjectArray_T.h"
#include "ui/CPGeometry.h"

class CPFormViewItem;
class CPPane;
class CPWindow;

// Item kinds (what an item records).
constexpr UInt8 kCPFormButtonKind = 1;
constexpr UInt8 kCPFormRadioKind = 2;
constexpr UInt8 kCPFormCheckBoxKind = 3;
constexpr UInt8 kCPFormPopUpKind = 4;
constexpr UInt8 kCPFormPullDownKind = 5;
constexpr UInt8 kCPFormStaticTextKind = 6;
constexpr UInt8 kCPFormTextFieldKind = 7;
constexpr UInt8 kCPFormListKind = 8;
constexpr UInt8 kCPFormImageKind = 9;
constexpr UInt8 kCPFormContainerKind = 10;
constexpr UInt8 kCPFormBoxKind = 11;
constexpr UInt8 kCPFormTabKind = 12;
constexpr UInt8 kCPFormSubFormKind = 13;

// Symbolic coordinates.
constexpr SInt16 kCPFormAtMargin = -10;        // x: left margin; y: first line; size: default
constexpr SInt16 kCPFormUnderPrevious = -11;   // x: previous left; y: previous top; w: to the right margin
constexpr SInt16 kCPFormAfterPrevious = -12;   // x: after it; y: below it; w: to the widest item
constexpr SInt16 kCPFormNextColumn = -13;      // x: after it plus the column gap; y: first line
constexpr SInt16 kCPFormNextLine = -14;        // x: right margin; y: next line
constexpr SInt16 kCPFormSameLine = -15;        // x: right-aligned with the previous; y: current line
constexpr SInt16 kCPFormBeforePrevious = -16;  // x: to the left of the previous item
constexpr SInt16 kCPFormCentred = -17;         // x: centred

// The placement kind of an item kind: lists and images are placed as boxes, the
// container item as a button.
UInt8 CPFormPlacementKind(UInt8 itemKind);

class CPFormViewItemsArranger {
public:
    explicit CPFormViewItemsArranger(CPFormViewItemsArranger* parent = nullptr);
    virtual ~CPFormViewItemsArranger();
    CPFormViewItemsArranger(const CPFormViewItemsArranger&) = delete;
    CPFormViewItemsArranger& operator=(const CPFormViewItemsArranger&) = delete;

    // The pane the items are created in.
    virtual CPPane* GetContainer() = 0;
    virtual SInt16 GetLeftMargin();
    virtual SInt16 GetTopMargin();
    virtual SInt16 GetFirstLineOffset();
    virtual SInt16 GetLineHeight();
    virtual SInt16 GetHorizontalSpacing(UInt8 previousKind, UInt8 kind);
    virtual SInt16 GetVerticalSpacing(UInt8 previousKind, UInt8 kind);
    virtual SInt16 GetColumnGap();
    virtual SInt16 GetItemHeight(UInt8 kind);
    virtual SInt16 GetDefaultWidth(UInt8 kind);
    virtual SInt16 AlignTop(UInt8 kind, SInt16 y);
    virtual void AddItem(CPFormViewItem* item);
    // Takes the item out of the array without deleting it.
    virtual void RemoveItem(CPFormViewItem* item);
    // Last to first: out of the array, its pane out of its parent, deleted when asked.
    virtual void DeleteAllItems(bool deleteThem);
    virtual SInt16 ResolveLeft(UInt8 kind, SInt16 x, SInt16 width);
    // Moves the current line for -10, -12, -13 and -14.
    virtual SInt16 ResolveTop(UInt8 kind, SInt16 y, SInt16 height);
    virtual SInt16 ResolveWidth(UInt8 kind, SInt16 width, SInt16 x);
    virtual SInt16 ResolveHeight(UInt8 kind, SInt16 height, SInt16 y);
    // The union of the frames of the visible items (the empty rectangle at the origin
    // when there is none).
    virtual void GetItemsBounds(Rect& bounds);
    virtual void FitContainerWidth(bool withMargins);
    virtual void FitContainerHeight(bool withMargins);
    virtual void FitContainerSize(bool withMargins);
    // The window as high as the container plus 20 and as wide.
    virtual void SizeWindowToContainer(CPWindow* window);
    virtual SInt16 GetBoxLevel();
    // SetEnabled on every item's control, and down through the items that hold items.
    virtual void EnableAllItems(bool enabled);
    virtual SInt16 GetZoom();

    SInt16 GetCurrentTop() const { return mCurrentTop; }
    void SetCurrentTop(SInt16 y) { mCurrentTop = y; }
    void AddToCurrentTop(SInt16 dy) { mCurrentTop = SInt16(mCurrentTop + dy); }
    void AdvanceLines(double count);
    void SetPreviousItem(UInt8 kind, const Rect& frame);
    void SetPreviousItem(UInt8 kind, CPPane* pane);

    CPFormViewItemsArranger* GetParentArranger() const { return mParentArranger; }
    UInt32 CountFormItems() const { return mItems.GetCount(); }
    CPFormViewItem* GetFormItemAt(UInt32 index) const { return mItems.GetObjectAt(index); }
    UInt8 GetPreviousKind() const { return mPreviousKind; }
    const Rect& GetLastFrame() const { return mLastFrame; }

protected:
    void SetParentArranger(CPFormViewItemsArranger* parent) { mParentArranger = parent; }
    // The fits' common steps: horizontal, vertical or both.
    void FitContainer(bool withMargins, bool horizontal, bool vertical);

private:
    SInt16 ContainerWidth();

    CPFormViewItemsArranger* mParentArranger;
    CPObjectArray_T<CPFormViewItem> mItems;
    SInt16 mCurrentTop = 0;
    UInt8 mPreviousKind = 0;
    Rect mLastFrame{0, 0, 0, 0};
};
