// Handlers of user items (a view the program draws or keeps as a placeholder): the
// custom base, invisible placeholders, named pictures, grey frames and the grey frame
// that stands in for a text field while it is not editable.
#pragma once

#include "dialogs/CPDialogItem.h"

class CPDialogCustomItem : public CPDialogItem {
public:
    CPDialogCustomItem(CPDialog& dialog, SInt16 index);
    // The item's rectangle moved to the origin.
    virtual void GetLocalRect(Rect& rect);
};

class CPDialogInvisibleItem : public CPDialogCustomItem {
public:
    CPDialogInvisibleItem(CPDialog& dialog, SInt16 index);
};

class CPDialogImageItem : public CPDialogCustomItem {
public:
    CPDialogImageItem(CPDialog& dialog, SInt16 index);
    CPDialogImageItem(CPDialog& dialog, SInt16 index, ConstStr255Param pictureName);

    // A bare picture name of the application's images ("tickets_no.png"); a name with a
    // path ("/", "..") or without such a picture is ignored. True when it is shown.
    bool LoadImage(ConstStr255Param name);
    void GetImageRect(Rect& rect) const { rect = mImageRect; }
    void SetImageRect(const Rect& rect);
    void SetRect(const Rect& rect) override;
    void MoveBy(SInt16 dh, SInt16 dv) override;
    void Draw(CPGraphicEnv& env, const Rect& rect) override;

private:
    Rect mImageRect{0, 0, 0, 0};
};

// A picture name the image lookups accept: no path separator, no parent, not empty.
bool CPIsBareImageName(ConstStr255Param name);

class CPDialogRectItem : public CPDialogCustomItem {
public:
    CPDialogRectItem(CPDialog& dialog, SInt16 index, bool light);
    // A one-unit frame inset by one, light or darker grey.
    void Draw(CPGraphicEnv& env, const Rect& rect) override;
    void CopyRectFrom(CPDialogItem& other);

private:
    bool mLight;
};

class CPDialogDisabledTextItem : public CPDialogRectItem {
public:
    CPDialogDisabledTextItem(CPDialog& dialog, SInt16 index, SInt16 textItem);
    ~CPDialogDisabledTextItem() override;
    // The field when true, the grey frame in its place when false.
    void ShowText(bool show);

private:
    SInt16 mTextItem;
};
