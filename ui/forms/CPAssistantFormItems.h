// The items of an assistant's panels. Each kind is a form item (ui/forms/) joined with
// CPAssistantFormItem, which draws its id from the kind's counter of the form's layout
// state and places it by codes against the three rectangles of that state (the usable
// frame, the free part of it, the last item): a panel creates its items in reading
// order and never positions anything by hand.
//
// Every kind takes the panel and the six placement values first: horizontal code,
// offset and width, vertical code, offset and height.
#pragma once

#include "core/CPDate.h"
#include "ui/forms/CPAssistantForm.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewList.h"
#include "ui/forms/CPFormViewTextField.h"

// The placement of one item: its frame from the codes, offsets and sizes, and the
// layout's free rectangle (codes 10 and 11) and last item rectangle updated. Codes not
// in the tables leave that axis at 0; every edge is saturated to 16 bits.
struct CPAssistantPlacement {
    SInt16 hCode, hOffset, width, vCode, vOffset, height;
};
Rect CPAssistantPlace(CPAssistantLayout& layout, const CPAssistantPlacement& placement);

class CPAssistantFormItem {
public:
    // Draws the id and places the item (the form's rectangles read and written back).
    CPAssistantFormItem(CPAssistantFormPanel* panel, CPAssistantItemKind kind, const CPAssistantPlacement& placement);

    CPAssistantForm* GetAssistant() const { return mAssistant; }
    UInt32 GetItemId() const { return mItemId; }
    const Rect& GetItemFrame() const { return mFrame; }
    static void Place(CPAssistantForm& form, const CPAssistantPlacement& placement, Rect& frame);

protected:
    // The control moved to the computed frame, without redrawing.
    void MoveToFrame(CPPane& pane);

private:
    CPAssistantForm* mAssistant;
    UInt32 mItemId;
    Rect mFrame;
};

// 13 points, wrapping, never resized by its text; black on the background picture in
// dark appearance.
class CPAssistantFormStaticText : public CPAssistantFormItem, public CPFormViewStaticText {
public:
    CPAssistantFormStaticText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                              SInt16 vOffset, SInt16 height);
    CPAssistantFormStaticText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                              SInt16 vOffset, SInt16 height, ConstStr255Param text);
    void SetTextAndFit(ConstStr255Param text, bool fit) override;
};

class CPAssistantFormEditText : public CPAssistantFormItem, public CPFormViewTextField {
public:
    CPAssistantFormEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                            SInt16 vOffset, SInt16 height);
    CPAssistantFormEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                            SInt16 vOffset, SInt16 height, ConstStr255Param text, bool selectAll);
};

class CPAssistantFormSecureEditText : public CPAssistantFormItem, public CPFormViewSecureTextField {
public:
    CPAssistantFormSecureEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                                  SInt16 vOffset, SInt16 height);
    CPAssistantFormSecureEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                                  SInt16 vOffset, SInt16 height, ConstStr255Param text, bool selectAll);
};

// Required: an empty text does not validate.
class CPAssistantFormDateEditText : public CPAssistantFormItem, public CPFormViewDateField {
public:
    CPAssistantFormDateEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                                SInt16 vOffset, SInt16 height, CPDate date, bool required, bool selectAll);
};

class CPAssistantFormNumEditText : public CPAssistantFormItem, public CPFormViewNumField {
public:
    CPAssistantFormNumEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                               SInt16 vOffset, SInt16 height, double value, SInt16 decimals, bool grouping,
                               bool selectAll);
};

class CPAssistantFormLongEditText : public CPAssistantFormItem, public CPFormViewLongField {
public:
    CPAssistantFormLongEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                                SInt16 vOffset, SInt16 height, SInt32 value, bool selectAll);
};

// No command: the panel knows it as the sender of its DataChanged.
class CPAssistantFormButton : public CPAssistantFormItem, public CPFormViewButton {
public:
    CPAssistantFormButton(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                          SInt16 vOffset, SInt16 height, ConstStr255Param title);
};

class CPAssistantFormCheckBox : public CPAssistantFormItem, public CPFormViewCheckBox {
public:
    CPAssistantFormCheckBox(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                            SInt16 vOffset, SInt16 height, ConstStr255Param title, bool checked);
};

// Buttons of one group number exclude each other.
class CPAssistantFormRadioBtn : public CPAssistantFormItem, public CPFormViewRadioButton {
public:
    CPAssistantFormRadioBtn(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                            SInt16 vOffset, SInt16 height, ConstStr255Param title, SInt16 group, bool checked);
};

// Empty: the panel adds the menu items.
class CPAssistantFormPopUp : public CPAssistantFormItem, public CPFormViewPopUpButton {
public:
    CPAssistantFormPopUp(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                         SInt16 vOffset, SInt16 height);
};

class CPAssistantFormList : public CPAssistantFormItem, public CPFormViewSimpleTextList {
public:
    CPAssistantFormList(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v,
                        SInt16 vOffset, SInt16 height, ConstStr255Param header);
};
