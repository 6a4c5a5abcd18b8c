// Template documents: any bytes filled as a binary document (8-bit Mac Roman and
// Windows), as Word XML, as a Pages index (plain and compressed) and, when they make a
// zip, as an OpenDocument file. A binary document's length never changes.
#include <filesystem>

#include "core/files/CPFileSpec.h"
#include "exchange/CPDocTemplate.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Source(const std::string& name, SInt16, CPDocValue& value)
{
    if (name.empty() || name[0] == 'X')
        return false;
    value.bytes = name.size() % 2 ? "Dupont & Fils <\xC2\xAB\xC2\xBB>" : std::string("\xC7\xC8\xAB\xBB\x00\xDB", 6);
    value.utf8 = name.size() % 2 != 0;
    return true;
}

void FillFile(const std::string& folder, const std::string& name, const std::string& bytes, bool sameLength)
{
    const std::string path = folder + "/" + name;
    FuzzWriteFile(path, bytes);
    CPFileSpec templ = CPFileSpecFromString(path);
    CPFileSpec output = CPFileSpecFromString(folder + "/sortie-" + name);
    if (CPDocFillTemplateFrom(templ, output, Source) && sameLength &&
        FuzzReadFile(StringWithFileSpec(output)).size() != bytes.size())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = FuzzFreshFolder("doc_template");
    FillFile(folder, "modele.doc", bytes, true);
    FillFile(folder, "modele.txt", bytes, true);
    FillFile(folder, "modele.odt", bytes, false);
    FillFile(folder, "modele.xml",
             "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>" + bytes, false);
    std::filesystem::create_directories(folder + "/Lettre.pages");
    FuzzWriteFile(folder + "/Lettre.pages/index.xml", bytes);
    CPFileSpec output = CPFileSpecFromString(folder + "/Sortie");
    CPDocFillTemplateFrom(CPFileSpecFromString(folder + "/Lettre.pages"), output, Source);
    std::string inPlace = bytes;
    CPDocFillBytesInPlace(inPlace, true, Source, 0xAB, 0xBB);
    if (inPlace.size() != bytes.size())
        __builtin_trap();
    return 0;
}
