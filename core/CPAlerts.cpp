#include "core/CPAlerts.h"

#include "core/CPException.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/CPPasswordScrambler.h"
#include "core/CPServices.h"

void CPAlert(ConstStr255Param message) { CPGetServices().Alert(CPAlertKind::Warning, PString(message)); }

void CPAlertFromList(SInt16 listID, SInt16 index) { CPAlert(PString(listID, index)); }

void CPNote(ConstStr255Param message) { CPGetServices().Alert(CPAlertKind::Note, PString(message)); }

void CPNoteFromList(SInt16 listID, SInt16 index) { CPNote(PString(listID, index)); }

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

void CPErrorAlertForCurrentFailure(SInt16 code, SInt16 listID, SInt16 index, ConstStr255Param fileName)
{
    SInt16 failure = 0;
    try {
        throw;
    } catch (const CPException& e) {
        failure = e.GetCode();
    } catch (SInt16 bare) {
        failure = bare;
    } catch (...) {
    }
    const PString status = failure == dskFulErr ? CPStatusText(failure, fileName) : PString();
    if (status.GetLength() == 0) {
        CPErrorAlertFromList(code, listID, index);
        return;
    }
    PString text(listID, index);
    text += PString(" ");
    text += status;
    CPErrorAlert(failure, text);
}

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

bool CPAskYesNoDefaultNo(ConstStr255Param message)
{
    return CPGetServices().AskDefaultCancel(CPAlertKind::Note, PString(message), PString(257, 1), PString(257, 2));
}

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

bool CPAskPassword(ConstStr255Param message, PString& password)
{
    PString field;
    const bool ok = CPGetServices().AskText(PString(message), field, true);
    if (ok)
        password = field;   // clipped to the caller's capacity
    CPWipeSecret(field.Data(), 256);
    return ok;
}

bool CPAskPasswordFromList(SInt16 listID, SInt16 index, PString& password)
{
    return CPAskPassword(PString(listID, index), password);
}

namespace {

using Ticks = std::chrono::duration<SInt64, std::ratio<1, 60>>;

SInt64 Now()
{
    return std::chrono::duration_cast<Ticks>(CPGetServices().Now().time_since_epoch()).count();
}

constexpr SInt64 kCursorStepTicks = 60;
// The busy watch's cursor kind at each step.
constexpr SInt16 kWatchCursors[8] = {2, 100, 101, 102, 103, 104, 105, 106};

} // namespace

CPDialDialog::CPDialDialog(ConstStr255Param text, int percent, int delayTicks)
{
    Start(text, percent, delayTicks);
}

CPDialDialog::CPDialDialog(SInt16 listID, SInt16 index, int percent, int delayTicks)
{
    Start(PString(listID, index), percent, delayTicks);
}

void CPDialDialog::Start(ConstStr255Param text, int percent, int delayTicks)
{
    CPServices& services = CPGetServices();
    services.SetCursor(kWatchCursors[0]);
    mLastStep = Now();
    mDelay = SInt16(std::clamp(delayTicks, -32768, 32767));
    mShowTime = mLastStep + mDelay;
    services.ProgressBegin(PString(text), 0);
    SetText(text);
    SetProgress(percent);
    if (mDelay == 0)
        services.ProgressShow();
}

CPDialDialog::~CPDialDialog()
{
    CPServices& services = CPGetServices();
    services.SetCursor(1);
    services.ProgressEnd();
}

bool CPDialDialog::ShowWhenDue()
{
    if (mDelay == 0)
        return true;
    if (mDelay < 0 || Now() <= mShowTime)
        return false;
    mDelay = 0;
    CPGetServices().ProgressShow();
    return true;
}

void CPDialDialog::AnimateCursor()
{
    const SInt64 now = Now();
    if (now <= mLastStep + kCursorStepTicks)
        return;
    mLastStep = now;
    mCursorStep = SInt16((mCursorStep + 1) % 8);
    CPGetServices().SetCursor(kWatchCursors[mCursorStep]);
    ShowWhenDue();
}

void CPDialDialog::SetText(ConstStr255Param text)
{
    CPGetServices().ProgressText(PString(text));
    ShowWhenDue();
}

void CPDialDialog::SetTextFromList(SInt16 listID, SInt16 index) { SetText(PString(listID, index)); }

void CPDialDialog::SetRange(SInt16 minimum, SInt16 maximum)
{
    mMinimum = UInt16(std::max<SInt16>(minimum, 0));
    mMaximum = UInt16(std::min<SInt16>(maximum, 100));
}

void CPDialDialog::SetProgress(int percent)
{
    const SInt64 span = SInt64(mMaximum) - SInt64(mMinimum);
    const SInt64 value = std::clamp<SInt64>(SInt64(mMinimum) + span * percent / 100, 0, 100);
    if (std::abs(value - SInt64(mValue)) < 2) {
        // Loops call this once per record: the clock is read when the bar moves, and
        // every 64 calls while it stays, so a stalled bar still shows when due.
        if (mDelay != 0 && ++mUnmoved >= 64) {
            mUnmoved = 0;
            ShowWhenDue();
        }
        return;
    }
    mUnmoved = 0;
    ShowWhenDue();
    mValue = UInt16(value);
    CPGetServices().ProgressSet(int(value));
    AnimateCursor();
}

int CPDialDialog::GetProgress() { return mValue; }

CPBusyCursor::CPBusyCursor() { CPGetServices().SetBusyCursor(true); }
CPBusyCursor::~CPBusyCursor() { CPGetServices().SetBusyCursor(false); }
