// CPDevisesAccess: the client of the currency scripts. A script hands each rate back
// with CALLBACK ACTION=DEVISE (CODE, DEVISE, COURS, DATE), ends with any other action,
// or reports a failure with ACTION=ERREUR (MESSAGE, ERREUR).
#pragma once

#include "core/CPDate.h"
#include "web/CPWebAccess.h"

// One rate: the user data, the 3-letter code, the currency's name, the date, the rate.
using CPDeviseCallback = void (*)(void* userData, ConstStr255Param code, ConstStr255Param name, CPDate date,
                                  double rate);

class CPDevisesAccess : public CPWebAccess {
public:
    CPDevisesAccess(void* owner, const CPDocLocation& location, CPDeviseCallback callback, void* userData,
                    PString* message);

    bool HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params) override;

    // The script (cached in the folder when one is given), with "DEVISE_REF" set to the
    // reference currency. True when it ran without an exception; its message goes to
    // the buffer otherwise.
    static bool RunScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                          SInt64 maxAgeSeconds, ConstStr255Param referenceCode, CPDeviseCallback callback,
                          void* userData, PString* message, CPWebBrowser* browser, CPStream* trace);

private:
    CPDeviseCallback mCallback;
    void* mUserData;
    PString* mMessage;
};
