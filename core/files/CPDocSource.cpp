#include "core/files/CPDocSource.h"

#include "core/CPDownloadURL.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"

CPDocSource::CPDocSource() : mContent(false, true) {}

CPDocSource::~CPDocSource()
{
    // A pack item's content is the pack's; only an owned download goes with the stream.
    try {
        mFile.Close();
    } catch (...) {
    }
}

void CPDocSource::Reset()
{
    mContent.SetHandle(nullptr, true);
    try {
        mFile.Close();
    } catch (...) {
    }
    mKind = kCPDocSourceNone;
    mPack = nullptr;
    mItem = 0;
}

void CPDocSource::Close()
{
    if (mKind == kCPDocSourcePackItem && mPack)
        mPack->ReleaseItemContent(mItem, mContent.GetHandle());
    mContent.SetHandle(nullptr, true);
    mFile.Close();
    mKind = kCPDocSourceNone;
    mPack = nullptr;
    mItem = 0;
}

void CPDocSource::OpenFile(const CPFileSpec& spec)
{
    Close();
    mName = PString();
    try {
        mFile.SetFileSpec(spec);
        mKind = kCPDocSourceFile;
        mFile.Open(kCPReadPermission);
    } catch (...) {
        Reset();
        throw;
    }
}

void CPDocSource::OpenFileInFolder(const CPFileSpec& folder, ConstStr255Param name)
{
    Close();
    CPFileSpec spec;
    CPMakeFileSpec(folder, name, spec);
    OpenFile(spec);
}

void CPDocSource::OpenPackItem(CPFilesPack* pack, SInt16 item)
{
    Close();
    mName = PString();
    mKind = kCPDocSourcePackItem;
    mPack = pack;
    mItem = item;
    try {
        mContent.SetHandle(pack ? pack->GetItemContent(item) : nullptr, false);
    } catch (...) {
        Reset();
        throw;
    }
}

void CPDocSource::OpenPackItemByName(CPFilesPack* pack, SInt16 parent, ConstStr255Param name)
{
    Close();
    mName = PString(name);
    mKind = kCPDocSourcePackItem;
    mPack = pack;
    try {
        SInt16 found = 0;
        Handle content = pack ? pack->FindItemContent(parent, name, found) : nullptr;
        mItem = found;
        mContent.SetHandle(content, false);
    } catch (...) {
        Reset();
        throw;
    }
}

void CPDocSource::OpenURL(ConstStr255Param address)
{
    Close();
    mName = PString(address);
    mKind = kCPDocSourceDownload;
    Handle data = nullptr;
    CPDownloadURL(mName, &data, CPDownloadPurpose::Script);
    mContent.SetHandle(data, true);
}

void CPDocSource::OpenURLWithName(ConstStr255Param base, ConstStr255Param name)
{
    OpenURL(PString(base, name));
}

void CPDocSource::Open(const CPDocLocation& location, ConstStr255Param name)
{
    switch (location.GetKind()) {
    case kCPDocLocationFolder:
        OpenFileInFolder(location.GetFolder(), name);
        mName = PString(location.GetBase(), name);
        break;
    case kCPDocLocationWeb:
        OpenURLWithName(location.GetBase(), name);
        break;
    case kCPDocLocationPack:
        OpenPackItemByName(location.GetPack(), location.GetItem(), name);
        mName = PString(location.GetBase(), name);
        break;
    default:
        Close();
        mName = PString(location.GetBase(), name);
        break;
    }
}

CPStream* CPDocSource::GetStream()
{
    switch (mKind) {
    case kCPDocSourceFile:
        return &mFile;
    case kCPDocSourceDownload:
    case kCPDocSourcePackItem:
        return &mContent;
    default:
        return nullptr;
    }
}
