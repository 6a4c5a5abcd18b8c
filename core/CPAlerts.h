// Stock alerts and questions of the framework, over the services.
#pragma once

#include "core/PString.h"

void CPAlert(ConstStr255Param message);                    // one "OK" button
void CPAlertFromList(SInt16 listID, SInt16 index);
void CPNoteAlert(ConstStr255Param message);
// "Erreur : <code>, <message>" within 255 characters.
void CPErrorAlert(SInt16 code, ConstStr255Param message);
void CPErrorAlertFromList(SInt16 code, SInt16 listID, SInt16 index);
PString CPErrorAlertText(SInt16 code, ConstStr255Param message);
bool CPConfirm(ConstStr255Param message);                  // "OK" / "Annuler"
bool CPConfirmFromList(SInt16 listID, SInt16 index);
bool CPAskYesNo(ConstStr255Param message);                 // "Oui" / "Non"
bool CPAskYesNoFromList(SInt16 listID, SInt16 index);
bool CPAskText(ConstStr255Param message, PString& text);
bool CPAskTextFromList(SInt16 listID, SInt16 index, PString& text);
bool CPAskSecretText(ConstStr255Param message, PString& text);  // masked field (passwords)

// Progress window for the life of the object (CPDialDialog).
class CPDialDialog {
public:
    CPDialDialog(ConstStr255Param text, int percent, int delayTicks);
    ~CPDialDialog();
    CPDialDialog(const CPDialDialog&) = delete;
    CPDialDialog& operator=(const CPDialDialog&) = delete;
    void SetProgress(int percent);    // moves by steps of 2 or more
    void SetText(ConstStr255Param text);

private:
    int mPercent;
};

// Busy cursor for the life of the object.
class CPBusyCursor {
public:
    CPBusyCursor();
    ~CPBusyCursor();
};
