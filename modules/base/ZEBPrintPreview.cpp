#include "modules/base/ZEBPrintPreview.h"

#include "account/ZEBContainer.h"
#include "modules/base/ZEBModule.h"
#include "modules/base/ZEBWindow.h"

namespace {
constexpr SInt16 kTitleList = 360;
constexpr SInt16 kPreviewTitle = 72;
constexpr CPCommand kModuleCommand = 100;
} // namespace

ZEBPrintPreview::ZEBPrintPreview(void* data, CPLifeControler* document, CPPrintable& printable,
                                 const CPPrintFormat& format, ConstStr255Param title, ZEBWindowPosSet* positions)
    : CPPrintPreview(data, printable, format, title), CPLifeDependant(document), mPositions(positions)
{
}

ZEBPrintPreview::~ZEBPrintPreview() = default;

ZEBPrintPreview* ZEBPrintPreview::OpenInOwnWindow(void* data, CPLifeControler* document, CPPrintable& printable,
                                                  const CPPrintFormat& format, ConstStr255Param title,
                                                  ZEBWindowPosSet* positions)
{
    auto* preview = new ZEBPrintPreview(data, document, printable, format, title, positions);
    try {
        preview->Open(nullptr, nullptr, false);
    } catch (...) {
        delete preview;
        throw;
    }
    return preview;
}

void ZEBPrintPreview::Open(CPWindow* window, CPPane* container, bool flag)
{
    mContainer = container;
    ZEBWindow* own = nullptr;
    if (window) {
        SetWindow(window);
    } else {
        own = new ZEBWindow(mPositions, kZEBModuleWindowID, this, kCPDocumentWindow, nullptr,
                            kZEBModuleWindowAttributes, nullptr);
        own->SetMinSize(kZEBModuleWindowMinWidth, kZEBModuleWindowMinHeight);
        SetWindow(own);
        SetOwnsWindow(true);
        window = own;
    }
    PString title(kTitleList, kPreviewTitle);
    CPReplacePlaceholders(title, GetTitle());
    window->SetTitle(title);
    if (own)
        own->RestorePosition();
    CPPrintPreview::Open(window, container, flag);
}

bool ZEBPrintPreview::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    switch (command) {
    case 2:      // "Nouveau compte…"
    case 3:      // "Ouvrir un compte…"
    case 1024:   // "Nouveau groupe de comptes…"
    case 1025:   // "Ouvrir un groupe de comptes…"
    case 1030:   // "Création rapide des comptes…"
        enabled = false;
        marked = false;
        return true;
    case kModuleCommand:
        marked = false;
        enabled = false;
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            enabled = container->GetModuleCommandState(kZEBModuleWindowID, command);
        return true;
    default: return CPPrintPreview::GetCommandState(command, enabled, marked);
    }
}

bool ZEBPrintPreview::RunCommand(CPCommand command)
{
    if (command == kModuleCommand) {
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RunModuleCommand(kZEBModuleWindowID, command);
        return true;
    }
    return CPPrintPreview::RunCommand(command);
}
