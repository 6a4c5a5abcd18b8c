// CPDialogItem: the handler of one dialog item. It registers itself with the dialog for
// its 1-based index when constructed and puts back what was registered there before when
// it goes, so handlers on one index stack; the newest answers. It reaches the item's
// native object (CPDialogItemPeer) as the dialog's peer held it at construction.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPDialog;
class CPDialogItemPeer;
class CPGraphicEnv;

class CPDialogItem {
public:
    // An index outside 1..count throws CPException 7 and registers nothing.
    CPDialogItem(CPDialog& dialog, SInt16 index);
    virtual ~CPDialogItem();
    CPDialogItem(const CPDialogItem&) = delete;
    CPDialogItem& operator=(const CPDialogItem&) = delete;

    virtual SInt16 GetIndex() const { return mIndex; }
    // All zero without a native item.
    virtual Rect GetRect();
    virtual void SetRect(const Rect& rect);
    // Through the native item (not GetRect/SetRect), then Moved.
    virtual void MoveBy(SInt16 dh, SInt16 dv);
    virtual void Moved(SInt16 dh, SInt16 dv);
    virtual void SetSize(SInt16 width, SInt16 height);
    virtual void ResizeBy(SInt16 dw, SInt16 dh);
    virtual void Hide();
    virtual void Hidden();
    virtual void Show();
    virtual void Shown();
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    virtual void Draw(CPGraphicEnv& env, const Rect& rect);
    virtual void Refresh();
    virtual bool TakesFocus() const { return mTakesFocus; }
    // A typed character (modifiers 0) or an editing key with its classic code; true lets
    // the field apply it.
    virtual bool FilterKey(UInt16 modifiers, unsigned char& key);
    virtual bool HandleKeyDown(unsigned char key, UInt16 modifiers);
    // Called when the item was hit; true asks the dialog to validate and end.
    virtual bool HandleMouseDown();
    virtual bool IsDirty() const { return mChanged; }
    virtual void SetDirty(bool dirty) { mChanged = dirty; }
    // False with a message when the value is not acceptable.
    virtual bool Validate(PString& message);

    CPDialog& GetDialog() const { return mDialog; }
    CPDialogItemPeer* GetCocoaItem() const { return mCocoaItem; }

protected:
    CPDialog& mDialog;
    CPDialogItem* mPrevious = nullptr;
    SInt16 mIndex;
    bool mChanged = false;
    bool mTakesFocus = false;
    CPDialogItemPeer* mCocoaItem = nullptr;
};
