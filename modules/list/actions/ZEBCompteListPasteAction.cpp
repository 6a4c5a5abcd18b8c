#include "modules/list/actions/ZEBCompteListPasteAction.h"

#include <vector>

#include "account/ZEBCompteSetsAdapter.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"

namespace {

// The pasteboard's text in a stream that owns it; false when there is none.
bool ReadScrap(CPHandleStream& stream)
{
    Handle h = nullptr;
    if (!CPGetScrap('TEXT', &h) || !h)
        return false;
    stream.SetHandle(h, true);
    return stream.GetLength() > 0;
}

} // namespace

ZEBCompteListPasteAction::ZEBCompteListPasteAction(ZEBCompteList& list)
    : ZEBCompteListImportAction(406, 5, 406, 4, list)
{
}

ZEBCompteListPasteAction::~ZEBCompteListPasteAction() = default;

bool ZEBCompteListPasteAction::Do()
{
    return ZEBDoWhole(*this, [this] { return Paste(); });
}

bool ZEBCompteListPasteAction::Paste()
{
    CPHandleStream scrap(false, true);
    if (!ReadScrap(scrap))
        return false;
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    if (CPOptionKeyDown()) {
        CPImportDialog dialog(scrap, descriptor);
        dialog.SetTitle(PString(375, 46));
        dialog.SetOKText(PString(375, 47));
        if (!dialog.Run())
            return false;
        return PasteWithColumns(dialog.GetLayout());
    }
    if (!CPConfirmFromList(353, 28))
        return false;
    CPImExStructure columns(&descriptor, false);
    return PasteWithColumns(columns);
}

bool ZEBCompteListPasteAction::PasteWithColumns(const CPImExStructure& columns)
{
    try {
        CPHandleStream scrap(false, true);
        if (!ReadScrap(scrap))
            return false;
        CPTabCrStream text(scrap);
        return ImportText(columns, text, columns.HasColumnNames());
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), e.GetMessage());
        else
            CPAlertFromList(258, 1);
    } catch (SInt16 code) {
        CPErrorAlertFromList(code, 258, 1);
    } catch (...) {
        CPAlertFromList(258, 1);
    }
    // A paste stopped by an error goes whole: what it added is taken back.
    return false;
}
