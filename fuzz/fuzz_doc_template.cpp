// Template documents: any bytes filled as a binary document (8-bit Mac Roman and
// Windows) or a UTF-8 text, as RTF, as Word XML, as a Pages index (plain and compressed)
// and, when they make a zip, as an OpenDocument file. A binary document's length never
// changes; a UTF-8 text stays UTF-8.
#include <filesystem>

#include "core/files/CPFileSpec.h"
#include "core/text/CPMacRoman.h"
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

// Well-formed UTF-8 throughout.
bool IsUTF8(const std::string& text)
{
    const auto* p = reinterpret_cast<const UInt8*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const int n = CPUTF8SequenceLength(p + i, text.size() - i, nullptr);
        if (n == 0)
            return false;
        i += size_t(n);
    }
    return true;
}

void FillFile(const std::string& folder, const std::string& name, const std::string& bytes, bool sameLength,
              bool utf8 = false)
{
    const std::string path = folder + "/" + name;
    FuzzWriteFile(path, bytes);
    CPFileSpec templ = CPFileSpecFromString(path);
    CPFileSpec output = CPFileSpecFromString(folder + "/sortie-" + name);
    if (!CPDocFillTemplateFrom(templ, output, Source))
        return;
    const std::string filled = FuzzReadFile(StringWithFileSpec(output));
    if ((sameLength && filled.size() != bytes.size()) || (utf8 && !IsUTF8(filled)))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = FuzzFreshFolder("doc_template");
    // RTF (known by its first bytes, whatever its name) and UTF-8 text take their values
    // whole; the other binary documents are filled in place.
    const bool rtf = bytes.compare(0, 5, "{\\rtf") == 0;
    const bool utf8 = !rtf && CPDocIsUTF8Text(bytes);
    FillFile(folder, "modele.doc", bytes, !rtf);
    FillFile(folder, "modele.txt", bytes, !rtf && !utf8, utf8);
    FillFile(folder, "modele.odt", bytes, false);
    FillFile(folder, "modele.rtf", "{\\rtf1\\ansi " + bytes, false);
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
