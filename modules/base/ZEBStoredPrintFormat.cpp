#include "modules/base/ZEBStoredPrintFormat.h"

#include "core/CPHandle.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "ui/printing/CPPrintFormat.h"

void ZEBStoredPrintFormat::Load(CPPrintFormat& format, ZEBPageSetupSet* setups, SInt16 id)
{
    mLoaded = format.GetFlattened();
    if (!setups || id == 0)
        return;
    Handle block = nullptr;
    try {
        block = setups->LoadPrintFormat(id);
    } catch (...) {
        block = nullptr;
    }
    if (!block)
        return;
    const UInt32 size = CPGetHandleSize(block);
    mBlock.assign(*block, *block + size);
    CPDisposeHandle(&block);
    format.SetFlattened(mBlock);
    mLoaded = format.GetFlattened();
}

void ZEBStoredPrintFormat::Save(const CPPrintFormat& format, ZEBPageSetupSet* setups, SInt16 id)
{
    if (!setups || id == 0)
        return;
    std::vector<char> block = format.GetFlattened();
    if (block.empty() || block == mLoaded)
        block = mBlock;
    if (block.empty())
        return;
    Handle h = CPNewHandleFromBytes(block.data(), UInt32(block.size()));
    try {
        setups->SavePrintFormat(id, h);
    } catch (...) {
        CPDisposeHandle(&h);
        throw;
    }
    CPDisposeHandle(&h);
    mBlock = block;
    mLoaded = format.GetFlattened();
}
