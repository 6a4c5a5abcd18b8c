// CPHtmlWebSession: the HTTP client of the web scripts. A session holds an address, the
// form fields it sends with every request, a cookie jar shared with the other sessions
// of one scripted web access, and the header fields of its last request; it fetches
// synchronously.
//
// Cookies come from every response (redirects included) and go back only where they
// belong: to a host that domain-matches them (one without Domain only to the host that
// set it), under their path, before they expire, and over https only when Secure. Form
// fields are form-encoded; a value held between double quotes passes as it stands.
#pragma once

#include <string>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/CPTypes.h"
#include "core/text/PString.h"
#include "web/CPHtmlWebPage.h"

enum : UInt8 { kCPInputByName = 0, kCPInputElement = 1, kCPInputSelect = 2, kCPInputImage = 3 };
enum : UInt8 {
    kCPInputTypeNone = 0,
    kCPInputTypeText = 1,
    kCPInputTypePassword = 2,
    kCPInputTypeRadio = 3,
    kCPInputTypeCheckbox = 4,
    kCPInputTypeImage = 5,
    kCPInputTypeSubmit = 6,
    kCPInputTypeHidden = 7,
};

struct CPHtmlInputItem {
    UInt8 kind = kCPInputByName;
    UInt8 type = kCPInputTypeNone;
    PString name;
    PString value;
};

constexpr SInt64 kCPCookieNoMaxAge = 4294967295LL;
constexpr size_t kCPCookieJarMax = 300;
constexpr size_t kCPSetCookieMax = 4096;

struct CPHtmlCookie {
    PString name;
    PString value;
    PString domain;
    PString path = PString("/");
    SInt64 version = 1;
    SInt64 maxAge = kCPCookieNoMaxAge;
    UInt8 secure = 0;
    // Filled when stored from a response: no Domain given (the host that set it then
    // stands as its domain), and when it was stored (seconds since 1970).
    bool hostOnly = false;
    SInt64 storedAt = 0;
};

using CPHtmlCookieJar = std::vector<CPHtmlCookie>;

class CPHtmlWebSession {
public:
    CPHtmlWebSession();
    // The form, frame or link at a 1-based item index of a parsed page.
    CPHtmlWebSession(const CPHtmlWebPage& page, SInt32 itemIndex);
    virtual ~CPHtmlWebSession();
    CPHtmlWebSession(const CPHtmlWebSession&) = delete;
    CPHtmlWebSession& operator=(const CPHtmlWebSession&) = delete;

    // The address resolved against the base address (each join cut at 255).
    virtual void GetAbsoluteURL(PString& out) const;
    // The query of the inputs in a new handle, or null without inputs.
    virtual Handle BuildQuery() const;
    // "Cookie:" and every cookie of the jar (diagnostics), or null.
    virtual Handle GetCookieLine() const;
    virtual void SetImageClick(SInt64 x, SInt64 y);
    virtual void AddInput(ConstStr255Param name, ConstStr255Param value);
    // True when an input of that name (case and accents ignored) took the value; else
    // one is added.
    virtual bool SetInputValue(ConstStr255Param name, ConstStr255Param value);
    virtual bool GetInputValue(ConstStr255Param name, PString& value) const;
    // True when data came back (*h then holds exactly it); the session's address is
    // then the response's final one. Any status is an answer.
    virtual bool Get(ConstStr255Param address, Handle* h);
    virtual bool GetInto(ConstStr255Param address, CPHtmlWebPage& page);
    virtual bool GetPage(CPHtmlWebPage& page);
    virtual bool PostText(ConstStr255Param address, ConstStr255Param body, Handle* h);
    // h may be null: nothing is copied then.
    virtual bool Post(ConstStr255Param address, Handle body, Handle* h);
    virtual bool PostPage(CPHtmlWebPage& page);
    virtual bool PostInto(ConstStr255Param address, CPHtmlWebPage& page);
    virtual void CopyHeaderFields(std::vector<CPHtmlPageProp>& out) const;
    virtual void SetCookieJar(CPHtmlCookieJar* jar);
    // Every cookie of the jar in the request form; null without any.
    virtual Handle GetCookieHeader(bool withPrefix) const;
    // Merged into the jar (one is made when none is attached and then owned here).
    virtual void StoreCookie(const CPHtmlCookie& cookie);
    // A Set-Cookie value; host stands for a missing Domain.
    virtual void StoreCookies(const unsigned char* text, UInt32 length, const std::string& host = std::string());

    // The cookies for a request to that address, in the request form; empty for none.
    std::string CookieHeaderFor(const std::string& url) const;
    CPHtmlCookieJar* GetCookieJar() const { return mJar; }
    std::vector<CPHtmlInputItem>& GetInputs() { return mInputs; }
    const std::vector<CPHtmlPageProp>& GetHeaderFields() const { return mHeaderFields; }
    // Cut to 255; masked, passwords and cookie values are written "***" (traces).
    void GetQueryText(PString& out, bool masked = false) const;
    void GetCookieLineText(PString& out, bool masked = false) const;
    const PString& GetAddress() const { return mAddress; }
    // The status of the last response (0 before any, or when none came back).
    long GetLastStatus() const { return mLastStatus; }
    void SetAddress(ConstStr255Param address) { mAddress = PString(address); }
    const PString& GetBase() const { return mBase; }
    void SetBase(ConstStr255Param base) { mBase = PString(base); }
    SInt64 GetClickX() const { return mClickX; }
    SInt64 GetClickY() const { return mClickY; }

private:
    bool Perform(const std::string& method, ConstStr255Param address, const std::string& body, Handle* h);
    std::string CookieText(const std::vector<const CPHtmlCookie*>& cookies, bool withPrefix, bool masked = false) const;
    std::string QueryText(bool masked) const;

    PString mAddress;
    PString mBase;
    std::vector<CPHtmlPageProp> mHeaderFields;
    CPHtmlCookieJar* mJar = nullptr;
    CPHtmlCookieJar mOwnJar;
    std::vector<CPHtmlInputItem> mInputs;
    SInt64 mClickX = 0;
    SInt64 mClickY = 0;
    long mLastStatus = 0;
};

// One GET through a session of its own into a file, written whole; false on any failure.
bool CPDownloadURLToFile(ConstStr255Param address, const CPFileSpec& file, OSType creator, OSType type);
// One POST of the text through a session of its own.
bool CPPostURL(ConstStr255Param address, ConstStr255Param body, Handle* h);
// The form encoding of one name or value (Mac Roman in, ASCII out).
std::string CPFormEncode(std::string_view macRoman);
