// The mail configuration of other mail programs (msmtp's), read for the default SMTP
// account: any bytes as the configuration file.
#include <cstdlib>

#include "core/CPMailSender.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    static const std::string config = [] {
        const std::string folder = FuzzFreshFolder("mail");
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        FuzzFreshFolder("mail/msmtp");
        return folder + "/msmtp/config";
    }();
    FuzzWriteFile(config, std::string_view(reinterpret_cast<const char*>(data), size));
    PString server, login, password;
    SInt32 port = 0;
    bool authentication = false;
    if (CPReadMailDeliveryAccount(server, port, authentication, login, password)) {
        if (server.IsEmpty() || !password.IsEmpty())
            __builtin_trap();
    }
    return 0;
}
