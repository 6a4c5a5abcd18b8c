// A reply of the maker's web service, read by the update check and the quote lookup.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "web/CPWorkSpaceClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string body(reinterpret_cast<const char*>(data), size);
    nlohmann::json reply;
    PString error;
    if (!CPParseWorkSpaceReply(body, reply, error))
        return 0;
    bool hasUpdate = false;
    PString message, link, name, url;
    (void)CPReadUpdateReply(reply, hasUpdate, message, link, error);
    double price = 0;
    (void)CPReadQuoteReply(reply, price, name, url, error);
    return 0;
}
