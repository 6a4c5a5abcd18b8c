// Zip archives: an entry read, the whole archive extracted into a folder.
#include <filesystem>
#include <string>

#include "core/files/CPFileOperations.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("zip");
    const std::string path = folder + "/a.zip";
    FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const CPFileSpec zip = CPFileSpecFromString(path);
    std::string bytes;
    CPReadZipEntry(zip, "a.txt", bytes);
    CPReadZipEntry(zip, "dossier/b.txt", bytes);
    const std::string out = folder + "/out";
    std::filesystem::create_directories(out);
    CPFileSpec made;
    CPExtractZipInto(zip, CPFileSpecFromString(out), made);
    const std::string into = folder + "/into";
    std::filesystem::create_directories(into);
    CPUnzipFile(zip, CPFileSpecFromString(into));
    return 0;
}
