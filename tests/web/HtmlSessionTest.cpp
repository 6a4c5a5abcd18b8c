// The HTTP session: addresses, the query, sessions from a page, the cookie jar, and
// requests against a loopback server.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPDownloadURL.h"
#include "core/CPHandle.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedServices.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

namespace {

Handle Bytes(const std::string& text) { return CPNewHandleFromBytes(text.data(), UInt32(text.size())); }

std::string Text(Handle h) { return h ? std::string(*h, CPGetHandleSize(h)) : std::string("(null)"); }

std::string Query(const CPHtmlWebSession& session)
{
    Handle h = session.BuildQuery();
    std::string out = Text(h);
    CPDisposeHandle(&h);
    return out;
}

std::string Inputs(CPHtmlWebSession& session)
{
    std::string out;
    for (const auto& i : session.GetInputs())
        out += std::to_string(i.kind) + "/" + std::to_string(i.type) + ":" + i.name.ToStdString() + "=" +
               i.value.ToStdString() + ";";
    return out;
}

class HtmlSessionTest : public ServicesTest {
protected:
    void SetUp() override { services.SetNow(2024, 3, 15); }
};

TEST_F(HtmlSessionTest, ResolvesAddressesAgainstTheBase)
{
    struct Case {
        const char* base;
        const char* address;
        const char* expected;
    } cases[] = {
        {"http://h/a/b/", "../x", "http://h/a/x"},
        {"http://h/a/b/", "./x", "http://h/a/b/x"},
        {"http://h/a/b/", "/x", "http://h/x"},
        {"http://h/a/b/", "x", "http://h/a/b/x"},
        {"http://h/a/b", "x", "http://h/a/b/x"},
        {"http://h/a/b/", "HTTPS://o/p", "HTTPS://o/p"},
        {"http://h/a/b/", "", "http://h/a/b/"},
        {"h/a/", "/x", "h/x"},
        {"", "x", "x"},
    };
    for (const auto& c : cases) {
        CPHtmlWebSession session;
        session.SetBase(PString(c.base));
        session.SetAddress(PString(c.address));
        PString out;
        session.GetAbsoluteURL(out);
        EXPECT_EQ(out.ToStdString(), c.expected) << c.base << " + " << c.address;
    }
}

TEST_F(HtmlSessionTest, BuildsAFormEncodedQuery)
{
    CPHtmlWebSession session;
    EXPECT_EQ(Query(session), "(null)");
    session.AddInput(PString("q"), PString("a b/c"));
    session.AddInput(PString("quoted"), PString("\"a b\""));
    session.AddInput(PString("ends"), PString("x y\""));
    session.AddInput(PString("empty"), PString());
    session.AddInput(PString("n&m"), PString("1&2=3+4%5#6?\x8E"));
    EXPECT_EQ(Query(session), "q=a+b%2Fc&quoted=\"a b\"&ends=x y\"&empty=&n%26m=1%262%3D3%2B4%255%236%3F%C3%A9");
    EXPECT_TRUE(session.SetInputValue(PString("Q"), PString("new")));
    EXPECT_FALSE(session.SetInputValue(PString("other"), PString("o")));
    PString value;
    EXPECT_TRUE(session.GetInputValue(PString("q"), value));
    EXPECT_EQ(value.ToStdString(), "new");

    CPHtmlWebPage page(Bytes("<form action=go><input type=image name=i src=b.png></form>"));
    page.Parse();
    CPHtmlWebSession image(page, 1);
    image.SetImageClick(12, 34);
    EXPECT_EQ(Query(image), "x=12&y=34");
}

TEST_F(HtmlSessionTest, SessionsFromFormsAndLinks)
{
    CPHtmlWebPage page(Bytes(
        "<form action=login.php><input name=user value=u><input type=password name=pw value=p>"
        "<input type=checkbox name=c value=1><input type=checkbox name=d value=2 checked>"
        "<input type=radio name=r value=3><input type=submit name=go value=Go><input type=hidden name=h value=4>"
        "<select name=s><option value=a>A</option><option selected>B</option><option selected value=c>C</option>"
        "</select><select name=t><option>x</option></select></form><form action=other><input name=z></form>"
        "<a href=\"a?b=1&c\">l</a>"));
    page.SetContent(nullptr, PString("http://h/d/p.html"), page.GetHTML());
    page.Parse();
    CPHtmlWebSession form(page, 1);
    EXPECT_EQ(form.GetAddress().ToStdString(), "login.php");
    EXPECT_EQ(form.GetBase().ToStdString(), "http://h/d/");
    EXPECT_EQ(Inputs(form), "1/1:user=u;1/2:pw=p;1/4:d=2;1/7:h=4;2/0:s=B;2/0:t=;");

    SInt32 link = 0;
    for (SInt32 i = 1; i <= page.GetItemCount(); ++i)
        if (page.GetItems()[size_t(i) - 1].kind == kCPHtmlLink)
            link = i;
    CPHtmlWebSession fromLink(page, link);
    EXPECT_EQ(fromLink.GetAddress().ToStdString(), "a");
    EXPECT_EQ(Inputs(fromLink), "1/7:b=1;1/7:c=;");
    PString absolute;
    fromLink.GetAbsoluteURL(absolute);
    EXPECT_EQ(absolute.ToStdString(), "http://h/d/a");
}

CPHtmlCookie Cookie(const char* name, const char* value)
{
    CPHtmlCookie c;
    c.name = PString(name);
    c.value = PString(value);
    return c;
}

TEST_F(HtmlSessionTest, TheJarMergesCookies)
{
    CPHtmlWebSession session;
    EXPECT_EQ(Text(session.GetCookieHeader(false)), "(null)");
    CPHtmlCookieJar jar;
    session.SetCookieJar(&jar);
    session.StoreCookie(Cookie("SID", "abc"));
    session.StoreCookie(Cookie("LANG", "fr"));
    Handle header = session.GetCookieHeader(false);
    EXPECT_EQ(Text(header), "$Version=\"1\";SID=\"abc\";$Path=/;LANG=\"fr\";$Path=/");
    CPDisposeHandle(&header);
    header = session.GetCookieHeader(true);
    EXPECT_EQ(Text(header).substr(0, 16), "Cookie:$Version=");
    CPDisposeHandle(&header);

    const std::string removal = "SID=gone; Max-Age=0";
    session.StoreCookies(reinterpret_cast<const unsigned char*>(removal.data()), UInt32(removal.size()));
    ASSERT_EQ(jar.size(), 1u);
    EXPECT_EQ(jar[0].name.ToStdString(), "LANG");
    const std::string fresh = "NEW=x; Max-Age=0";
    session.StoreCookies(reinterpret_cast<const unsigned char*>(fresh.data()), UInt32(fresh.size()));
    EXPECT_EQ(jar.size(), 1u);

    const std::string full = "A=\"q v\"; Path=/p; Domain=.example.org; Secure; HttpOnly; "
                             "Expires=Wed, 21 Oct 2026 07:28:00 GMT; $Skip=1; B=2; Version=3";
    session.StoreCookies(reinterpret_cast<const unsigned char*>(full.data()), UInt32(full.size()));
    ASSERT_EQ(jar.size(), 3u);
    EXPECT_EQ(jar[1].name.ToStdString(), "A");
    EXPECT_EQ(jar[1].value.ToStdString(), "\"q v\"");
    EXPECT_EQ(jar[1].path.ToStdString(), "/p");
    EXPECT_EQ(jar[1].domain.ToStdString(), ".example.org");
    EXPECT_EQ(jar[1].secure, 1);
    EXPECT_EQ(jar[2].name.ToStdString(), "B");
    EXPECT_EQ(jar[2].version, 3);

    // A Set-Cookie over 4 KiB is ignored; the jar keeps at most 300 cookies.
    const std::string huge = "H=" + std::string(5000, 'x');
    session.StoreCookies(reinterpret_cast<const unsigned char*>(huge.data()), UInt32(huge.size()));
    EXPECT_EQ(jar.size(), 3u);
    for (int i = 0; i < 400; ++i)
        session.StoreCookie(Cookie(("C" + std::to_string(i)).c_str(), "v"));
    EXPECT_EQ(jar.size(), 300u);
    EXPECT_EQ(jar.back().name.ToStdString(), "C399");
}

TEST_F(HtmlSessionTest, CookiesGoOnlyWhereTheyBelong)
{
    CPHtmlCookieJar jar;
    CPHtmlWebSession session;
    session.SetCookieJar(&jar);
    auto store = [&](const std::string& text, const std::string& host) {
        session.StoreCookies(reinterpret_cast<const unsigned char*>(text.data()), UInt32(text.size()), host);
    };
    store("HOST=1", "bank.example");
    store("SUB=2; Domain=example; Path=/app", "www.example");
    store("SAFE=3; Secure", "bank.example");
    store("OLD=4; Max-Age=60", "bank.example");
    store("EVIL=5; Domain=other.example", "bank.example");   // not the setter's domain: refused
    EXPECT_EQ(jar.size(), 4u);
    EXPECT_EQ(session.CookieHeaderFor("http://bank.example/"), "$Version=\"1\";HOST=\"1\";$Path=/;OLD=\"4\";$Path=/");
    EXPECT_EQ(session.CookieHeaderFor("https://bank.example/x"),
              "$Version=\"1\";HOST=\"1\";$Path=/;SAFE=\"3\";$Path=/;OLD=\"4\";$Path=/");
    EXPECT_EQ(session.CookieHeaderFor("http://a.bank.example/"), "");
    EXPECT_EQ(session.CookieHeaderFor("http://x.example/app/y"), "$Version=\"1\";SUB=\"2\";$Path=/app;$Domain=example");
    EXPECT_EQ(session.CookieHeaderFor("http://x.example/apple"), "");
    EXPECT_EQ(session.CookieHeaderFor("http://notexample/app"), "");
    services.now += std::chrono::seconds(61);
    EXPECT_EQ(session.CookieHeaderFor("http://bank.example/"), "$Version=\"1\";HOST=\"1\";$Path=/");
}

TEST_F(HtmlSessionTest, RequestsOnALoopbackServer)
{
    LoopbackServer server({});
    const std::string longPath = "/" + std::string(280, 'p') + "?q=1";
    LoopbackServer::Reply page{200, "<td>ok</td>", "", {{"Set-Cookie", "SID=abc; Path=/"}}};
    LoopbackServer other(
        {{"/page", page},
         {"/move", {302, "", "/page", {{"Set-Cookie", "FIRST=1"}}}},
         {"/long", {302, "", longPath}},
         {"/" + std::string(280, 'p'), {200, "far", ""}},
         {"/post", {200, "posted", ""}}});
    CPHtmlCookieJar jar;
    CPHtmlWebSession session;
    session.SetCookieJar(&jar);

    // Without inputs the address goes unchanged.
    Handle h = nullptr;
    ASSERT_TRUE(session.Get(PString(other.URL("/page?x=1").c_str()), &h));
    EXPECT_EQ(Text(h), "<td>ok</td>");
    // A redirect: the cookies of both answers stored, the session at the final address.
    ASSERT_TRUE(session.Get(PString(other.URL("/move").c_str()), &h));
    EXPECT_EQ(session.GetAddress().ToStdString(), other.URL("/page"));
    EXPECT_EQ(jar.size(), 2u);
    // Inputs join an address that holds a query with '&'; the cookies go back.
    session.AddInput(PString("a"), PString("b c"));
    ASSERT_TRUE(session.Get(PString(other.URL("/page?x=1").c_str()), &h));
    auto requests = other.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].target, "/page?x=1");
    EXPECT_EQ(requests[0].cookie, "");
    EXPECT_EQ(requests[2].cookie, "$Version=\"1\";SID=\"abc\";$Path=/;FIRST=\"1\";$Path=/");
    EXPECT_EQ(requests[3].target, "/page?x=1&a=b+c");
    EXPECT_FALSE(requests[3].Has("user-agent"));
    ASSERT_EQ(session.GetHeaderFields().size(), 1u);
    EXPECT_EQ(session.GetHeaderFields()[0].name.ToStdString(), "Cookie");
    // A cookie of 127.0.0.1 does not go to localhost.
    CPHtmlWebSession elsewhere;
    elsewhere.SetCookieJar(&jar);
    ASSERT_TRUE(elsewhere.Get(PString(other.LocalhostURL("/post").c_str()), &h));
    EXPECT_EQ(other.Requests().back().cookie, "");

    // A final address of more than 254 characters is kept up to its '?'.
    ASSERT_TRUE(session.Get(PString(other.URL("/long").c_str()), &h));
    EXPECT_EQ(session.GetAddress().ToStdString(), (other.URL("/" + std::string(280, 'p'))).substr(0, 254));

    // A POST of 57 bytes.
    CPHtmlWebSession poster;
    const std::string body(57, 'b');
    Handle bodyHandle = Bytes(body);
    ASSERT_TRUE(poster.Post(PString(other.URL("/post").c_str()), bodyHandle, &h));
    EXPECT_EQ(Text(h), "posted");
    EXPECT_EQ(other.Requests().back().method, "POST");
    EXPECT_EQ(other.Requests().back().contentLength, "57");
    EXPECT_EQ(other.Requests().back().body, body);
    ASSERT_EQ(poster.GetHeaderFields().size(), 1u);
    EXPECT_EQ(poster.GetHeaderFields()[0].name.ToStdString(), "Content-Length");
    // A page from a GET, and a refused address that sends nothing.
    CPHtmlWebPage fetched;
    CPHtmlWebSession pager;
    pager.SetAddress(PString(other.URL("/page").c_str()));
    ASSERT_TRUE(pager.GetPage(fetched));
    EXPECT_TRUE(fetched.Parse());
    EXPECT_EQ(fetched.GetItemCount(), 1);
    const size_t before = other.Requests().size();
    EXPECT_FALSE(pager.Get(PString("ftp://127.0.0.1/x"), &h));
    EXPECT_FALSE(pager.Get(PString("http://127.0.0.1/a b"), &h));
    EXPECT_EQ(other.Requests().size(), before);
    CPDisposeHandle(&h);
    CPDisposeHandle(&bodyHandle);
    (void)server;
}

}  // namespace
