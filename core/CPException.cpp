#include "core/CPException.h"

#include "core/CPAlerts.h"
#include "core/CPStatus.h"

namespace {

constexpr SInt16 kFrameworkErrors = 258;
constexpr SInt16 kGenericErrorIndex = 1;

// The message of an exception or a bare code that carries only its code.
PString CodeMessage(SInt16 code)
{
    PString text = CPStatusText(code);
    return text.GetLength() > 0 ? text : PString(kFrameworkErrors, kGenericErrorIndex);
}

} // namespace

PString CPStatusText(SInt16 code, ConstStr255Param fileName)
{
    // Index of the sentence naming the file; the one without the name follows it.
    SInt16 index = 0;
    switch (code) {
    case fnfErr: index = 21; break;
    case permErr:
    case wrPermErr: index = 23; break;
    case dskFulErr: index = 25; break;
    case vLckdErr:
    case wPrErr: index = 27; break;
    case fLckdErr:
    case fBsyErr: index = 29; break;
    case dirNFErr: index = 31; break;
    case dupFNErr: index = 33; break;
    case ioErr: index = 35; break;
    default: return PString();
    }
    const bool named = fileName != nullptr && fileName[0] > 0;
    PString text(kFrameworkErrors, SInt16(named ? index : index + 1));
    if (named)
        CPReplacePlaceholders(text, fileName);
    return text;
}

CPException::CPException(SInt16 code) : mCode(code), mMessage(CodeMessage(code)) {}

CPException::CPException(SInt16 code, SInt16 listID, SInt16 index) : mCode(code), mMessage(listID, index) {}

CPException::CPException(SInt16 listID, SInt16 index) : mCode(kCPGenericError), mMessage(listID, index) {}

CPException CPException::FromList(SInt16 listID, SInt16 index) { return CPException(kCPGenericError, listID, index); }

CPException::CPException(ConstStr255Param message) : mCode(kCPGenericError), mMessage(message) {}

CPException::CPException(SInt16 code, ConstStr255Param message) : mCode(code), mMessage(message) {}

void CPThrowIfError(OSErr code)
{
    if (code != noErr)
        throw CPException(code);
}

void CPThrowIfError(OSErr code, SInt16 listID, SInt16 index)
{
    if (code != noErr)
        throw CPException(code, listID, index);
}

void CPAlertCurrentException()
{
    try {
        throw;
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlert(code, CodeMessage(code));
    } catch (int code) {
        // A bare code written without its SInt16 cast.
        if (code != 0)
            CPErrorAlert(SInt16(code), CodeMessage(SInt16(code)));
    } catch (...) {
        CPAlertFromList(kFrameworkErrors, kGenericErrorIndex);
    }
}

bool CPCatchAndAlert(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        CPAlertCurrentException();
        return false;
    }
}
