#include "records/prefs/ZEBModuleDisplayPrefs.h"

void ZEBModuleDisplayPrefs::Init(ZEBModuleDisplayPrefs& prefs)
{
    prefs.kind = 1;
    prefs.id = -1;
}

void ZEBModuleDisplayPrefs::ToFormat(ZEBModuleDisplayPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBModuleDisplayPrefs::FromFormat(ZEBModuleDisplayPrefs& prefs, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(prefs);
}

void ZEBSmallNoteInfos::Init(ZEBSmallNoteInfos& infos)
{
    infos.position = {0, 0, 200, 250};
    infos.color = 128;
}

void ZEBSmallNoteInfos::ToFormat(ZEBSmallNoteInfos& infos, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(infos);
}

void ZEBSmallNoteInfos::FromFormat(ZEBSmallNoteInfos& infos, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(infos);
}

void ZEBSmallNoteInfos::Swap(ZEBSmallNoteInfos& infos)
{
    infos.position.top = CPSwap(infos.position.top);
    infos.position.left = CPSwap(infos.position.left);
    infos.position.bottom = CPSwap(infos.position.bottom);
    infos.position.right = CPSwap(infos.position.right);
    infos.color = CPSwap(infos.color);
}
