// CPDialog: the modal dialog built from a description of the built-in table by dialog id.
// The constructor reads the description, scales every item rectangle, merges an edit
// text and a following user item into a combo box, follows tab pages and boxes, and has
// its platform peer (CPDialogPeer, made at construction and owned by the dialog) create
// one native item per entry. Item handlers (CPDialogItem) register by 1-based index; a
// caller shows the dialog and repeats WaitForAction until HandleItemHit ends it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/collections/CPObjectArray_T.h"
#include "core/text/PString.h"
#include "ui/CPGeometry.h"
#include "ui/CPKeyMap.h"
#include "ui/CPPlatform.h"

struct CPDialogDescription;
class CPDialogItem;

// What the engine keeps of one entry while it builds the dialog.
struct CDDialogItemInfos {
    SInt16 index = 0;
    SInt16 type = 0;
    Rect rect{0, 0, 0, 0};   // description units, unscaled
    PString title;
    SInt16 tab = 0;
    SInt16 offset = 0;
    SInt16 hOffset = 0;
    SInt16 vOffset = 0;
    bool marks = false;
    bool skip = false;
};

// The error of a dialog id the table does not describe.
constexpr SInt16 kCPDialogNotFoundError = -192;

// A description title in Mac Roman: a character Mac Roman lacks becomes "?", the text is
// cut to 254 bytes.
PString CPDialogTitleFromUTF8(const std::string& utf8);
// Where a native item of a type stands for its scaled rectangle: buttons 32 high, edit and
// password fields 22 high, pop-ups 26 high, combo boxes 28 high from 2 above, static
// texts one lower.
Rect CPDialogItemFrame(SInt16 type, const Rect& scaled);

class CPDialog {
public:
    // A default or cancel item of 0 or less keeps none. An id without description throws
    // CPException kCPDialogNotFoundError.
    CPDialog(SInt32 dialogID, const PString* title, SInt32 defaultItem, SInt32 cancelItem);
    // The same from a description object (fixtures).
    CPDialog(const CPDialogDescription& description, const PString* title, SInt32 defaultItem, SInt32 cancelItem,
             SInt32 dialogID = 0);
    virtual ~CPDialog();
    CPDialog(const CPDialog&) = delete;
    CPDialog& operator=(const CPDialog&) = delete;

    // Registry: the handler registered before at the index. An index outside 1..count
    // throws CPException 7; the lookup answers none there.
    virtual CPDialogItem* SetItemObject(CPDialogItem* handler, SInt32 index);
    virtual CPDialogItem* GetItemObject(SInt32 index) const;

    // 1 default (Return), 2 cancel (Escape), an item index, -1 when nothing is to be handled.
    virtual SInt16 WaitForAction();
    // True when the dialog ends with this item (the default item only once every handler
    // accepts its value).
    virtual bool HandleItemHit(SInt16 item);
    virtual bool ValidateItems();
    virtual bool ValidateItemRange(SInt16 first, SInt16 last);
    // Asked by lists for their keys; true when the dialog consumed the key (item: the wait's
    // code then, -1 for none). The base consumes nothing.
    virtual bool FilterKey(const CPKeyEvent& key, SInt16& item);

    void EndWithItem(SInt16 item);
    SInt16 GetPendingItem() const { return mPendingItem; }
    void SetDefaultItem(SInt32 item) { mDefaultItem = item; }
    SInt32 GetDefaultItem() const { return mDefaultItem; }
    bool HasDefaultItem() const { return mDefaultItem != -1; }
    void SetCancelItem(SInt32 item) { mCancelItem = item; }
    SInt32 GetCancelItem() const { return mCancelItem; }
    bool HasCancelItem() const { return mCancelItem != -1; }
    SInt16 GetItemCount() const { return mItemCount; }
    void SetItemCount(SInt16 count);
    SInt32 GetDialogID() const { return mDialogID; }
    // Appends the items of a description after the last one (a pane's items), numbered
    // from the count + 1, their frames moved by (dh, dv) window pixels after scaling; the
    // window grows to hold them. Answers the count before (the new items' base). An id
    // without description throws CPException kCPDialogNotFoundError.
    SInt16 AppendItems(SInt32 dialogID, SInt16 dh, SInt16 dv);
    SInt16 AppendItems(const CPDialogDescription& description, SInt16 dh, SInt16 dv);

    // Window.
    void SetTitle(ConstStr255Param title);
    void GetTitle(PString& title);
    void SetSize(SInt16 width, SInt16 height);
    void GetSize(SInt16& width, SInt16& height);
    void ResizeBy(SInt16 dw, SInt16 dh);
    // (x << 16) | (y & 0xFFFF) of the window's bottom-left corner, y upwards from the
    // bottom of the main screen; -1 centres.
    void MoveTo(SInt32 position);
    SInt32 GetPosition();
    void Show();
    void Invalidate();
    CPDialogPeer* GetController() const { return mPeer.get(); }
    // The type's constant name ("kItemTypeEditText"), empty for unknown codes.
    static void GetItemTypeName(SInt16 type, PString& name);

    // Items by index: the registered handler, else the native item.
    void GetItemRect(SInt16 index, Rect& rect);
    void SetItemRect(SInt16 index, const Rect& rect);
    void MoveItemBy(SInt16 index, SInt16 dh, SInt16 dv);
    void ResizeItemBy(SInt16 index, SInt16 dw, SInt16 dh);
    void SetItemSize(SInt16 index, SInt16 width, SInt16 height);
    void SwapItemRects(SInt16 a, SInt16 b);
    void HideItem(SInt16 index);
    void ShowItem(SInt16 index);
    void SetItemVisible(SInt16 index, bool visible);
    void EnableItem(SInt16 index, bool enabled);
    bool IsItemEnabled(SInt16 index);
    void EnableControl(SInt16 index, bool enabled);
    void SetStaticText(SInt16 index, ConstStr255Param text);
    void EnableItemRange(SInt16 first, SInt16 last, bool enabled);
    void SetItemRangeVisible(SInt16 first, SInt16 last, bool visible);
    void MoveItemRangeBy(SInt16 first, SInt16 last, SInt16 dh, SInt16 dv);
    // The native item's type, 0 without one.
    SInt16 GetItemType(SInt16 index);
    CPDialogItemPeer* GetCocoaItem(SInt16 index) const;
    void InvalidateItem(SInt16 index);
    void GetItemDistance(SInt16 a, SInt16 b, SInt16& dh, SInt16& dv);
    SInt16 GetItemHDistance(SInt16 a, SInt16 b);
    SInt16 GetItemVDistance(SInt16 a, SInt16 b);
    // The next (previous) index that takes the focus, wrapping round; never index itself.
    bool FindNextTextItem(SInt16& index, bool backwards);

    double GetHScale() const { return mHScale; }
    double GetVScale() const { return mVScale; }

protected:
    virtual void ReadDescription(const CPDialogDescription& description, PString& title, Rect& rect, bool& convert,
                                 std::vector<CDDialogItemInfos>& items);
    virtual void CreateItems(std::vector<CDDialogItemInfos>& items, bool convert);
    virtual CPDialogItemPeer* LoadCocoaDialogItem(const CDDialogItemInfos& item, CPNativeView* container,
                                                  CPNativeView* content, CPNativeView* page, const PString* pageTitle);
    // The window's size: the description's, grown in each dimension its items pass.
    virtual void AutoResizeDialog(SInt16 width, SInt16 height);

private:
    void Build(const CPDialogDescription& description, const PString* title, SInt32 defaultItem, SInt32 cancelItem);
    void Log(const std::string& line) const;

    double mHScale = 1.2;
    double mVScale = 1.1;
    SInt32 mMarker = 128;
    SInt32 mDialogID = 0;
    SInt16 mItemCount = 0;
    CPObjectArray_T<CPDialogItem> mRegistry{5};
    std::unique_ptr<CPDialogPeer> mPeer;
    SInt32 mDefaultItem = -1;
    SInt32 mCancelItem = -1;
    SInt16 mPendingItem = -1;
};
