// Stock alerts and questions of the framework, over the services.
#pragma once

#include "core/text/PString.h"

void CPNote(ConstStr255Param message);                     // information, one "OK" button
void CPNoteFromList(SInt16 listID, SInt16 index);
void CPAlert(ConstStr255Param message);                    // warning, one "OK" button
void CPAlertFromList(SInt16 listID, SInt16 index);
// "Erreur : <code>, <message>" within 255 characters.
void CPErrorAlert(SInt16 code, ConstStr255Param message);
void CPErrorAlertFromList(SInt16 code, SInt16 listID, SInt16 index);
// Inside a catch block: the failure caught told as "Erreur : <code>, <text of list
// listID, index>"; a full disk keeps its own code, and its sentence ("Le disque est
// plein…"), naming fileName when given, follows the text.
void CPErrorAlertForCurrentFailure(SInt16 code, SInt16 listID, SInt16 index, ConstStr255Param fileName = nullptr);
PString CPErrorAlertText(SInt16 code, ConstStr255Param message);
bool CPConfirm(ConstStr255Param message);                  // "OK" / "Annuler"
bool CPConfirmFromList(SInt16 listID, SInt16 index);
bool CPAskYesNo(ConstStr255Param message);                 // "Oui" / "Non"
bool CPAskYesNoFromList(SInt16 listID, SInt16 index);
// "Oui" / "Non", "Non" the default (Return) as well as the escape answer.
bool CPAskYesNoDefaultNo(ConstStr255Param message);
// The field starts with the text; only OK copies the answer back.
bool CPAskText(ConstStr255Param message, PString& text);
bool CPAskTextFromList(SInt16 listID, SInt16 index, PString& text);
// A masked field starting empty; only OK writes the password.
bool CPAskPassword(ConstStr255Param message, PString& password);
bool CPAskPasswordFromList(SInt16 listID, SInt16 index, PString& password);

// The progress window of a long operation, for the life of the object: a message and a
// bar from 0 to 100, shown once the delay (in ticks, 60 a second; negative: never) has
// passed on the services' clock, with the busy watch turning meanwhile.
class CPDialDialog {
public:
    CPDialDialog(ConstStr255Param text, int percent, int delayTicks);
    CPDialDialog(SInt16 listID, SInt16 index, int percent, int delayTicks);
    virtual ~CPDialDialog();
    CPDialDialog(const CPDialDialog&) = delete;
    CPDialDialog& operator=(const CPDialDialog&) = delete;

    // Shows the window once it is due; true while it shows.
    virtual bool ShowWhenDue();
    // Next step of the busy watch, at most one a second.
    virtual void AnimateCursor();
    virtual void SetText(ConstStr255Param text);
    virtual void SetTextFromList(SInt16 listID, SInt16 index);
    // The part of the bar a percentage covers; clamped to 0..100.
    virtual void SetRange(SInt16 minimum, SInt16 maximum);
    // The bar moves by steps of 2 or more.
    virtual void SetProgress(int percent);
    virtual int GetProgress();

private:
    void Start(ConstStr255Param text, int percent, int delayTicks);

    UInt16 mValue = 0;
    SInt16 mCursorStep = 0;
    SInt64 mLastStep = 0;     // ticks
    SInt16 mDelay = 0;        // ticks; 0 once shown, negative: never
    SInt64 mShowTime = 0;     // ticks
    UInt16 mMinimum = 0;
    UInt16 mMaximum = 100;
    UInt16 mUnmoved = 0;      // calls since the bar last moved
};

// Busy cursor for the life of the object.
class CPBusyCursor {
public:
    CPBusyCursor();
    ~CPBusyCursor();
};
