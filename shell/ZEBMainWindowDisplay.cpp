#include "shell/ZEBMainWindowDisplay.h"

#include "group/ZEBUserAccounts.h"
#include "shell/ZEBMainWindowPages.h"
#include "ui/menus/CPMenuBar.h"

PString ZEBDisplayName(ConstStr255Param fileName)
{
    return ZEBDocumentDisplayName(fileName);
}

ZEBMainWindowDisplay::ZEBMainWindowDisplay(ZEBMainWindow& window, SInt32 documentId, SInt32 pageId,
                                           CPContainerView& holder)
    : mWindow(window), mHolder(holder), mDocumentId(documentId), mPageId(pageId)
{
}

ZEBMainWindowDisplay::~ZEBMainWindowDisplay() = default;

void ZEBMainWindowDisplay::InstallMenus()
{
    if (CPMenuBar* bar = CPMenuBar::Get()) {
        bar->FillMenuAt(1, 129);
        bar->FillMenuAt(2, 130);
    }
}

void ZEBMainWindowDisplay::RemovePageMenu(SInt32& menuRef)
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (bar && menuRef != 0)
        bar->RemoveMenu(menuRef);
    menuRef = 0;
    if (bar)
        bar->FillMenuAt(2, 130);
}

bool ZEBMainWindowDisplay::GetCommandState(CPCommand, bool& enabled, bool& marked)
{
    enabled = false;
    marked = false;
    return false;
}

bool ZEBMainWindowDisplay::RunCommand(CPCommand)
{
    return false;
}

std::map<std::pair<OSType, SInt32>, ZEBPageFactory::Maker>& ZEBPageFactory::Makers()
{
    static std::map<std::pair<OSType, SInt32>, Maker> makers;
    return makers;
}

void ZEBPageFactory::Register(OSType kind, SInt32 pageId, Maker maker)
{
    Makers()[{kind, pageId}] = std::move(maker);
}

void ZEBPageFactory::Unregister(OSType kind, SInt32 pageId)
{
    Makers().erase({kind, pageId});
}

bool ZEBPageFactory::Has(OSType kind, SInt32 pageId)
{
    auto it = Makers().find({kind, pageId});
    return it != Makers().end() && it->second;
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBPageFactory::Make(OSType kind, const ZEBPageRequest& request)
{
    auto& makers = Makers();
    for (SInt32 page : {request.pageId, SInt32(0)}) {
        auto it = makers.find({kind, page});
        if (it != makers.end() && it->second)
            if (std::unique_ptr<ZEBMainWindowDisplay> display = it->second(request))
                return display;
    }
    if (kind == kZEBHomeKind)
        return std::make_unique<ZEBMainWindowHomeDisplay>(request);
    return std::make_unique<ZEBMainWindowDocumentDisplay>(request);
}
