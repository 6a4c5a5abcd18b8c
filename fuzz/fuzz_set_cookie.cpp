// A Set-Cookie value stored into a jar, then the request headers read back.
#include <string>

#include "core/CPHandle.h"
#include "fuzz/FuzzSupport.h"
#include "web/CPHtmlWebSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    CPHtmlCookieJar jar;
    CPHtmlWebSession session;
    session.SetCookieJar(&jar);
    // Lines are separate Set-Cookie values.
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            session.StoreCookies(data + start, UInt32(i - start), (start / 7) % 2 ? "bank.example" : "");
            start = i + 1;
        }
    }
    Handle header = session.GetCookieHeader(true);
    CPDisposeHandle(&header);
    (void)session.CookieHeaderFor("https://bank.example/a/b");
    (void)session.CookieHeaderFor("http://www.bank.example/");
    return 0;
}
