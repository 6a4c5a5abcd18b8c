#include "core/files/CPFilePanels.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <unistd.h>

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/CPServices.h"

namespace {

CPFilePanelRequest OpenRequest(const char* button, const CPFileSpec* startFolder, const OSType* types,
                               SInt16 typeCount)
{
    CPFilePanelRequest request;
    request.prompt = PString::FromUTF8(button);
    if (startFolder && !CPIsEmptyFileSpec(*startFolder))
        request.startFolder = StringWithFileSpec(*startFolder);
    if (types && typeCount > 0)
        request.types.assign(types, types + typeCount);
    return request;
}

// The chosen path as a spec; a path that does not fit is refused aloud.
bool TakeChosenPath(const std::string& path, CPFileSpec& out)
{
    CPLog("File : " + path);
    CPFileSpec spec;
    if (!StringToFileSpec(path, spec)) {
        CPLog("File : refused, the path does not fit a CPFileSpec");
        CPAlert(CPBadPathMessage());
        return false;
    }
    out = spec;
    return true;
}

// The document a path names: the path itself, or the file a side file goes with.
std::string DocumentOf(const std::string& path)
{
    for (const char* suffix : {kCPAliasSideSuffix, kCPResourceSideSuffix}) {
        const size_t n = std::strlen(suffix);
        if (path.size() > n && path.compare(path.size() - n, n, suffix) == 0)
            return path.substr(0, path.size() - n);
    }
    return path;
}

bool RunOpenPanel(const char* button, const CPFileSpec* startFolder, const OSType* types, SInt16 typeCount,
                  CPFileSpec& out)
{
    std::string path;
    if (!CPGetServices().ChooseOpenFile(OpenRequest(button, startFolder, types, typeCount), path))
        return false;
    return TakeChosenPath(path, out);
}

} // namespace

bool CPChooseOpenFile(ConstStr255Param, const CPFileSpec* startFolder, const OSType* types, SInt16 typeCount,
                      UInt32, CPFileSpec& out)
{
    return RunOpenPanel("Ouvrir", startFolder, types, typeCount, out);
}

bool CPChooseFileToSelect(ConstStr255Param, const CPFileSpec* startFolder, const OSType* types, SInt16 typeCount,
                          UInt32, CPFileSpec& out)
{
    return RunOpenPanel("Choisir", startFolder, types, typeCount, out);
}

const char* CPFileTypeExtension(OSType type)
{
    switch (type) {
        case 'CPT3': return "zebcompte";
        case 'PDF ': return "pdf";
        case 'XMDF': return "xmd";
        default: return nullptr;
    }
}

namespace {

// The chosen path ending with the kind's extension (in any case).
std::string WithKindExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string suffix = "." + extension;
    if (name.size() > suffix.size() &&
        std::equal(suffix.begin(), suffix.end(), name.end() - long(suffix.size()), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
        return path;
    return path + suffix;
}

} // namespace

bool CPChooseSaveFile(ConstStr255Param message, ConstStr255Param defaultName, const CPFileSpec* startFolder,
                      OSType type, CPFileSpec& out, bool& replacing, const char* extension)
{
    CPFilePanelRequest request;
    request.prompt = PString(message ? message : PString().Data());
    if (type != 0)
        request.types.push_back(type);
    if (extension == nullptr)
        extension = CPFileTypeExtension(type);
    if (extension)
        request.extension = extension;
    request.defaultName = PString(defaultName ? defaultName : PString().Data());
    if (startFolder && !CPIsEmptyFileSpec(*startFolder))
        request.startFolder = StringWithFileSpec(*startFolder);
    // An open document's file is refused and the panel comes back for another name.
    for (;;) {
        std::string path;
        bool replace = false;
        if (!CPGetServices().ChooseSaveFile(request, path, replace))
            return false;
        const std::string chosen = WithKindExtension(path, request.extension);
        if (chosen != path) {
            path = chosen;
            replace = false;
            if (::access(path.c_str(), F_OK) == 0) {
                // The panel asked about the name without its extension, not about this file.
                const size_t slash = path.rfind('/');
                PString question = PString::FromUTF8("« " + path.substr(slash == std::string::npos ? 0 : slash + 1) +
                                                     " » existe déjà. Voulez-vous le remplacer ?");
                if (!CPAskYesNo(question))
                    return false;
                replace = true;
            }
        }
        if (!TakeChosenPath(path, out))
            return false;
        if (!CPIsOpenDocumentFile(out)) {
            replacing = replace;
            return true;
        }
        CPLog("File : refused, an open document's file");
        Str255 name = {};
        CPGetFileName(out, name, true);
        PString message = PString::FromUTF8("« ");
        message += PString(name);
        message += PString::FromUTF8(" » est le fichier d'un document ouvert : il ne peut pas être remplacé. "
                                     "Choisissez un autre nom.");
        CPAlert(message);
        // Back in the chosen folder, under the refused name.
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            request.startFolder = path.substr(0, slash == 0 ? 1 : slash);
            request.defaultName = PString::FromUTF8(path.substr(slash + 1));
        }
    }
}

bool CPIsOpenDocumentFile(const CPFileSpec& file)
{
    CPFileSpec document;
    if (!StringToFileSpec(DocumentOf(StringWithFileSpec(file)), document))
        return false;
    return CPFileExists(document) && CPFileStream(document).IsBusy();
}

bool CPChooseFolder(const CPFileSpec* startFolder, CPFileSpec& out)
{
    CPFilePanelRequest request = OpenRequest("Choisir", startFolder, nullptr, 0);
    request.chooseFolders = true;
    std::string path;
    if (!CPGetServices().ChooseOpenFile(request, path))
        return false;
    return TakeChosenPath(path, out);
}
