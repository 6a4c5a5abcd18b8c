#include "core/files/CPFilePanels.h"

#include "core/CPAlerts.h"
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

bool CPChooseSaveFile(ConstStr255Param message, ConstStr255Param defaultName, const CPFileSpec* startFolder,
                      OSType type, CPFileSpec& out, bool& replacing)
{
    CPFilePanelRequest request;
    request.prompt = PString(message ? message : PString().Data());
    if (type != 0)
        request.types.push_back(type);
    request.defaultName = PString(defaultName ? defaultName : PString().Data());
    if (startFolder && !CPIsEmptyFileSpec(*startFolder))
        request.startFolder = StringWithFileSpec(*startFolder);
    std::string path;
    bool replace = false;
    if (!CPGetServices().ChooseSaveFile(request, path, replace))
        return false;
    if (!TakeChosenPath(path, out))
        return false;
    replacing = replace;
    return true;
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
