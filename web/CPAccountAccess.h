// CPAccountAccess: the client of the account scripts. Each CALLBACK is one line (a
// balance "SOLD", an operation "OPER", a card line "ECCB") handed to the line callback,
// or ACTION=ERREUR.
#pragma once

#include <vector>

#include "core/CPDate.h"
#include "web/CPWebAccess.h"

struct CPAccountLine {
    UInt8 kind = 0;           // 1 SOLD, 2 OPER, 3 ECCB
    CPDate date = 0;
    PString label;
    PString currency;         // 3 characters
    double amount = 0;
    double euroAmount = 0;
    PString piece;            // 14 characters
};

// True stops the script.
using CPAccountLineCallback = bool (*)(void* userData, const CPAccountLine& line);

struct CPScriptInput {
    PString name;
    PString value;
};

class CPAccountAccess : public CPWebAccess {
public:
    CPAccountAccess(void* owner, const CPDocLocation& location, CPAccountLineCallback callback, void* userData,
                    PString* message);

    bool HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params) override;

    static bool RunScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                          SInt64 maxAgeSeconds, const std::vector<CPScriptInput>& inputs,
                          CPAccountLineCallback callback, void* userData, PString* message, CPStream* trace);

private:
    CPAccountLineCallback mCallback;
    void* mUserData;
    PString* mMessage;
};
