#include "shell/ZEBMainWindowPages.h"

#include <filesystem>
#include <vector>

#include "account/ZEBCompte.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserPreferences.h"
#include "shell/ZEBCocoaApplication.h"
#include "shell/ZEBGlobalPreferences.h"
#include "shell/ZEBMainWindow.h"
#include "ui/controls/CPButton.h"
#include "ui/views/CPMessageView.h"
#include "ui/controls/CPStaticText.h"
#include "ui/views/CPView.h"
#include "ui/CPWindow.h"

namespace {
PString ShellText(SInt16 index) { return PString(kZEBShellStrings, index); }

// The file's name without its extension.
PString DocumentName(const CPFileSpec& file)
{
    PString name;
    CPSetPString(name.Data(), CPFileSpecLastComponent(file));
    return ZEBDisplayName(name);
}

// The names of the recent documents; two of the same name also show their folder
// ("Famille (Documents)"), its whole path when the folders are named alike too.
std::vector<PString> RecentNames(const std::vector<CPFileSpec>& files)
{
    std::vector<PString> names;
    for (const CPFileSpec& file : files)
        names.push_back(DocumentName(file));
    auto folder = [&](size_t i, bool whole) {
        const std::filesystem::path parent = std::filesystem::path(StringWithFileSpec(files[i])).parent_path();
        return whole ? parent.string() : parent.filename().string();
    };
    std::vector<PString> shown = names;
    for (size_t i = 0; i < files.size(); ++i) {
        bool twin = false, sameFolderName = false;
        for (size_t j = 0; j < files.size(); ++j)
            if (j != i && names[j] == names[i]) {
                twin = true;
                sameFolderName = sameFolderName || folder(j, false) == folder(i, false);
            }
        if (!twin)
            continue;
        shown[i] += PString::FromUTF8(" (");
        shown[i] += PString::FromUTF8(folder(i, sameFolderName).c_str());
        shown[i] += PString::FromUTF8(")");
    }
    return shown;
}

constexpr UInt32 kKeepLeftTop = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;
constexpr SInt32 kMargin = 24;
constexpr SInt32 kButtonWidth = 360;
constexpr SInt32 kButtonHeight = 28;
constexpr SInt32 kLine = 34;
} // namespace

ZEBMainWindowHomeDisplay::ZEBMainWindowHomeDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder)
{
    CPWindow* window = request.window.GetWindow();
    CPContainerView* holder = &request.holder;
    PString product("ZEB Money");
    // The grey strip, the product's name on it in dark grey (a message view's white
    // would not read on its light grey).
    mBanner = std::make_unique<CPMessageView>(window, holder, 1, 0, 0, -1, 64,
                                              kCPFlexibleWidth | kCPFlexibleBottomMargin, 24, 64, nullptr);
    mTitle = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, holder, 7, kMargin, 14, kButtonWidth, 36,
                                            kKeepLeftTop, &product);
    mTitle->SetFontSize(24, true);
    mTitle->SetTextColor(0x4444, 0x4444, 0x4444);
    SInt32 top = 64 + kMargin;
    PString heading = ShellText(3);
    mHeading = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, holder, 2, kMargin, top, kButtonWidth, 20,
                                              kKeepLeftTop, &heading);
    top += 28;

    ZEBCocoaApplication* application = request.window.GetApplication();
    ZEBGlobalPreferences* preferences = application ? application->GetPreferences() : nullptr;
    // Recent groups send 8310 + index to the window; none is opened without a click.
    const size_t count = preferences ? preferences->CountRecentDocuments() : 0;
    std::vector<CPFileSpec> files;
    for (size_t i = 0; i < count && kZEBFirstRecentCommand + SInt32(i) <= kZEBLastRecentCommand; ++i) {
        CPFileSpec file{};
        preferences->GetRecentDocument(i, file);
        files.push_back(file);
    }
    const std::vector<PString> names = RecentNames(files);
    for (size_t i = 0; i < files.size(); ++i) {
        const CPFileSpec& file = files[i];
        PString name = names[i];
        auto button = std::make_unique<CPButton>(&request.window, nullptr, kZEBFirstRecentCommand + SInt32(i), window,
                                                 holder, 10 + SInt32(i), kMargin, top, kButtonWidth, kButtonHeight,
                                                 kKeepLeftTop, 0, &name);
        button->SetToolTip(PString(file));
        mRecent.push_back(std::move(button));
        top += kLine;
    }
    CPFileSpec last{};
    if (count == 0 && preferences && preferences->GetLastGroup(last)) {
        PString text = ShellText(13);
        PString name = DocumentName(last);
        CPReplacePlaceholders(text, name);
        mLastGroup = std::make_unique<CPButton>(&request.window, nullptr, kZEBLastGroupCommand, window, holder, 3,
                                                kMargin, top, kButtonWidth, kButtonHeight, kKeepLeftTop, 0, &text);
        top += kLine;
    } else if (count == 0) {
        PString none = ShellText(4);
        mNone = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, holder, 4, kMargin, top, kButtonWidth,
                                               20, kKeepLeftTop, &none);
        top += kLine;
    }
    top += kMargin / 2;
    PString newGroup = ShellText(6);
    PString openGroup = ShellText(5);
    mNewGroup = std::make_unique<CPButton>(application, nullptr, kZEBNewGroupCommand, window, holder, 5, kMargin, top,
                                           kButtonWidth / 2 - 4, kButtonHeight, kKeepLeftTop, 0, &newGroup);
    mOpenGroup = std::make_unique<CPButton>(application, nullptr, kZEBOpenGroupCommand, window, holder, 6,
                                            kMargin + kButtonWidth / 2 + 4, top, kButtonWidth / 2 - 4, kButtonHeight,
                                            kKeepLeftTop, 0, &openGroup);
}

ZEBMainWindowHomeDisplay::~ZEBMainWindowHomeDisplay() = default;

PString ZEBMainWindowDocumentDisplay::NameOf(OSType kind, void* document)
{
    Str255 name = {};
    if (kind == kZEBAccountKind && document)
        static_cast<ZEBCompte*>(document)->GetName(name);
    else if (kind == kZEBGroupKind && document)
        static_cast<ZEBUserPreferences*>(document)->GetFileName(name);
    return ZEBDisplayName(name);
}

ZEBMainWindowDocumentDisplay::ZEBMainWindowDocumentDisplay(const ZEBPageRequest& request)
    : ZEBMainWindowDisplay(request.window, request.documentId, request.pageId, request.holder),
      mDocument(request.document),
      mName(NameOf(request.documentId == kZEBGroupDocument ? kZEBGroupKind : kZEBAccountKind, request.document))
{
    mView = std::make_unique<CPMessageView>(request.window.GetWindow(), &request.holder, 1, 0, 0, -1, -1,
                                            kCPFlexibleWidth | kCPFlexibleHeight, 28, 400, mName);
}

ZEBMainWindowDocumentDisplay::~ZEBMainWindowDocumentDisplay() = default;
