// One script run by the interpreter under the quiet services (every question cancelled),
// as a script from the web: it can only reach itself, stored as "s" in its folder.
#include <string>

#include "core/files/CPDocLocation.h"
#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "core/streams/CPHandleStream.h"
#include "fuzz/FuzzSupport.h"
#include "web/CPSimpleScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("script");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzWriteFile(folder + "/s", bytes);

    CPHandleStream trace;
    CPSimpleScriptRunner runner(nullptr, CPDocLocation(CPFileSpecFromString(folder)), CPScriptOrigin::Web);
    runner.SetTraceStream(&trace);
    CPHandleStream script;
    if (size)
        CPStreamWriteBytes(script, data, UInt32(size));
    try {
        runner.Run(script, 1);
    } catch (const CPException&) {
    } catch (SInt16) {
    }
    return 0;
}
