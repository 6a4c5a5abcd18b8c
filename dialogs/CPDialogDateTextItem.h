// Further text handlers: CPDialogDateTextItem (a CPDate with keyboard shortcuts and
// optional bounds), CPDialogPasswordItem (text on a secure field) and CPDialogAutoTextItem
// (completes the typed prefix from the candidates a derived kind supplies, the completed
// part selected; the arrows step through the candidates).
#pragma once

#include "core/CPDate.h"
#include "dialogs/CPDialogTextItem.h"

class CPDialogDateTextItem : public CPDialogTextItem {
public:
    CPDialogDateTextItem(CPDialog& dialog, SInt16 index);
    CPDialogDateTextItem(CPDialog& dialog, SInt16 index, CPDate date, bool select);

    void SetDate(CPDate date);
    // 0 when the text reads as no date.
    CPDate GetDate(bool previousMonth = false);
    virtual void SetMinDate(CPDate date) { mMinDate = date; }
    virtual void SetMaxDate(CPDate date) { mMaxDate = date; }

    // Digits, the separator and the editing keys go in; the shortcut keys (+ - arrows,
    // Home, End, Page Up/Down, space, j, m, a; option for the larger steps) rewrite the
    // date; any other key beeps.
    bool FilterKey(UInt16 modifiers, unsigned char& key) override;
    // An empty field is refused only when required (it then shows today); a date outside
    // the bounds is refused.
    bool Validate(PString& message) override;

private:
    CPDate mMinDate = 0;
    CPDate mMaxDate = 0;
};

class CPDialogPasswordItem : public CPDialogTextItem {
public:
    // The field starts empty.
    CPDialogPasswordItem(CPDialog& dialog, SInt16 index, bool select, SInt16 maxLength);
};

class CPDialogAutoTextItem : public CPDialogTextItem {
public:
    // Completion is on (with a text: when that text is empty).
    CPDialogAutoTextItem(CPDialog& dialog, SInt16 index);
    CPDialogAutoTextItem(CPDialog& dialog, SInt16 index, ConstStr255Param text, bool select = false,
                         SInt16 maxLength = 255);

    virtual void SetCompletion(bool on, bool clearText);
    bool IsCompletionOn() const { return mCompletion; }
    // True when a candidate begins with the prefix; the base has none.
    virtual bool FindCandidates(ConstStr255Param prefix);
    virtual SInt16 CountCandidates();
    virtual void GetCandidate(SInt16 number, PString& text);
    // The typed prefix alone, the caret after it (no candidate shown).
    virtual void ShowPrefix();
    // The candidate, its part after the typed prefix selected.
    virtual void ShowCandidate(SInt16 number);

    bool FilterKey(UInt16 modifiers, unsigned char& key) override;

    const PString& GetTypedPrefix() const { return mPrefix; }
    SInt16 GetCurrentCandidate() const { return mCandidate; }

protected:
    bool mCompletion = true;
    PString mPrefix;
    SInt16 mCandidate = 0;
};
