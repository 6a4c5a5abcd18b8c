#include "core/CPAlerts.h"

#include <algorithm>

#include "core/CPServices.h"

void CPAlert(ConstStr255Param message) { CPGetServices().Alert(CPAlertKind::Warning, PString(message)); }

void CPAlertFromList(SInt16 listID, SInt16 index) { CPAlert(PString(listID, index)); }

void CPNoteAlert(ConstStr255Param message) { CPGetServices().Alert(CPAlertKind::Note, PString(message)); }

PString CPErrorAlertText(SInt16 code, ConstStr255Param message)
{
    PString text(262, 3);
    text += CPIntToString(code);
    text += PString(262, 4);
    text += message;
    int n = text.GetLength();
    if (n > 2 && text[n - 1] == ' ')
        text[n - 1] = 0xCA;  // no-break space before the final character
    return text;
}

void CPErrorAlert(SInt16 code, ConstStr255Param message) { CPAlert(CPErrorAlertText(code, message)); }

void CPErrorAlertFromList(SInt16 code, SInt16 listID, SInt16 index) { CPErrorAlert(code, PString(listID, index)); }

bool CPConfirm(ConstStr255Param message)
{
    return CPGetServices().Ask(CPAlertKind::Note, PString(message), PString(257, 3), PString(257, 4));
}

bool CPConfirmFromList(SInt16 listID, SInt16 index) { return CPConfirm(PString(listID, index)); }

bool CPAskYesNo(ConstStr255Param message)
{
    return CPGetServices().Ask(CPAlertKind::Note, PString(message), PString(257, 1), PString(257, 2));
}

bool CPAskYesNoFromList(SInt16 listID, SInt16 index) { return CPAskYesNo(PString(listID, index)); }

namespace {

// The field starts with the text; only an OK answer copies it back.
bool AskTextField(ConstStr255Param message, PString& text, bool secret)
{
    PString field(text.Data());
    if (!CPGetServices().AskText(PString(message), field, secret))
        return false;
    text = field;
    return true;
}

} // namespace

bool CPAskText(ConstStr255Param message, PString& text) { return AskTextField(message, text, false); }

bool CPAskTextFromList(SInt16 listID, SInt16 index, PString& text) { return CPAskText(PString(listID, index), text); }

bool CPAskSecretText(ConstStr255Param message, PString& text) { return AskTextField(message, text, true); }

CPDialDialog::CPDialDialog(ConstStr255Param text, int percent, int delayTicks) : mPercent(percent)
{
    CPGetServices().ProgressBegin(PString(text), percent, delayTicks);
}

CPDialDialog::~CPDialDialog()
{
    CPGetServices().ProgressEnd();
    CPGetServices().SetBusyCursor(false);  // back to the arrow
}

void CPDialDialog::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent - mPercent >= 2 || percent < mPercent || (percent == 100 && mPercent != 100)) {
        mPercent = percent;
        CPGetServices().ProgressSet(percent);
    }
}

void CPDialDialog::SetText(ConstStr255Param text) { CPGetServices().ProgressText(PString(text)); }

CPBusyCursor::CPBusyCursor() { CPGetServices().SetBusyCursor(true); }
CPBusyCursor::~CPBusyCursor() { CPGetServices().SetBusyCursor(false); }
