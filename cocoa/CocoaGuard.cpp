#include "cocoa/CocoaGuard.h"

#include "core/CPException.h"
#include "core/CPServices.h"
#include "core/text/PString.h"

void CocoaLogCurrentException(const char* where)
{
    std::string what;
    try {
        throw;
    } catch (const CPException& e) {
        what = "error " + std::to_string(e.GetCode()) + " " + StringWithPString(e.GetMessage());
    } catch (SInt16 code) {
        what = "error " + std::to_string(code);
    } catch (int code) {
        what = "error " + std::to_string(code);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    try {
        CPGetServices().Log(std::string("Exception caught in ") + where + ": " + what);
    } catch (...) {
    }
}
