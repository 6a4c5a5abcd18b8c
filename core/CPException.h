// CPException: a 16-bit code with a message. Code 0 means "stop quietly". Lower layers
// also throw plain SInt16 values: 1 missing, 2 duplicate, 6 stream version too new,
// 8 bad item buffer, 9 field text that does not parse.
#pragma once

#include <exception>
#include <functional>

#include "core/text/PString.h"

class CPException {
public:
    explicit CPException(SInt16 code);    // CPStatusText(code), else "Une erreur est intervenue !"
    CPException(SInt16 code, SInt16 listID, SInt16 index);
    CPException(SInt16 listID, SInt16 index);                     // code 1
    static CPException FromList(SInt16 listID, SInt16 index);     // code 1
    explicit CPException(ConstStr255Param message);               // code 1
    CPException(SInt16 code, ConstStr255Param message);

    SInt16 GetCode() const { return mCode; }
    const PString& GetMessage() const { return mMessage; }

private:
    SInt16 mCode;
    PString mMessage;
};

// Framework error codes.
constexpr SInt16 kCPGenericError = 1;
constexpr SInt16 kCPBadIndexError = 7;      // CPException: array index out of range
constexpr SInt16 kCPBadBufferError = 8;     // bare code: bad count-prefixed buffer
constexpr SInt16 kCPNotFoundError = 1;      // bare code from the storage
constexpr SInt16 kCPAlreadyExistsError = 2; // bare code from the storage
constexpr SInt16 kCPStreamVersionError = 6; // bare code from the storage
constexpr SInt16 kCPBadFieldTextError = 9;  // bare code from descriptors

// The French sentence of a system status (missing file, permission, full disk, read-only
// disk, locked file...), naming the file when fileName is given; empty for a code that
// has none.
PString CPStatusText(SInt16 code, ConstStr255Param fileName = nullptr);

// Throws CPException(code) when code is not noErr.
void CPThrowIfError(OSErr code);
void CPThrowIfError(OSErr code, SInt16 listID, SInt16 index);

// The catcher of every user-started operation: runs body and returns true; on a
// CPException with a non-zero code shows "Erreur : <code>, <message>", on a bare
// SInt16 code (or a plain int code) shows it with its CPStatusText or "Une erreur est
// intervenue !", on
// anything else the generic alert; code 0 shows nothing. Returns false when something
// was caught.
bool CPCatchAndAlert(const std::function<void()>& body);

// Reports a caught exception the same way (for use inside a catch(...) block).
void CPAlertCurrentException();

// Runs a step over outside data (a damaged record, a reference that makes no path): a
// bare code or a CPException makes it answer false instead of passing through.
template <class Step>
bool CPFalseOnFailure(Step step)
{
    try {
        return step();
    } catch (SInt16) {
        return false;
    } catch (const CPException&) {
        return false;
    }
}
