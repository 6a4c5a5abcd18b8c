#include "core/files/CPDropboxFolder.h"

#include <string>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPTabCrStream.h"

namespace {

// The folder written in the client's configuration, if it names one.
bool ReadConfiguredFolder(const CPFileSpec& home, CPFileSpec& out)
{
    CPFileSpec settings, hostDB;
    if (!CPGetSubfolder(home, PString(".dropbox"), settings) || !CPMakeFileSpec(settings, PString("host.db"), hostDB))
        return false;
    CPFileStream file(hostDB);
    file.Open(kCPReadPermission);
    CPTabCrStream text(file, true);
    Str255 field;
    bool endOfLine = false;
    if (text.ReadField(field, endOfLine) || !endOfLine)
        return false;
    text.ReadField(field, endOfLine);
    if (field[0] == 0)
        return false;
    std::string_view encoded(reinterpret_cast<const char*>(field + 1), field[0]);
    std::vector<char> decoded(CPBase64DecodedSize(encoded));
    UInt32 n = CPBase64Decode(encoded, decoded.data());
    if (n == 0)
        return false;
    PString path;
    StringToPString(std::string_view(decoded.data(), n), path);
    return CPPathToFileSpec(path, out);
}

} // namespace

bool CPGetDropboxFolder(CPFileSpec& out)
{
    CPFileSpec home;
    if (!CPGetHomeFolder(home))
        return false;
    try {
        CPFileSpec configured;
        if (ReadConfiguredFolder(home, configured)) {
            out = configured;
            return true;
        }
    } catch (...) {
        // An unreadable configuration falls back like a missing one.
    }
    try {
        CPFileSpec folder;
        if (CPGetSubfolder(home, PString("Dropbox"), folder)) {
            out = folder;
            return true;
        }
        return CPGetSubfolder(home, PString("DropBox"), out);
    } catch (const CPException&) {
        return false;   // a home path too long for its sub-folders
    }
}
