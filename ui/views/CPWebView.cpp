#include "ui/views/CPWebView.h"

#include <algorithm>
#include <string>

#include "core/text/CPMacRoman.h"
#include "core/text/PString.h"
#include "ui/CPGeometry.h"
#include "ui/CPGraphicEnv.h"
#include "ui/CPPlatform.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt16 kSubWindowKind = 1;
constexpr UInt32 kSubWindowAttributes = 14;

std::string Utf8(ConstStr255Param text) { return text ? StringWithPString(text) : std::string(); }

PString FromUtf8(const std::string& text) { return PString::FromUTF8(text); }

// The text ends with the suffix, ignoring case and accents.
bool EndsWith(ConstStr255Param text, const char* suffix)
{
    const PString end(suffix);
    if (text[0] < end.GetLength())
        return false;
    const PString tail(text, SInt16(text[0] - end.GetLength() + 1), end.GetLength());
    return CPEqualStringsOptions(tail, end, false, false);
}

bool BeginsWith(ConstStr255Param text, const char* prefix)
{
    const PString start(prefix);
    if (text[0] < start.GetLength())
        return false;
    return CPEqualStringsOptions(PString(text, 1, start.GetLength()), start, false, false);
}

PString Joined(const char* head, ConstStr255Param tail)
{
    PString text = PString::FromUTF8(head);
    text += PString(tail);
    return text;
}

} // namespace

CPWebView::CPWebView(void* ownerData, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,
                     SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, CPCommandHandler* handler)
    : mHandler(handler), mOwnerData(ownerData)
{
    AttachPeerAndInsert(CPGetPlatform().initWithCPWebView(*this, CPRectFromFrame(left, top, width, height)),
                        mWebPeer, window, container, id, left, top, width, height, autoresize);
}

CPWebView::~CPWebView()
{
    // The windows the pages opened go with their opener.
    const std::vector<CPSubWebViewWindowOwner*> opened = mOpened;
    mOpened.clear();
    for (CPSubWebViewWindowOwner* owner : opened) {
        owner->OpenerGone();
        delete owner;
    }
    mWebPeer = nullptr;
    ReleasePeer();
}

void CPWebView::WindowOwnerGone(CPSubWebViewWindowOwner* owner)
{
    mOpened.erase(std::remove(mOpened.begin(), mOpened.end(), owner), mOpened.end());
}

void CPWebView::SetUserAgent(ConstStr255Param agent)
{
    if (mWebPeer)
        mWebPeer->setUserAgent(Utf8(agent));
}

void CPWebView::GetUserAgent(PString& out) { out = mWebPeer ? FromUtf8(mWebPeer->userAgent()) : PString(); }

void CPWebView::LoadURL(ConstStr255Param address) { LoadURLText(Utf8(address)); }

void CPWebView::LoadURLText(const std::string& address)
{
    mIsFile = false;
    std::string text = address;
    if (text.empty())
        text = "http://";
    else if (text.find("://") == std::string::npos)
        text = "https://" + text;
    mAddressText = text;
    mAddress = FromUtf8(text);
    if (mWebPeer)
        mWebPeer->setURL(text);
}

void CPWebView::GetURL(PString& out) { out = mAddress; }

void CPWebView::LoadFile(ConstStr255Param path)
{
    mIsFile = true;
    mAddress = PString(path);
    mAddressText = Utf8(path);
    if (mWebPeer)
        mWebPeer->setFilePath(Utf8(path));
}

bool CPWebView::HandleCallbackURL(ConstStr255Param, ConstStr255Param path, ConstStr255Param query)
{
    // Without a command handler every link is a plain link.
    if (!mHandler || !EndsWith(path, "callback") || !BeginsWith(query, "cmd="))
        return true;
    // Commands run only from the program's own pages; a remote page's is refused.
    if (!mIsFile)
        return false;
    const PString number(query, 5, SInt16(std::max(0, int(query[0]) - 4)));
    mHandler->TryCommand(CPCommand(CPStringToInt(number)));
    return false;
}

bool CPWebView::IsImportFileName(ConstStr255Param, ConstStr255Param path, ConstStr255Param)
{
    for (const char* extension : {".txt", ".qif", ".ofx", ".csv"})
        if (EndsWith(path, extension))
            return true;
    return false;
}

bool CPWebView::IsImportMIMEType(ConstStr255Param, ConstStr255Param mimeType)
{
    for (const char* type : {"text/tab-separated-value", "text/plain", "text/csv", "text/xml", "application/x-csv"})
        if (CPEqualStringsOptions(mimeType, PString(type), false, false))
            return true;
    return false;
}

void CPWebView::RunPageSetup()
{
    if (mWebPeer)
        mWebPeer->runPageLayout();
}

void CPWebView::Print()
{
    if (mWebPeer)
        mWebPeer->print();
}

bool CPWebView::CanCopy() { return mWebPeer && mWebPeer->canCopy(); }

void CPWebView::Copy()
{
    if (mWebPeer)
        mWebPeer->copy();
}

bool CPWebView::CanGoBack() { return mWebPeer && mWebPeer->canGoBack(); }

void CPWebView::GoBack()
{
    if (mWebPeer)
        mWebPeer->goBack();
}

bool CPWebView::CanGoForward() { return mWebPeer && mWebPeer->canGoForward(); }

void CPWebView::GoForward()
{
    if (mWebPeer)
        mWebPeer->goForward();
}

void CPWebView::Reload()
{
    if (mWebPeer)
        mWebPeer->reload();
}

void CPWebView::StopLoading()
{
    if (mWebPeer)
        mWebPeer->stopLoading();
}

bool CPWebView::CanMakeTextLarger() { return mWebPeer && mWebPeer->canMakeTextLarger(); }

void CPWebView::MakeTextLarger()
{
    if (mWebPeer)
        mWebPeer->makeTextLarger();
}

bool CPWebView::CanMakeTextSmaller() { return mWebPeer && mWebPeer->canMakeTextSmaller(); }

void CPWebView::MakeTextSmaller()
{
    if (mWebPeer)
        mWebPeer->makeTextSmaller();
}

void CPWebView::InsertText(ConstStr255Param text)
{
    if (mWebPeer)
        mWebPeer->insertText(Utf8(text));
}

StringPtr CPWebView::CopySelectionText(StringPtr out)
{
    out[0] = 0;
    // A page's characters Mac Roman lacks (a narrow no-break space, a minus sign) take
    // their nearest form: the selection is never lost whole for one of them.
    if (mWebPeer) {
        const std::string text = CPUTF8ToNearestMacRoman(mWebPeer->copySelectionText());
        CPSetPString(out, std::string_view(text).substr(0, 254));
    }
    return out;
}

void CPWebView::LoadStarted(ConstStr255Param address)
{
    // The page loading now, whichever way it was reached: a link of a local page may
    // lead to a remote one, whose callbacks are not run.
    if (address && address[0] != 0) {
        mAddress = PString(address);
        mAddressText = !mEngineAddress.empty() && FromUtf8(mEngineAddress) == mAddress ? mEngineAddress : Utf8(address);
        mIsFile = BeginsWith(address, "file:");
    }
    mEngineAddress.clear();
    mLoading = true;
    SetStatusText(Joined("Chargement de ", address));
}

void CPWebView::LoadFinished()
{
    mLoading = false;
    SetStatusText(PString::FromUTF8("Chargement terminé"));
}

void CPWebView::TitleReceived(ConstStr255Param title)
{
    if (mTitleWindow)
        mTitleWindow->SetTitle(title);
    NotifyListeners(kCPWebViewMessage, 1, nullptr);
}

void CPWebView::LoadFailed(ConstStr255Param) { NotifyListeners(kCPWebViewMessage, 1, nullptr); }

void CPWebView::ResourceRequested(ConstStr255Param address)
{
    if (mLoading)
        SetStatusText(Joined("Attente de ", address));
}

void CPWebView::ResourceLoaded(ConstStr255Param address)
{
    if (mLoading)
        SetStatusText(Joined("Chargement de ", address));
}

void CPWebView::ResourceFailed(ConstStr255Param error)
{
    if (mLoading)
        SetStatusText(Joined("Erreur lors du chargement de ", error));
}

void CPWebView::ShowLinkStatus(ConstStr255Param text) { SetStatusText(text); }

CPWebView* CPWebView::OpenNewWindow(ConstStr255Param)
{
    auto* owner = new CPSubWebViewWindowOwner(this, mOwnerData);
    try {
        auto* view = new CPWebView(mOwnerData, owner->GetWindow(), nullptr, 1, 0, 0, -1, -1, 48, mHandler);
        owner->SetWebView(view);
    } catch (...) {
        delete owner;
        throw;
    }
    mOpened.push_back(owner);
    return owner->GetWebView();
}

bool CPWebView::GetDownloadDestination(CPWebDownload&, ConstStr255Param, CPFileSpec&, PString&, bool&) { return false; }

void CPWebView::SetStatusText(ConstStr255Param text)
{
    mStatus = PString(text);
    StatusChanged();
}

void CPWebView::GetStatusText(PString& out) { out = mStatus; }

void CPWebView::StatusChanged() { NotifyListeners(kCPWebViewMessage, 1, nullptr); }

bool CPWebView::CallScriptFunction(ConstStr255Param name, ConstStr255Param a1, ConstStr255Param a2,
                                   ConstStr255Param a3, ConstStr255Param a4, ConstStr255Param a5)
{
    if (!mWebPeer)
        return false;
    std::vector<std::string> arguments;
    for (ConstStr255Param a : {a1, a2, a3, a4, a5})
        if (a)
            arguments.push_back(Utf8(a));
    return mWebPeer->callScriptFunction(Utf8(name), arguments);
}

bool CPWebView::SetScriptWindowValue(ConstStr255Param key, ConstStr255Param value)
{
    return mWebPeer && mWebPeer->setScriptWindowValue(Utf8(key), Utf8(value));
}

bool CPWebView::GetScriptWindowValue(ConstStr255Param key, PString& out)
{
    std::string value;
    if (!mWebPeer || !mWebPeer->getScriptWindowValue(Utf8(key), value))
        return false;
    out = FromUtf8(value);
    return true;
}

// --- The status pane --------------------------------------------------------------------------

CPWebStatusView::CPWebStatusView(CPWebView* webView, CPWindow* window, CPPaneContainer* container, SInt32 id,
                                 SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, bool flag)
    : CPPlacardView(window, container, id, left, top, width, height, autoresize), mWebView(webView), mFlag(flag)
{
    if (mWebView)
        mWebView->AttachListener(this);
}

void CPWebStatusView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.ResetState();
    PString text;
    if (mWebView)
        mWebView->GetStatusText(text);
    env.SetFont(0, 10, kCPPlainFace, 1);
    env.RGBForeColor(RGBColor{0, 0, 0});
    env.DrawStringAt(SInt16(area.left + 6), SInt16(area.top + 14), text);
}

void CPWebStatusView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(mWebView) && kind == kCPWebViewMessage && code == 1)
        Invalidate();
}

// --- The windows of the pages ------------------------------------------------------------------

CPSubWebViewWindowOwner::CPSubWebViewWindowOwner(CPWebView* opener, void* ownerData)
    : CPWindowOwner(ownerData), mOpener(opener)
{
    auto* window = new CPWindow(this, kSubWindowKind, nullptr, kSubWindowAttributes, nullptr);
    SetWindow(window);
    SetOwnsWindow(true);
}

CPSubWebViewWindowOwner::~CPSubWebViewWindowOwner()
{
    if (mOpener)
        mOpener->WindowOwnerGone(this);
    delete mView;
    mView = nullptr;
}
