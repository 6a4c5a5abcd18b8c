#include "web/CPDevisesAccess.h"

#include "core/CPAlerts.h"
#include "web/CPScriptClient.h"

namespace {

bool Same(ConstStr255Param a, const char* literal) { return CPEqualStrings(a, PString(literal), false); }

}  // namespace

CPDevisesAccess::CPDevisesAccess(void* owner, const CPDocLocation& location, CPDeviseCallback callback,
                                 void* userData, PString* message)
    : CPWebAccess(owner, location, CPScriptOrigin::Web), mCallback(callback), mUserData(userData), mMessage(message)
{
}

bool CPDevisesAccess::HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params)
{
    PString action, code, name, rateText, dateText, message;
    SInt16 error = 0;
    for (const auto& p : params) {
        const PString value = CPCleanCallbackValue(p.value);
        if (Same(p.name, "ACTION"))
            action = value;
        else if (Same(p.name, "CODE"))
            code = value;
        else if (Same(p.name, "DEVISE"))
            name = value;
        else if (Same(p.name, "COURS"))
            rateText = value;
        else if (Same(p.name, "DATE"))
            dateText = value;
        else if (Same(p.name, "MESSAGE"))
            message = value;
        else if (Same(p.name, "ERREUR"))
            error = SInt16(CPStringToInt(value));
    }
    if (action.Bytes() == "ERREUR") {
        if (mMessage)
            *mMessage = message;
        else
            CPErrorAlert(error, message);
        return true;
    }
    if (action.Bytes() != "DEVISE")
        return true;
    CPDate date = 0;
    double rate = 0;
    if (code.GetLength() == 3 && !rateText.IsEmpty() && !dateText.IsEmpty() && CPStringToDate(dateText, date) &&
        date != 0 && CPReadScriptNumber(rateText, rate) && mCallback)
        mCallback(mUserData, code, name, date, rate);
    return false;
}

bool CPDevisesAccess::RunScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                                SInt64 maxAgeSeconds, ConstStr255Param referenceCode, CPDeviseCallback callback,
                                void* userData, PString* message, CPWebBrowser* browser, CPStream* trace)
{
    try {
        CPDevisesAccess client(nullptr, CPRefreshScriptCache(location, name, cache, maxAgeSeconds), callback,
                               userData, message);
        const PString reference(referenceCode);
        return CPRunScriptClient(client, name, browser, trace,
                                 [&] { client.SetVariable(0, PString("DEVISE_REF"), reference, 0); }, message);
    } catch (...) {
        return false;
    }
}
