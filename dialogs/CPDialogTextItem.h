// Handlers of the edit text items: free text with a maximum length and an optional
// not-empty rule, whole numbers and decimal numbers with their validation rules. They
// filter the keys typed into the field and answer validation with the French message of
// the rule broken (string list 260).
#pragma once

#include "core/text/CPNumberText.h"
#include "dialogs/CPDialogItem.h"

constexpr SInt16 kCPValidationMessages = 260;

class CPDialogTextItem : public CPDialogItem {
public:
    CPDialogTextItem(CPDialog& dialog, SInt16 index);
    CPDialogTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select = false,
                     SInt16 maxLength = 255);
    CPDialogTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select, bool notEmpty,
                     SInt16 maxLength);

    // The field takes no more characters than that.
    virtual void SetMaxLength(SInt16 length);
    virtual void SetNotEmpty(bool notEmpty) { mNotEmpty = notEmpty; }
    SInt16 GetMaxLength() const { return mMaxLength; }

    void SetText(ConstStr255Param text);
    // The field's text in Mac Roman, cut to the maximum length.
    void GetText(PString& text);
    void SelectText();
    void InsertText(ConstStr255Param text);
    void InsertChar(unsigned char c);
    void SetSelection(SInt16 start, SInt16 end);
    void GetSelection(SInt16& start, SInt16& end);
    void GetSelectedText(PString& text);
    void SetTextColor(UInt16 red, UInt16 green, UInt16 blue);

    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    // An over-long text is cut back (with a beep); never ends the dialog.
    bool HandleMouseDown() override;
    bool Validate(PString& message) override;

protected:
    SInt16 mMaxLength = 255;
    bool mNotEmpty = false;
};

class CPDialogLongTextItem : public CPDialogTextItem {
public:
    CPDialogLongTextItem(CPDialog& dialog, SInt16 index);
    CPDialogLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, bool select);

    virtual void SetValue(SInt32 value);
    virtual SInt32 GetValue();
    // Digits, "-" and the editing keys; any other key beeps.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
};

class CPDialogNotNullLongTextItem : public CPDialogLongTextItem {
public:
    CPDialogNotNullLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, bool select);
    bool Validate(PString& message) override;
};

class CPDialogMinMaxLongTextItem : public CPDialogLongTextItem {
public:
    CPDialogMinMaxLongTextItem(CPDialog& dialog, SInt16 index, SInt32 value, SInt64 minimum, SInt64 maximum,
                               bool select);
    void SetMinMax(SInt64 minimum, SInt64 maximum);
    bool Validate(PString& message) override;

private:
    SInt64 mMinimum;
    SInt64 mMaximum;
};

class CPDialogNumTextItem : public CPDialogTextItem {
public:
    CPDialogNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping, bool select, double value);

    // Shown with the item's decimals at least, and every further one the value holds.
    virtual void SetValue(double value);
    // The value set, exactly, while its text is as shown; otherwise the text read, 0 when
    // it is no number.
    virtual double GetValue();
    virtual void SetDecimals(SInt16 decimals) { mDecimals = decimals; }
    virtual SInt16 GetDecimals() const { return mDecimals; }
    // Digits, "-", "." and "," and the editing keys; any other key beeps.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    // Refuses a text that is no number.
    bool Validate(PString& message) override;

protected:
    PString Format(double value) const;

    SInt16 mDecimals;
    bool mGrouping;
    CPShownNumber mShown;
};

class CPDialogNotNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(PString& message) override;
};

class CPDialogPosNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(PString& message) override;
};

class CPDialogPosOrNullNumTextItem : public CPDialogNumTextItem {
public:
    using CPDialogNumTextItem::CPDialogNumTextItem;
    bool Validate(PString& message) override;
};

class CPDialogMinNumTextItem : public CPDialogNumTextItem {
public:
    CPDialogMinNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping, bool select, double value,
                           double minimum);
    // Raises the value to the new minimum when it is below.
    void SetMinimum(double minimum);
    bool Validate(PString& message) override;

private:
    double mMinimum;
};

class CPDialogMinMaxNumTextItem : public CPDialogNumTextItem {
public:
    CPDialogMinMaxNumTextItem(CPDialog& dialog, SInt16 index, SInt16 decimals, bool grouping, bool select,
                              double value, double minimum, double maximum);
    bool Validate(PString& message) override;

private:
    double mMinimum;
    double mMaximum;
};
