#include "modules/list/actions/ZEBCompteListDropAction.h"

#include "modules/list/actions/ZEBCompteListActionSupport.h"

ZEBCompteListDropAction::ZEBCompteListDropAction(ZEBCompteList& list, CPStream& stream)
    : ZEBCompteListImportAction(406, 11, 406, 10, list), mStream(&stream)
{
}

ZEBCompteListDropAction::~ZEBCompteListDropAction() = default;

bool ZEBCompteListDropAction::Do()
{
    return ZEBDoWhole(*this, [this] { return ImportTabText(*mStream, false); });
}
