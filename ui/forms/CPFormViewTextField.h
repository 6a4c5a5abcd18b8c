// The text items of a form: the label, the free, masked and multi-line texts, the date
// and the whole and decimal numbers with their range rules. Each joins a framework text
// control with its item part. A field remembers its value at ClearModified, tells the
// form of focus (5), editing start (6), every change (7) and a valid end of editing
// (8); an invalid end of editing shows the message once and selects the whole text.
// Own arguments come between the parent and the item id.
#pragma once

#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "ui/forms/CPFormView.h"
#include "ui/forms/CPFormViewItem.h"
#include "ui/controls/CPStaticText.h"
#include "ui/controls/CPTextField.h"

// DataChanged codes of the text items.
constexpr SInt16 kCPFormFieldFocused = 5;
constexpr SInt16 kCPFormEditingBegan = 6;
constexpr SInt16 kCPFormTextChanged = 7;
constexpr SInt16 kCPFormEditingEnded = 8;

// The string list of the validation messages.
constexpr SInt16 kCPValidationMessages = 260;

class CPFormViewStaticText : public CPStaticText, public CPFormViewControlItem {
public:
    CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id, SInt16 x,
                         SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

private:
    CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id,
                         const CPFormViewPlace& place, UInt32 autoresize);
};

// What the free-text items share: the remembered text (255 bytes at most), the four
// event hooks and the end-of-editing check. ItemBase is CPFormViewControlItem or
// CPFormViewItem.
template <class Field, class ItemBase>
class CPFormViewTextItem_T : public Field, public ItemBase {
public:
    virtual void RememberValue();
    virtual bool HasValueChanged();
    void ClearModified() override { RememberValue(); }
    bool IsModified() override { return HasValueChanged(); }

    void BecameFirstResponder() override;
    void EditingBegan() override;
    void TextChanged(ConstStr255Param text) override;
    void EditingEnded(ConstStr255Param text) override;
    // The filters beep themselves; the date keys refuse without a beep.
    bool KeyTyped(UInt32 modifiers, ConstStr255Param keyText) override { return this->FilterKey(modifiers, keyText); }

    PString GetFieldText();
    // Whether an end of editing refused the text the field still holds and said so; the
    // answer is given once (a step that refuses the same text says it when this is false).
    bool TakeRefusalShown();

protected:
    template <class... Args>
    CPFormViewTextItem_T(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, Args&&... fieldArgs)
        : Field(std::forward<Args>(fieldArgs)...), ItemBase(form, parent, id, kCPFormTextFieldKind)
    {
    }
    // After the alert of an invalid end of editing, before the text is selected.
    virtual void AfterInvalidEnd() {}

    PString mRememberedText;

private:
    bool mRefusalShown = false;
    PString mRefusedText;
};

class CPFormViewTextField : public CPFormViewTextItem_T<CPTextField, CPFormViewControlItem> {
public:
    CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id, SInt16 x,
                        SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

protected:
    CPFormViewTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id,
                        const CPFormViewPlace& place, UInt32 autoresize);
    // Integer and decimal fields: the text to the right.
    void AlignRight();
};

// A text field that starts empty (its two arguments are not used).
class CPFormViewPasswordField : public CPFormViewTextField {
public:
    CPFormViewPasswordField(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 unused1, SInt32 unused2,
                            UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);
};

// Hidden characters; never the form's first text field.
class CPFormViewSecureTextField : public CPFormViewTextItem_T<CPSecureTextField, CPFormViewControlItem> {
public:
    CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id,
                              SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

private:
    CPFormViewSecureTextField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id,
                              const CPFormViewPlace& place, UInt32 autoresize);
};

// Several lines; the text given is only remembered (the field starts empty). Never the
// form's first text field.
class CPFormViewEditField : public CPFormViewTextItem_T<CPEditField, CPFormViewItem> {
public:
    CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id, SInt16 x,
                        SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

private:
    CPFormViewEditField(CPFormView* form, CPFormViewItemsArranger* parent, const PString* text, UInt32 id,
                        const CPFormViewPlace& place, UInt32 autoresize);
};

// A date written dd/mm/yy. Keys move it (Home, End, Page Up and Down, arrows, + and -,
// with Option by larger steps; space or J today, A this year, M this month).
class CPFormViewDateField : public CPFormViewTextField {
public:
    CPFormViewDateField(CPFormView* form, CPFormViewItemsArranger* parent, CPDate date, UInt32 id, SInt16 x,
                        SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

    void RememberValue() override;
    bool HasValueChanged() override;
    // 0 removes the bound.
    virtual void SetMinimumDate(CPDate date) { mMinimum = date; }
    virtual void SetMaximumDate(CPDate date) { mMaximum = date; }
    // Pure: changes no text and moves no focus.
    bool Validate(PString& message) override;
    bool ValidateAll(PString& message) override;
    bool FilterKey(UInt32 modifiers, ConstStr255Param keyText) override;

    void SetDate(CPDate date);
    // 0 when the text is no date.
    CPDate GetDate();
    bool IsRequired() const { return GetMustNotBeEmpty(); }

protected:
    // Left empty although required: today, selected.
    void AfterInvalidEnd() override;

private:
    CPDate mRememberedDate = 0;
    CPDate mMinimum = 0;
    CPDate mMaximum = 0;
};

// A whole number; keys: digits, backspace, delete, "-", left and right arrows.
class CPFormViewLongField : public CPFormViewTextField {
public:
    CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 value, UInt32 id, SInt16 x,
                        SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

    void RememberValue() override;
    bool HasValueChanged() override;
    // Written "%d".
    void SetValue(SInt32 value) override;
    // The number the text starts with (0 when none, beyond 32 bits the nearest bound).
    SInt32 GetValue() override;
    bool Validate(PString&) override { return true; }
    bool ValidateAll(PString& message) override;
    bool FilterKey(UInt32 modifiers, ConstStr255Param keyText) override;

private:
    SInt64 mRememberedValue = 0;
};

class CPFormViewNotNullLongField : public CPFormViewLongField {
public:
    using CPFormViewLongField::CPFormViewLongField;
    bool Validate(PString& message) override;
};

class CPFormViewPosLongField : public CPFormViewLongField {
public:
    using CPFormViewLongField::CPFormViewLongField;
    bool Validate(PString& message) override;
};

class CPFormViewMinMaxLongField : public CPFormViewLongField {
public:
    CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 value, SInt32 minimum,
                              SInt32 maximum, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                              UInt32 autoresize);
    virtual void SetBounds(SInt32 minimum, SInt32 maximum);
    bool Validate(PString& message) override;

private:
    SInt32 mMinimum, mMaximum;
};

// A decimal number written with its decimals and grouping; keys as the whole number's,
// and "." and ",".
class CPFormViewNumField : public CPFormViewTextField {
public:
    CPFormViewNumField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 decimals, bool grouping,
                       double value, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize);

    void RememberValue() override;
    bool HasValueChanged() override;
    // The typed value (the control's SetValue and GetValue stay whole numbers), shown
    // with the field's decimals at least and every further one it holds.
    virtual void SetNumber(double value);
    // The number set, exactly, while its text is as shown; otherwise the text read, 0
    // when it is no number.
    virtual double GetNumber();
    virtual void SetDecimals(SInt16 decimals) { mDecimals = decimals; }
    virtual SInt16 GetDecimals() { return mDecimals; }
    bool GetGrouping() const { return mGrouping; }
    // Not valid when the text is no number.
    bool Validate(PString& message) override;
    bool ValidateAll(PString& message) override;
    bool FilterKey(UInt32 modifiers, ConstStr255Param keyText) override;
    // A number typed is written again in the field's own form once it is left
    // ("2400" becomes "2 400,00"); an empty text or one that is no number stays.
    void EditingEnded(ConstStr255Param text) override;

protected:
    // The value as the field writes it.
    PString Written(double value);

private:
    SInt16 mDecimals;
    bool mGrouping;
    double mRememberedValue = 0;
    CPShownNumber mShown;
};

class CPFormViewNotNullNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool Validate(PString& message) override;
};

class CPFormViewPosNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool Validate(PString& message) override;
};

class CPFormViewPosOrNullNumField : public CPFormViewNumField {
public:
    using CPFormViewNumField::CPFormViewNumField;
    bool Validate(PString& message) override;
};

class CPFormViewMinNumField : public CPFormViewNumField {
public:
    CPFormViewMinNumField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 decimals, bool grouping,
                          double value, double minimum, UInt32 id, SInt16 x, SInt16 y, SInt16 width, SInt16 height,
                          UInt32 autoresize);
    // A value shown below it becomes it.
    virtual void SetMinimum(double minimum);
    bool Validate(PString& message) override;

private:
    double mMinimum;
};

class CPFormViewMinMaxNumField : public CPFormViewNumField {
public:
    CPFormViewMinMaxNumField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 decimals, bool grouping,
                             double value, double minimum, double maximum, UInt32 id, SInt16 x, SInt16 y,
                             SInt16 width, SInt16 height, UInt32 autoresize);
    virtual void SetBounds(double minimum, double maximum);
    bool Validate(PString& message) override;

private:
    double mMinimum, mMaximum;
};
