// The property list readers (XML and binary): what they read is written as XML and read
// back to the same text, and written as binary and read back to the same tree.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/formats/CPPlistObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    std::string error;
    CPPlistRef root = CPPlistFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!root)
        return 0;
    const std::string written = CPPlistToXML(*root);
    CPPlistRef again = CPPlistFromXML(written, &error);
    if (!again || CPPlistToXML(*again) != written) {
        std::fprintf(stderr, "property list does not read back (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    CPPlistRef binary = CPPlistFromBinary(CPPlistToBinary(*again), &error);
    if (!binary || CPPlistToXML(*binary) != written) {
        std::fprintf(stderr, "binary property list does not read back (%s):\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
