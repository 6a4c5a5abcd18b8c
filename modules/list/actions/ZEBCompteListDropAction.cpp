#include "modules/list/actions/ZEBCompteListDropAction.h"

ZEBCompteListDropAction::ZEBCompteListDropAction(ZEBCompteList& list, CPStream& stream)
    : ZEBCompteListImportAction(406, 11, 406, 10, list), mStream(&stream)
{
}

ZEBCompteListDropAction::~ZEBCompteListDropAction() = default;

bool ZEBCompteListDropAction::Do() { return ImportTabText(*mStream, false); }
