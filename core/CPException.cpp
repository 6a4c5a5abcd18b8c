#include "core/CPException.h"

#include "core/CPAlerts.h"

CPException::CPException(SInt16 code) : mCode(code), mMessage(258, 1) {}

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
            CPErrorAlertFromList(code, 258, 1);
    } catch (int code) {
        // A bare code written without its SInt16 cast.
        if (code != 0)
            CPErrorAlertFromList(SInt16(code), 258, 1);
    } catch (...) {
        CPAlertFromList(258, 1);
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
