#include "web/CPWebAccess.h"

#include <string>

#include "core/CPDate.h"
#include "core/CPDownloadURL.h"
#include "core/CPHandle.h"
#include "web/CPHtmlWebData.h"
#include "web/CPOpenURL.h"
#include "web/CPWebBrowser.h"

namespace {

bool Is(const PString& word, std::string_view literal) { return word.Bytes() == literal; }

bool Same(ConstStr255Param a, const char* literal) { return CPEqualStrings(a, PString(literal), false); }

PString Make(std::string_view bytes)
{
    PString out;
    CPSetPString(out.Data(), bytes);
    return out;
}

PString Decimal(SInt64 value) { return Make(std::to_string(value)); }

UInt8 TargetKind(const PString& target)
{
    static const std::pair<const char*, UInt8> kinds[] = {
        {"PAGE", kCPHtmlPage},        {"FRAMESET", kCPHtmlFrameSet},  {"FRAME", kCPHtmlFrame},
        {"FORM", kCPHtmlForm},        {"TABLE", kCPHtmlTable},        {"TABLEHEADER", kCPHtmlHeader},
        {"TABLEROW", kCPHtmlRow},     {"TABLEDATA", kCPHtmlData},     {"LINK", kCPHtmlLink},
        {"IMAGE", kCPHtmlImage},      {"INPUT", kCPHtmlInput},        {"SELECT", kCPHtmlSelect},
        {"OPTION", kCPHtmlOption},
    };
    for (const auto& [name, kind] : kinds)
        if (Is(target, name))
            return kind;
    return 9;
}

// The first 32 characters of an input's name.
PString InputName(const PString& name) { return PString(name, 1, std::min<SInt16>(name.GetLength(), 32)); }

}  // namespace

CPWebAccess::CPWebAccess(void* owner, const CPDocLocation& location, CPScriptOrigin origin)
    : CPSimpleScriptRunner(owner, location, origin)
{
}

CPWebAccess::~CPWebAccess() = default;

void CPWebAccess::Trace(std::string_view text)
{
    if (CPStream* trace = GetTraceStream(); trace && !text.empty())
        CPStreamWriteBytes(*trace, text.data(), UInt32(text.size()));
}

// ---- Entries

std::shared_ptr<CPHtmlWebSession> CPWebAccess::FindSession(ConstStr255Param name) const
{
    for (auto it = mSessions.rbegin(); it != mSessions.rend(); ++it)
        if (CPEqualStrings(it->name, name, false))
            return it->session;
    return nullptr;
}

std::shared_ptr<CPHtmlWebPage> CPWebAccess::FindPage(ConstStr255Param name) const
{
    for (auto it = mPages.rbegin(); it != mPages.rend(); ++it)
        if (CPEqualStrings(it->name, name, false))
            return it->page;
    return nullptr;
}

void CPWebAccess::StoreSession(SInt64 run, ConstStr255Param name, std::shared_ptr<CPHtmlWebSession> session)
{
    for (auto it = mSessions.rbegin(); it != mSessions.rend(); ++it) {
        if (it->run == run && CPEqualStrings(it->name, name, false)) {
            it->session = std::move(session);
            return;
        }
    }
    mSessions.push_back({run, PString(name), std::move(session)});
}

void CPWebAccess::StorePage(SInt64 run, ConstStr255Param name, std::shared_ptr<CPHtmlWebPage> page)
{
    for (auto it = mPages.rbegin(); it != mPages.rend(); ++it) {
        if (CPEqualStrings(it->name, name, false)) {
            it->page = std::move(page);
            return;
        }
    }
    mPages.push_back({run, PString(name), std::move(page)});
}

void CPWebAccess::DeleteSessions(SInt64 run)
{
    std::erase_if(mSessions, [run](const WebAccessSession& e) { return run < 0 || e.run == run; });
}

void CPWebAccess::DeletePages(SInt64 run)
{
    std::erase_if(mPages, [run](const WebAccessPage& e) { return run < 0 || e.run == run; });
}

bool CPWebAccess::ForgetRun(SInt64 run)
{
    DeleteSessions(run);
    DeletePages(run);
    return CPSimpleScriptRunner::ForgetRun(run);
}

bool CPWebAccess::HandleCallback(const std::vector<CPSimpleScriptCallBackParam>&) { return false; }

void CPWebAccess::SetDateVariables()
{
    const CPDate today = CPGetCurrentDate();
    SetVariable(0, PString("_DATE"), CPDateToString(today), 0);
    SetVariable(0, PString("_JOUR"), Decimal(CPGetDay(today)), 0);
    SetVariable(0, PString("_MOIS"), Decimal(CPGetMonth(today)), 0);
    SetVariable(0, PString("_ANNEE"), Decimal(CPGetYear(today)), 0);
}

bool CPWebAccess::OpenURL(ConstStr255Param address)
{
    if (!CPIsHttpAddress(StringWithPString(address)))
        return CPOpenURL(address);   // refused there, with its log line
    if (mBrowser) {
        mBrowser->LoadURL(address);
        return true;
    }
    return CPOpenURL(address);
}

bool CPWebAccess::DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                                 bool& end)
{
    if (Is(word, "DOWNLOAD"))
        end = DoDownload(run, reader, parametersFollow);
    else if (Is(word, "SETMARKER"))
        end = DoSetMarker(run, reader, parametersFollow);
    else if (Is(word, "GETMARKER"))
        end = DoGetMarker(run, reader, parametersFollow);
    else if (Is(word, "NEWSESSION"))
        end = DoNewSession(run, reader, parametersFollow);
    else if (Is(word, "SETINPUT"))
        end = DoSetInput(run, reader, parametersFollow);
    else if (Is(word, "GETINPUT"))
        end = DoGetInput(run, reader, parametersFollow);
    else if (Is(word, "BROWSER"))
        end = DoBrowser(run, reader, parametersFollow);
    else
        return false;
    return true;
}

bool CPWebAccess::Fail(SInt64 run, CPSimpleScriptReader& reader, bool returnOnError, const PString& label, bool end)
{
    if (returnOnError)
        return ForgetRun(run);
    return JumpToLabel(run, reader, label, end);
}

// ---- Commands

bool CPWebAccess::DoDownload(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString method, url, sessionName, pageName, label;
    bool returnOnError = false;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString& raw, const PString& value) {
        if (Is(name, "METHOD"))
            method = value;
        else if (Is(name, "URL"))
            url = value;
        else if (Is(name, "SESSION"))
            sessionName = value;
        else if (Is(name, "PAGE"))
            pageName = value;
        else if (Is(name, "ONERROR")) {
            returnOnError = Is(raw, "RETURN");
            label = returnOnError ? PString() : value;
        }
    });
    std::shared_ptr<CPHtmlWebSession> session = sessionName.IsEmpty() ? nullptr : FindSession(sessionName);
    if (!session)
        session = std::make_shared<CPHtmlWebSession>();
    std::shared_ptr<CPHtmlWebPage> page = pageName.IsEmpty() ? nullptr : FindPage(pageName);
    if (!page)
        page = std::make_shared<CPHtmlWebPage>();
    session->SetCookieJar(&mJar);

    bool failed = false;
    try {
        if (method.IsEmpty() || Same(method, "GET")) {
            if (!url.IsEmpty())
                session->GetInto(url, *page);
            else
                session->GetPage(*page);
        } else if (Same(method, "POST")) {
            if (!url.IsEmpty())
                session->PostInto(url, *page);
            else
                session->PostPage(*page);
        }
    } catch (...) {
        failed = true;
    }
    if (GetTraceStream()) {
        PString text;
        session->GetAbsoluteURL(text);
        Trace("\rURL: ");
        Trace(text.Bytes());
        session->GetCookieLineText(text, true);
        Trace("\rHEADER: ");
        Trace(text.Bytes());
        session->GetQueryText(text, true);
        Trace("\rBODY: ");
        Trace(text.Bytes());
    }
    if (failed)
        return Fail(run, reader, returnOnError, label, end);

    if (CPStream* trace = GetTraceStream()) {
        Trace("\rPROPERTIES:\r");
        // As the page writes them, a cookie's text masked.
        std::vector<CPHtmlPageProp> fields;
        page->GetProperties(fields);
        for (const auto& field : fields) {
            Trace("\xA5");
            Trace(field.name.Bytes());
            Trace("\t");
            Trace(Same(field.name, "Cookie") ? std::string_view("***") : field.value.Bytes());
            Trace("\r");
        }
        Trace("\rCONTENT:\r");
        page->WriteText(*trace);
    }
    page->Parse();
    if (CPStream* trace = GetTraceStream()) {
        Trace("\rITEMS:\r");
        page->WriteItems(*trace);
    }
    if (!pageName.IsEmpty())
        StorePage(run, pageName, page);
    if (!sessionName.IsEmpty())
        StoreSession(run, sessionName, session);
    return end;
}

bool CPWebAccess::DoSetMarker(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString marker, pageName, action, target, level, variable, array, test, name, value, get, until, label;
    SInt64 index = 1;
    SInt32 arraySize = 255;
    bool returnOnError = false;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString& raw, const PString& v) {
        if (Is(key, "MARKER"))
            marker = v;
        else if (Is(key, "PAGE"))
            pageName = v;
        else if (Is(key, "ACTION"))
            action = v;
        else if (Is(key, "TARGET"))
            target = v;
        else if (Is(key, "INDEX"))
            index = CPStringToInt(v);
        else if (Is(key, "LEVEL"))
            level = v;
        else if (Is(key, "VAR"))
            variable = v;
        else if (Is(key, "ARRAY"))
            array = v;
        else if (Is(key, "ARRAYSIZE"))
            arraySize = CPStringToInt(v);
        else if (Is(key, "TEST"))
            test = v;
        else if (Is(key, "NAME"))
            name = v;
        else if (Is(key, "VALUE"))
            value = v;
        else if (Is(key, "GET"))
            get = v;
        else if (Is(key, "UNTIL"))
            until = v;
        else if (Is(key, "ONERROR")) {
            returnOnError = Is(raw, "RETURN");
            label = returnOnError ? PString() : v;
        }
    });
    std::shared_ptr<CPHtmlWebPage> page = pageName.IsEmpty() ? nullptr : FindPage(pageName);
    if (!page)
        return end;
    auto traceMarker = [&] {
        Trace("\rRESULT: Marker=");
        Trace(Decimal(page->GetCurrentIndex()).Bytes());
    };
    if (Is(action, "SET")) {
        SInt64 ignored = 0;
        PString saved;
        if (!marker.IsEmpty() && GetVariable(marker, ignored, saved, 0)) {
            page->SetCurrentIndex(CPStringToInt(saved));
            traceMarker();
        }
        return end;
    }
    if (!Is(action, "FINDNEXT"))
        return end;

    const UInt8 kind = TargetKind(target);
    const SInt16 scope = Is(level, "SAME") ? kCPHtmlSiblings
                         : Is(level, "SUB") ? kCPHtmlChildren
                         : Is(level, "ALLSUB") ? kCPHtmlDescendants
                                               : kCPHtmlFollowing;
    const SInt16 comparison = Is(test, "NOTEQUAL") ? kCPHtmlNotEqual
                              : Is(test, "BEGINSWITH") ? kCPHtmlBeginsWith
                              : Is(test, "CONTAINS") ? kCPHtmlContains
                                                     : kCPHtmlEqual;
    bool found = false;
    if (!name.IsEmpty())
        found = page->FindMatchingItem(kind, comparison, name, true, scope);
    else if (!value.IsEmpty())
        found = page->FindMatchingItem(kind, comparison, value, false, scope);
    else if (index >= 1)
        found = page->FindItem(kind, SInt16(std::min<SInt64>(index, 32767)), scope);
    if (!found)
        return Fail(run, reader, returnOnError, label, end);

    traceMarker();
    const SInt32 at = page->GetCurrentIndex();
    CPHtmlParserItem item;
    page->GetItem(at, item);
    if (!variable.IsEmpty()) {
        const bool source = Is(get, "SOURCE");
        const bool own = !Is(get, "TEXT") && !source &&
                         (item.kind == kCPHtmlLink || item.kind == kCPHtmlImage || item.kind == kCPHtmlInput ||
                          item.kind == kCPHtmlSelect || item.kind == kCPHtmlOption);
        if (own) {
            PString text;
            item.GetText(text, Is(get, "ONCLICK") ? 1 : 0);
            SetVariable(run, variable, text, 0);
        } else {
            CPHtmlWebData data(page.get(), at, 0);
            if (data.Parse()) {
                PString text;
                data.GetRunText(0, text, source);
                SetVariable(run, variable, text, 0);
            }
        }
    }
    if (!array.IsEmpty()) {
        CPHtmlWebData data(page.get(), at, CPStringToInt(until));
        Handle h = data.GetRunTextHandle(0, Is(get, "SOURCE"));
        CPStackHandle owner(h);
        SetVariableFromHandle(run, array, h, arraySize);
    }
    return end;
}

bool CPWebAccess::DoGetMarker(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString pageName, marker;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "PAGE"))
            pageName = v;
        else if (Is(key, "MARKER"))
            marker = v;
    });
    std::shared_ptr<CPHtmlWebPage> page = pageName.IsEmpty() ? nullptr : FindPage(pageName);
    if (page && !marker.IsEmpty())
        SetVariable(run, marker, Decimal(page->GetCurrentIndex()), 0);
    return end;
}

bool CPWebAccess::DoNewSession(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString name, pageName;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "NAME"))
            name = v;
        else if (Is(key, "PAGE"))
            pageName = v;
    });
    std::shared_ptr<CPHtmlWebPage> page = pageName.IsEmpty() ? nullptr : FindPage(pageName);
    std::shared_ptr<CPHtmlWebSession> session;
    const SInt32 at = page ? page->GetCurrentIndex() : 0;
    if (page && at >= 1 && at <= page->GetItemCount())
        session = std::make_shared<CPHtmlWebSession>(*page, at);
    else
        session = std::make_shared<CPHtmlWebSession>();
    if (!name.IsEmpty())
        StoreSession(run, name, session);
    return end;
}

bool CPWebAccess::DoSetInput(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString sessionName, name, value, from;
    SInt64 x = 0, y = 0;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "SESSION"))
            sessionName = v;
        else if (Is(key, "NAME"))
            name = InputName(v);
        else if (Same(key, "VALUE"))
            value = v;
        else if (Same(key, "FROM"))
            from = v;
        else if (Same(key, "X"))
            x = CPStringToInt(v);
        else if (Same(key, "Y"))
            y = CPStringToInt(v);
    });
    std::shared_ptr<CPHtmlWebSession> session = sessionName.IsEmpty() ? nullptr : FindSession(sessionName);
    if (!session)
        return end;
    std::shared_ptr<CPHtmlWebSession> other = from.IsEmpty() ? nullptr : FindSession(from);
    if (other) {
        const std::vector<CPHtmlInputItem> inputs = other->GetInputs();
        session->GetInputs().insert(session->GetInputs().end(), inputs.begin(), inputs.end());
    } else if (!name.IsEmpty()) {
        session->SetInputValue(name, value);
    } else if (x > 0 || y > 0) {
        session->SetImageClick(x, y);
    }
    return end;
}

bool CPWebAccess::DoGetInput(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString sessionName, name, variable;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "SESSION"))
            sessionName = v;
        else if (Is(key, "NAME"))
            name = InputName(v);
        else if (Same(key, "VAR"))
            variable = v;
    });
    if (name.IsEmpty() || sessionName.IsEmpty())
        return end;
    std::shared_ptr<CPHtmlWebSession> session = FindSession(sessionName);
    if (!session)
        return end;
    PString value;
    if (!session->GetInputValue(name, value))
        value = PString();
    if (!variable.IsEmpty())
        SetVariable(run, variable, value, 0);
    return end;
}

bool CPWebAccess::DoBrowser(SInt64, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString url;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& key, const PString&, const PString& v) {
        if (Is(key, "URL"))
            url = v;
    });
    if (!url.IsEmpty())
        OpenURL(url);
    return end;
}
