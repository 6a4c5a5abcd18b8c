#include "modules/base/ZEBListWithHeaderCopyAction.h"

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "ui/lists/CPListWithHeaderView.h"

namespace {

constexpr SInt16 kPrompts = 353;
constexpr SInt16 kExportPrompt = 25;   // "Exporter les opérations dans :"

} // namespace

std::string ZEBListWithHeaderSelectedText(CPListWithHeaderView& list)
{
    CPHandleStream bytes;
    CPTabCrStream writer(bytes, true);
    list.WriteSelectedLinesText(writer);
    std::string text;
    if (Handle h = bytes.GetHandle()) {
        CPHandleLock lock(h);
        text.assign(lock.Ptr(), GetHandleSize(h));
    }
    return text;
}

ZEBListWithHeaderCopyAction::~ZEBListWithHeaderCopyAction() = default;

bool ZEBListWithHeaderCopyAction::Do()
{
    if (!mList)
        return false;
    CPGetServices().PasteboardPut(kCPPasteboardTextType, CPMacRomanToUTF8(ZEBListWithHeaderSelectedText(*mList)));
    return true;
}

ZEBListWithHeaderExportAction::~ZEBListWithHeaderExportAction() = default;

bool ZEBListWithHeaderExportAction::Do()
{
    if (!mList)
        return false;
    Str255 name;
    CPGetFileName(mFile, name, true);
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString(kPrompts, kExportPrompt), name, nullptr, 'TEXT', file, replacing))
        return false;
    const bool hadSelection = mList->HasSelection();
    if (!hadSelection)
        mList->SelectAllLines(true);
    std::string text;
    try {
        text = ZEBListWithHeaderSelectedText(*mList);
    } catch (...) {
        if (!hadSelection)
            mList->SelectAllLines(false);
        throw;
    }
    if (!hadSelection)
        mList->SelectAllLines(false);
    // In UTF-8 with CR LF line ends, as other programs read text; written whole beside
    // the file, then in its place: a failed write loses nothing.
    std::string lines;
    for (char c : text)
        lines += c == '\r' ? std::string("\r\n") : std::string(1, c);
    CPWriteWholeFile(file, CPMacRomanToUTF8(lines));
    return true;
}
