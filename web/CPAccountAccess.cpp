#include "web/CPAccountAccess.h"

#include "core/CPAlerts.h"
#include "web/CPScriptClient.h"

namespace {

bool Same(ConstStr255Param a, const char* literal) { return CPEqualStrings(a, PString(literal), false); }

PString Cut(const PString& text, SInt16 length) { return PString(text, 1, std::min<SInt16>(text.GetLength(), length)); }

}  // namespace

CPAccountAccess::CPAccountAccess(void* owner, const CPDocLocation& location, CPAccountLineCallback callback,
                                 void* userData, PString* message)
    : CPWebAccess(owner, location, CPScriptOrigin::Web), mCallback(callback), mUserData(userData), mMessage(message)
{
}

bool CPAccountAccess::HandleCallback(const std::vector<CPSimpleScriptCallBackParam>& params)
{
    CPAccountLine line;
    PString action, message;
    SInt16 error = 0;
    for (const auto& p : params) {
        const PString text = CPKeepCharacters(p.value, " ,./", true);
        const PString number = CPKeepCharacters(p.value, ",-.", false);
        const PString dateText = CPKeepCharacters(p.value, "/", false);
        if (Same(p.name, "ACTION")) {
            action = text;
        } else if (Same(p.name, "DATE")) {
            CPDate date = 0;
            if (!dateText.IsEmpty() && CPStringToDate(dateText, date) && date != 0) {
                if (CPCompareDates(date, CPGetCurrentDate(), false) > 0)
                    date = CPDateWithYear(date, SInt16(CPGetYear(date) - 1));
                line.date = date;
            }
        } else if (Same(p.name, "LIBELLE")) {
            line.label = text;
        } else if (Same(p.name, "DEVISE")) {
            line.currency = Cut(text, 3);
        } else if (Same(p.name, "MONTANT")) {
            CPReadScriptNumber(number, line.amount);
        } else if (Same(p.name, "EURO")) {
            CPReadScriptNumber(number, line.euroAmount);
        } else if (Same(p.name, "NOPIECE")) {
            line.piece = Cut(text, 14);
        } else if (Same(p.name, "ERREUR")) {
            error = SInt16(CPStringToInt(p.value));
        } else if (Same(p.name, "MESSAGE")) {
            message = p.value;
        }
    }
    const std::string_view kind = action.Bytes();
    line.kind = kind == "SOLD" ? 1 : kind == "OPER" ? 2 : kind == "ECCB" ? 3 : 0;
    if (kind == "ERREUR") {
        if (mMessage)
            *mMessage = message;
        else
            CPErrorAlert(error, message);
        return true;
    }
    if (line.kind == 1 || !line.label.IsEmpty())
        return mCallback ? mCallback(mUserData, line) : false;
    return true;
}

bool CPAccountAccess::RunScript(const CPDocLocation& location, ConstStr255Param name, const CPFileSpec* cache,
                                SInt64 maxAgeSeconds, const std::vector<CPScriptInput>& inputs,
                                CPAccountLineCallback callback, void* userData, PString* message, CPStream* trace)
{
    try {
        CPAccountAccess client(nullptr, CPRefreshScriptCache(location, name, cache, maxAgeSeconds), callback,
                               userData, message);
        return CPRunScriptClient(client, name, nullptr, trace, [&] {
            for (const auto& input : inputs)
                client.SetVariable(0, input.name, input.value, 0);
        }, message);
    } catch (...) {
        return false;
    }
}
