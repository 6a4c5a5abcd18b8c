// Property-list objects: dictionaries of every size against a plain model of their
// entries, and the XML text of every kind of value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "core/formats/CPPlistObject.h"
#include "core/text/PString.h"

namespace {

using Model = std::vector<std::pair<std::string, SInt64>>;

void ExpectSame(const CPPlistObject& dict, const Model& model, const std::string& where)
{
    ASSERT_EQ(dict.Count(), model.size()) << where;
    for (size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(dict.Entries()[i].first, model[i].first) << where;
        CPPlistRef v = dict.Get(model[i].first);
        ASSERT_TRUE(v) << where << " " << model[i].first;
        EXPECT_EQ(v->IntegerValue(), model[i].second) << where << " " << model[i].first;
    }
    EXPECT_FALSE(dict.Get("absent")) << where;
    EXPECT_FALSE(dict.Get("")) << where;
}

// The bytes of a file, empty when it cannot be read.
std::string FileBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, n);
        std::fclose(file);
    }
    return bytes;
}

// One entry written straight at depth 2 and as its dictionary object: both texts.
struct Both {
    std::string direct, object;
};
Both Texts(const std::string& key, CPPlistRef value, const std::function<void(CPPlistXMLDict&)>& write)
{
    CPPlistRef dict = CPPlistObject::NewDictionary();
    dict->Set(key, std::move(value));
    std::string direct = "\t\t";
    {
        CPPlistXMLDict d(direct, 2);
        write(d);
        d.End();
    }
    return {direct + "\n", CPPlistElementsToXML({dict}, 1)};
}

std::string Exact(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    char two[4];
    for (const char c : bytes) {
        std::snprintf(two, sizeof two, "%02X ", unsigned(UInt8(c)));
        out += two;
    }
    return out;
}

} // namespace

TEST(PlistObject, DictionariesOfEverySizeKeepOrderReplaceInPlaceAndRemove)
{
    for (size_t size : {0u, 1u, 5u, 15u, 16u, 17u, 40u, 300u}) {
        const std::string where = "size " + std::to_string(size);
        CPPlistRef dict = CPPlistObject::NewDictionary();
        Model model;
        for (size_t i = 0; i < size; ++i) {
            // Keys that share prefixes and lengths.
            const std::string key = "k" + std::to_string(i * 7 % 1000);
            ASSERT_TRUE(dict->Set(key, CPPlistObject::NewInteger(SInt64(i))));
            model.emplace_back(key, SInt64(i));
        }
        ExpectSame(*dict, model, where + " made");
        // Every third replaced where it stands.
        for (size_t i = 0; i < size; i += 3) {
            dict->Set(model[i].first, CPPlistObject::NewInteger(-SInt64(i) - 1));
            model[i].second = -SInt64(i) - 1;
        }
        ExpectSame(*dict, model, where + " replaced");
        // Every fourth removed, from the end, down across the small sizes.
        for (size_t i = (size + 3) / 4 * 4; i >= 4; i -= 4) {
            if (i >= model.size())
                continue;
            EXPECT_TRUE(dict->Remove(model[i].first));
            EXPECT_FALSE(dict->Remove(model[i].first));
            model.erase(model.begin() + std::ptrdiff_t(i));
        }
        ExpectSame(*dict, model, where + " removed");
        // Then emptied from the front, one key added back once it is down to ten.
        bool added = false;
        while (model.size() > 2) {
            EXPECT_TRUE(dict->Remove(model.front().first));
            model.erase(model.begin());
            if (model.size() == 10 && !added) {
                dict->Set("again", CPPlistObject::NewInteger(99));
                model.emplace_back("again", 99);
                added = true;
            }
        }
        ExpectSame(*dict, model, where + " emptied");
        ExpectSame(*dict->Copy(), model, where + " copied");
    }
    CPPlistRef notDict = CPPlistObject::NewArray();
    EXPECT_FALSE(notDict->Set("a", CPPlistObject::NewInteger(1)));
    EXPECT_FALSE(notDict->Get("a"));
}

TEST(PlistObject, EveryKindIsWrittenAsItAlwaysWas)
{
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("texte", CPPlistObject::NewString("Café & thé <à> \"4,25 €\" 'x'\ttab\nligne\rretour\x7f" "fin\x01"
                                                "\xff" "bad"));
    root->Set("vide", CPPlistObject::NewString(""));
    root->Set("a&b<c>", CPPlistObject::NewInteger(-42));
    root->Set("grand", CPPlistObject::NewInteger(std::numeric_limits<SInt64>::min()));
    CPPlistRef reals = CPPlistObject::NewArray();
    for (double v : {0.0, -0.0, 0.1 + 0.2, 1234.5, -4.25, 1e300, 5e-324, std::nan(""),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        reals->Append(CPPlistObject::NewReal(v));
    root->Set("reels", reals);
    root->Set("oui", CPPlistObject::NewBoolean(true));
    root->Set("non", CPPlistObject::NewBoolean(false));
    CPPlistRef dates = CPPlistObject::NewArray();
    for (double v : {0.0, 1766228400.0, -2082844800.0, -1.5, 86399.9, 253402300799.0, 253402300800.0,
                     -62135596801.0, -62167219201.0})
        dates->Append(CPPlistObject::NewDate(v));
    root->Set("dates", dates);
    root->Set("donnees", CPPlistObject::NewData({0, 1, 2, 250, 255}));
    root->Set("dict vide", CPPlistObject::NewDictionary());
    root->Set("liste vide", CPPlistObject::NewArray());
    CPPlistRef inner = CPPlistObject::NewArray();
    CPPlistRef deep = CPPlistObject::NewDictionary();
    deep->Set("profond", CPPlistObject::NewArray());
    deep->Get("profond")->Append(CPPlistObject::NewString("bas"));
    inner->Append(deep);
    inner->Append(CPPlistObject::NewInteger(7));
    root->Set("imbrique", inner);
    const std::string expected = R"plist(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>texte</key>
	<string>Café &amp; thé &lt;à&gt; &quot;4,25 €&quot; 'x'	tab
ligne&#13;retour&#127;fin&#1;�bad</string>
	<key>vide</key>
	<string></string>
	<key>a&amp;b&lt;c&gt;</key>
	<integer>-42</integer>
	<key>grand</key>
	<integer>-9223372036854775808</integer>
	<key>reels</key>
	<array>
		<real>0</real>
		<real>-0</real>
		<real>0.30000000000000004</real>
		<real>1234.5</real>
		<real>-4.25</real>
		<real>1e+300</real>
		<real>5e-324</real>
		<real>nan</real>
		<real>+inf</real>
		<real>-inf</real>
	</array>
	<key>oui</key>
	<true/>
	<key>non</key>
	<false/>
	<key>dates</key>
	<array>
		<date>1970-01-01T00:00:00Z</date>
		<date>2025-12-20T11:00:00Z</date>
		<date>1904-01-01T00:00:00Z</date>
		<date>1969-12-31T23:59:58Z</date>
		<date>1970-01-01T23:59:59Z</date>
		<date>9999-12-31T23:59:59Z</date>
		<date>10000-01-01T00:00:00Z</date>
		<date>0000-12-31T23:59:59Z</date>
		<date>-001-12-31T23:59:59Z</date>
	</array>
	<key>donnees</key>
	<data>AAEC+v8=</data>
	<key>dict vide</key>
	<dict/>
	<key>liste vide</key>
	<array/>
	<key>imbrique</key>
	<array>
		<dict>
			<key>profond</key>
			<array>
				<string>bas</string>
			</array>
		</dict>
		<integer>7</integer>
	</array>
</dict>
</plist>
)plist";
    EXPECT_EQ(CPPlistToXML(*root), expected);
    // The same bytes in a file; a smaller tree written after it leaves nothing of it.
    const std::string path = ::testing::TempDir() + "plist-object-test.plist";
    const auto fileBytes = [&] { return FileBytes(path); };
    ASSERT_TRUE(CPPlistWriteFile(path, *root));
    EXPECT_EQ(fileBytes(), expected);
    ASSERT_TRUE(CPPlistWriteFile(path, *deep));
    EXPECT_EQ(fileBytes(), CPPlistToXML(*deep));
    std::remove(path.c_str());
}

// Large files (written past the page cache) keep their exact bytes and length whatever
// their size against the disk's blocks, with the tail form too; a smaller file written
// over one leaves nothing of it, and the old file's permissions stay.
TEST(PlistObject, LargeFilesKeepTheirExactBytes)
{
    const auto rootOf = [](size_t length) {
        CPPlistRef root = CPPlistObject::NewDictionary();
        root->Set("texte", CPPlistObject::NewString(std::string(length, 'a') + "é"));
        return root;
    };
    const size_t base = CPPlistToXML(*rootOf(0)).size();
    std::vector<std::string> folders = {::testing::TempDir()};
    if (FILE* probe = std::fopen("/dev/shm/zeb-plist-probe", "wb")) {   // another file system when there is one
        std::fclose(probe);
        std::remove("/dev/shm/zeb-plist-probe");
        folders.push_back("/dev/shm/");
    }
    for (const std::string& folder : folders) {
        const std::string path = folder + "plist-large-test.plist";
        for (size_t size : {size_t(300) << 12, (size_t(300) << 12) + 1, (size_t(300) << 12) - 1,
                            (size_t(2) << 20) + 777, size_t(5000)}) {
            CPPlistRef root = rootOf(size - base);
            const std::string expected = CPPlistToXML(*root);
            ASSERT_EQ(expected.size(), size);
            ASSERT_TRUE(CPPlistWriteFile(path, *root)) << folder << " " << size;
            EXPECT_TRUE(FileBytes(path) == expected) << folder << " " << size;
        }
        // The tail form: an array whose last elements come as text.
        CPPlistRef root = CPPlistObject::NewDictionary();
        CPPlistRef events = CPPlistObject::NewArray();
        root->Set("events", events);
        for (int i = 0; i < 40000; ++i) {
            CPPlistRef e = CPPlistObject::NewDictionary();
            e->Set("from", CPPlistObject::NewInteger(i));
            e->Set("mont", CPPlistObject::NewReal(i * 0.25));
            events->Append(e);
        }
        const std::vector<CPPlistRef> last(events->Elements().begin() + 100, events->Elements().end());
        const std::string whole = CPPlistToXML(*root);
        ASSERT_GT(whole.size(), size_t(1) << 20);
        ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, events.get(), last.size(), CPPlistElementsToXML(last, 1), 1));
        EXPECT_TRUE(FileBytes(path) == whole) << folder;
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        ASSERT_TRUE(CPPlistWriteFile(path, *rootOf(3 << 20)));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << folder;
        EXPECT_EQ(UInt64(st.st_size), CPPlistToXML(*rootOf(3 << 20)).size()) << folder;
        std::remove(path.c_str());
    }
}

// Elements written once as text and reused at the end of an array give the bytes of the
// whole tree; an array found at another depth, or the text offered for another array,
// leaves the tree written in full.
TEST(PlistObject, ElementsWrittenOnceEndAnArrayWithTheSameBytes)
{
    auto event = [](SInt64 n, const char* text) {
        CPPlistRef e = CPPlistObject::NewDictionary();
        e->Set("from", CPPlistObject::NewInteger(n));
        e->Set("action", CPPlistObject::NewString(text));
        CPPlistRef data = CPPlistObject::NewDictionary();
        data->Set("libe", CPPlistObject::NewString("Café & <thé>"));
        data->Set("mont", CPPlistObject::NewReal(-12.5));
        e->Set("data", data);
        return e;
    };
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("version", CPPlistObject::NewInteger(1));
    CPPlistRef events = CPPlistObject::NewArray();
    root->Set("events", events);
    root->Set("after", CPPlistObject::NewString("fin"));
    std::vector<CPPlistRef> tail;
    for (int i = 0; i < 5; ++i) {
        events->Append(event(i, i % 2 ? "add" : "modify"));
        if (i >= 2)
            tail.push_back(events->At(size_t(i)));
    }
    const std::string path = ::testing::TempDir() + "plist-tail-test.plist";
    const auto fileBytes = [&] { return FileBytes(path); };
    const std::string whole = CPPlistToXML(*root);
    const std::string text = CPPlistElementsToXML(tail, 1);
    struct Case {
        const CPPlistObject* array;
        size_t count;
        int depth;
        const char* what;
    } cases[] = {
        {events.get(), 3, 1, "the last three"},
        {events.get(), 0, 1, "none"},
        {events.get(), 3, 2, "another depth"},
        {root->Get("after").get(), 3, 1, "another object"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, c.array, c.count, c.count ? text : std::string(), c.depth))
            << c.what;
        EXPECT_EQ(fileBytes(), whole) << c.what;
    }
    // Every element as text: the array is written from it alone.
    ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, events.get(), 5, CPPlistElementsToXML(events->Elements(), 1), 1));
    EXPECT_EQ(fileBytes(), whole);

    // Cut where the text goes: what comes before and after it make the file with the text.
    std::string before, after;
    ASSERT_TRUE(CPPlistSplitAtTail(*root, *events, 3, 1, before, after));
    EXPECT_EQ(before + text + after, whole);
    EXPECT_FALSE(CPPlistSplitAtTail(*root, *events, 3, 2, before, after));
    EXPECT_FALSE(CPPlistSplitAtTail(*root, *root->Get("after"), 0, 1, before, after));
    CPPlistRef empty = CPPlistObject::NewArray();
    root->Set("events", empty);
    ASSERT_TRUE(CPPlistSplitAtTail(*root, *empty, 0, 1, before, after));
    ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, empty.get(), 0, text, 1));
    EXPECT_EQ(before + text + after, fileBytes());
    std::remove(path.c_str());
}

TEST(CPPlistXMLDict, WritesTheBytesOfTheDictionaryObject)
{
    // Every kind a dictionary writer can give, texts needing escapes and long ones, a
    // key that needs escaping, dictionaries nested and empty.
    const std::string longText(300, 'x');
    const double unset = std::numeric_limits<double>::quiet_NaN();
    CPPlistRef object = CPPlistObject::NewDictionary();
    std::string direct = "\t\t";
    CPPlistXMLDict d(direct, 2);
    auto integer = [&](const char* key, SInt64 v) {
        object->Set(key, CPPlistObject::NewInteger(v));
        d.Integer(key, v);
    };
    auto real = [&](const char* key, double v) {
        object->Set(key, CPPlistObject::NewReal(v));
        d.Real(key, v);
    };
    auto text = [&](const char* key, const std::string& v) {
        object->Set(key, CPPlistObject::NewString(v));
        d.String(key, v);
    };
    integer("from", 1);
    integer("min", std::numeric_limits<SInt64>::min());
    real("mont", -12.5);
    real("tiny", 4e-5);
    real("nan ", unset);
    real("inf ", -std::numeric_limits<double>::infinity());
    text("no  ", "");
    text("libl", "Café & thé <à 4,25 €> \"deux\"");
    text("long", longText);
    text("a<b>", "clé échappée");
    object->Set("virDe", CPPlistObject::NewBoolean(true));
    d.Boolean("virDe", true);
    object->Set("off", CPPlistObject::NewBoolean(false));
    d.Boolean("off", false);
    object->Set("date", CPPlistObject::NewDate(1798502400.75));
    d.Date("date", 1798502400.75);
    object->Set("old ", CPPlistObject::NewDate(-2082844800));
    d.Date("old ", -2082844800);
    CPPlistRef data = CPPlistObject::NewDictionary();
    object->Set("data", data);
    CPPlistXMLDict nested = d.Dictionary("data");
    data->Set("id", CPPlistObject::NewInteger(17));
    nested.Integer("id", 17);
    CPPlistRef empty = CPPlistObject::NewDictionary();
    data->Set("none", empty);
    nested.Dictionary("none").End();
    nested.End();
    object->Set("apres", CPPlistObject::NewString("fin"));
    d.String("apres", "fin");
    d.End();
    direct += "\n";
    EXPECT_EQ(direct, CPPlistElementsToXML({object}, 1));

    std::string none;
    CPPlistXMLDict nothing(none, 0);
    nothing.End();
    EXPECT_EQ(none, "<dict/>");
}

// Reals written again and again, with others between, zeros of both signs among them,
// keep the text of each value.
TEST(CPPlistXMLDict, RepeatedRealsKeepTheTextOfEachValue)
{
    const double values[] = {1230.25, -4.25, 0.0, -0.0, 1230.25, 0.1 + 0.2, -4.25, 1e300, 5e-324,
                             0.0,     7.0,   8.0, 9.0,  -0.0,    1230.25, 0.3,       4e-5};
    std::string direct = "\t\t";
    CPPlistXMLDict d(direct, 2);
    CPPlistRef object = CPPlistObject::NewDictionary();
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "r" + std::to_string(i);
        object->Set(key, CPPlistObject::NewReal(values[i]));
        d.Real(key, values[i]);
    }
    d.End();
    EXPECT_EQ(direct + "\n", CPPlistElementsToXML({object}, 1));
    EXPECT_NE(direct.find("<real>-0</real>"), std::string::npos);
}

// Every depth, keys and values of every short length among them, gives the bytes of the
// dictionary object.
TEST(CPPlistXMLDict, EveryDepthAndLengthGivesTheObjectsBytes)
{
    for (int depth = 0; depth <= 10; ++depth) {
        CPPlistRef object = CPPlistObject::NewDictionary();
        std::string direct(size_t(depth + 1), '\t');
        CPPlistXMLDict d(direct, depth + 1);
        for (size_t n = 0; n <= 40; ++n) {
            const std::string key = std::string(n, 'k') + std::to_string(n), text(n, 't');
            object->Set(key, CPPlistObject::NewString(text));
            d.String(key, text);
            object->Set(key + "i", CPPlistObject::NewInteger(SInt64(n) * 123456789));
            d.Integer(key + "i", SInt64(n) * 123456789);
        }
        d.End();
        EXPECT_EQ(direct + "\n", CPPlistElementsToXML({object}, depth)) << depth;
    }
}

// Whole hundredths (amounts) are written from their number, other reals as before: both
// give the shortest text that reads back, the exponent form where it is shorter.
TEST(CPPlistXMLDict, AmountsAndEveryOtherRealGiveTheObjectsBytes)
{
    std::vector<double> values = {0.0,     -0.0,     0.01,         -0.01,     0.05,    0.1,        0.29,
                                  0.3,     1.005,    2.675,        12.5,      -12.5,   -46.37,     1500,
                                  10000,   99999,    99999.99,     100000,    -100000, 100001,     110000,
                                  120000,  1000000,  1100000,      1234500,   11000000, 12000000, 100000000.5,
                                  123456789.12, 1000000000000, 9999999999999.99, 1e13 - 0.01, 1e13, -1e13,
                                  4503599627370496.0, 1e15, 1e20, 0.001, 1e-5, 5e-324, 0.1 + 0.2, 1e300,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    // Hundredths of every magnitude up to 1e13, some ending in zeros.
    UInt64 seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        SInt64 hundredths = SInt64(next() % 2000000000000000ull) - 1000000000000000;
        for (UInt64 cut = next() % 16; cut > 0; --cut)
            hundredths /= 10;
        values.push_back(double(hundredths) / 100);
        values.push_back(double(hundredths - hundredths % 1000) / 100);
    }
    for (const double v : values) {
        const Both t = Texts("mont", CPPlistObject::NewReal(v), [&](CPPlistXMLDict& d) { d.Real("mont", v); });
        ASSERT_EQ(t.direct, t.object) << Exact(v);
    }
}

// Every byte alone and after a plain start, every pair of bytes, and sequences of three
// and four bytes at the edges of what XML holds: escaped, kept or replaced as in the
// object's text, in values and in keys.
TEST(CPPlistXMLDict, TextsOfEveryByteGiveTheObjectsBytes)
{
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.push_back(std::string(1, char(a)));
        texts.push_back("Caf" + std::string(1, char(a)) + " & fin");
        for (int b = 0; b < 256; ++b)
            texts.push_back(std::string{char(a), char(b)});
    }
    for (const char* s : {"\xE2\x82\xAC", "\xED\x9F\xBF", "\xED\xA0\x80", "\xEE\x80\x80", "\xEF\xBF\xBD",
                          "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xE0\x80\x80", "\xE0\xA0\x80", "\xF0\x9F\x98\x80",
                          "\xF0\x80\x80\x80", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xE2\x82", "\xF0\x9F\x98",
                          "\xC3\xA9\xC3", "a\r\tb\n\x7F\x01"})
        texts.push_back(s);
    for (const std::string& text : texts) {
        const Both value =
            Texts("libl", CPPlistObject::NewString(text), [&](CPPlistXMLDict& d) { d.String("libl", text); });
        ASSERT_EQ(value.direct, value.object) << Hex(text);
        const Both key = Texts(text, CPPlistObject::NewInteger(1), [&](CPPlistXMLDict& d) { d.Integer(text, 1); });
        ASSERT_EQ(key.direct, key.object) << Hex(text);
    }
}

// A Mac Roman text gives the bytes of the object of its UTF-8 (cut at a NUL): every
// byte, alone and together, and the longest text of the byte escaped longest.
TEST(CPPlistXMLDict, MacRomanTextsGiveTheBytesOfTheirUTF8)
{
    std::vector<std::vector<UInt8>> texts = {{}, {5, 'a', 0x8E, 0, 'b', 'c'}, std::vector<UInt8>(256, '"')};
    texts.back()[0] = 255;
    std::vector<UInt8> every = {255};
    for (int c = 1; c <= 255; ++c) {
        every.push_back(UInt8(c));
        texts.push_back({1, UInt8(c)});
    }
    texts.push_back(every);
    texts.front().push_back(0);
    for (const std::vector<UInt8>& text : texts) {
        const std::string utf8 = PString(text.data()).ToUTF8();
        const Both t = Texts("libl", CPPlistObject::NewString(utf8),
                             [&](CPPlistXMLDict& d) { d.MacRomanString("libl", text.data()); });
        ASSERT_EQ(t.direct, t.object) << Hex(std::string(text.begin(), text.end()));
    }
    const Both none = Texts("no  ", CPPlistObject::NewString(""), [](CPPlistXMLDict& d) { d.MacRomanString("no  ", nullptr); });
    EXPECT_EQ(none.direct, none.object);
}

// Instants written again and again with others between, years outside 0 to 9999 among
// them: each keeps its text.
TEST(CPPlistXMLDict, DatesWrittenAgainKeepTheirTexts)
{
    std::vector<double> instants;
    for (int i = 0; i < 3000; ++i)
        instants.push_back(-2082844800.0 + i * 86400.0 * 17 + i % 7 * 3600.5);
    for (const double v : {0.0, -0.5, 1798502400.75, -62135596800.0 - 86400, 253402300800.0, 1e15})
        instants.push_back(v);
    for (int round = 0; round < 3; ++round)
        for (const double v : instants) {
            const Both t = Texts("date", CPPlistObject::NewDate(v), [&](CPPlistXMLDict& d) { d.Date("date", v); });
            ASSERT_EQ(t.direct, t.object) << Exact(v) << " round " << round;
        }
}

// The text goes after what out held. The room kept after it while it is written is cut
// off at the end, and where a dictionary is left unfinished.
TEST(CPPlistXMLDict, TheTextEndsWhereItWasWrittenFinishedOrNot)
{
    const std::string large(5000, '&');
    CPPlistRef object = CPPlistObject::NewDictionary(), nested = CPPlistObject::NewDictionary();
    object->Set("grand", CPPlistObject::NewString(large));
    object->Set("sous", nested);
    std::string out = "avant\n\t\t";
    {
        CPPlistXMLDict d(out, 2);
        d.String("grand", large);
        CPPlistXMLDict n = d.Dictionary("sous");
        for (int i = 0; i < 300; ++i) {
            nested->Set("k" + std::to_string(i), CPPlistObject::NewInteger(i));
            n.Integer("k" + std::to_string(i), i);
        }
        n.End();
        d.End();
        EXPECT_EQ(out + "\n", "avant\n" + CPPlistElementsToXML({object}, 1));   // before d is gone
    }
    EXPECT_EQ(out + "\n", "avant\n" + CPPlistElementsToXML({object}, 1));

    std::string partial = "avant";
    {
        CPPlistXMLDict d(partial, 2);
        d.Integer("id", 7);
        CPPlistXMLDict n = d.Dictionary("data");
        n.String("libl", "x");
    }
    EXPECT_EQ(partial, "avant<dict>\n\t\t\t<key>id</key>\n\t\t\t<integer>7</integer>\n\t\t\t<key>data</key>\n"
                       "\t\t\t<dict>\n\t\t\t\t<key>libl</key>\n\t\t\t\t<string>x</string>\n");
}

TEST(CPPlistXMLDict, AnEmptyArrayTakesItsTextWhole)
{
    // Events kept only as text: the array of the file has no object of its own.
    CPPlistRef root = CPPlistObject::NewDictionary();
    CPPlistRef events = CPPlistObject::NewArray();
    root->Set("events", events);
    CPPlistRef full = CPPlistObject::NewDictionary();
    CPPlistRef fullEvents = CPPlistObject::NewArray();
    full->Set("events", fullEvents);
    std::string text;
    for (int i = 0; i < 3; ++i) {
        CPPlistRef e = CPPlistObject::NewDictionary();
        e->Set("from", CPPlistObject::NewInteger(1));
        e->Set("action", CPPlistObject::NewString("add"));
        fullEvents->Append(e);
        text += "\t\t";
        CPPlistXMLDict d(text, 2);
        d.Integer("from", 1);
        d.String("action", "add");
        d.End();
        text += "\n";
    }
    const std::string path = ::testing::TempDir() + "plist-text-only.plist";
    ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, events.get(), 0, text, 1));
    EXPECT_EQ(FileBytes(path), CPPlistToXML(*full));
    // Without text the empty array stays "<array/>".
    ASSERT_TRUE(CPPlistWriteFileWithTail(path, *root, events.get(), 0, {}, 1));
    EXPECT_EQ(FileBytes(path), CPPlistToXML(*root));
    std::remove(path.c_str());
}

TEST(PlistObject, ControlCharactersReadBackAsTheyWereWritten)
{
    // "\x0f" and "" were both written <key></key>: one value was lost when read back.
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("\x0f", CPPlistObject::NewInteger(1));
    root->Set("", CPPlistObject::NewInteger(2));
    std::string every;
    for (int c = 1; c < 0x20; ++c)
        every += char(c);
    root->Set(every, CPPlistObject::NewString("a" + every + "b\r\n\x7f"));
    CPPlistRef events = CPPlistObject::NewArray();
    events->Append(CPPlistObject::NewString("\x1b[0m"));
    root->Set("events", events);
    const std::string written = CPPlistToXML(*root);
    EXPECT_NE(written.find("<key>&#15;</key>"), std::string::npos);
    EXPECT_TRUE(CPPlistHoldsInXML(*root));
    std::string error;
    CPPlistRef again = CPPlistFromXML(written, &error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->Count(), 4u);
    EXPECT_EQ(again->Get("\x0f")->IntegerValue(), 1);
    EXPECT_EQ(again->Get("")->IntegerValue(), 2);
    ASSERT_TRUE(again->Get(every));
    EXPECT_EQ(again->Get(every)->Text(), "a" + every + "b\r\n\x7f");
    EXPECT_EQ(again->Get("events")->At(0)->Text(), "\x1b[0m");
    EXPECT_EQ(CPPlistToXML(*again), written);
}

TEST(PlistObject, TextsXMLCannotHoldAreRefusedAndTheFileKept)
{
    char folder[] = "/tmp/zeb-plist-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string path = std::string(folder) + "/liste.plist";
    CPPlistRef kept = CPPlistObject::NewDictionary();
    kept->Set("a", CPPlistObject::NewInteger(1));
    ASSERT_TRUE(CPPlistWriteFile(path, *kept));
    const std::string before = FileBytes(path);
    for (const std::string& text : {std::string("nul\0", 4), std::string("\xEF\xBF\xBE"), std::string("\xEF\xBF\xBF")}) {
        for (bool asKey : {true, false}) {
            CPPlistRef root = CPPlistObject::NewDictionary();
            if (asKey)
                root->Set(text, CPPlistObject::NewInteger(1));
            else
                root->Set("texte", CPPlistObject::NewString(text));
            EXPECT_FALSE(CPPlistHoldsInXML(*root)) << Hex(text);
            std::string error;
            EXPECT_FALSE(CPPlistWriteFile(path, *root, &error)) << Hex(text);
            EXPECT_NE(error.find("ne peut pas contenir"), std::string::npos) << error;
            EXPECT_EQ(FileBytes(path), before);
        }
    }
    std::remove(path.c_str());
    ::rmdir(folder);
}

TEST(PlistObject, TheUsualFormIsReadAsTheTreeReadsIt)
{
    // The direct reading and the tree's give the same objects, or the same message.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    for (const std::string& body :
         {std::string("<dict><key>a</key><string> x &amp; y </string><key>b</key><integer> 12 </integer></dict>"),
          std::string("<dict>\n\t<key/>\n\t<true/>\n\t<key>c</key><array><real>1.5</real><date>2026-12-28T10:00:00Z</date>"
                      "<data>AAEC</data><false/><dict/><array/><string/></array></dict>"),
          std::string("<dict><key>a</key><integer>x</integer></dict>"), std::string("<dict><key>a</key></dict>"),
          std::string("<dict><key>a</key><string>1<!-- c -->2</string></dict>"),
          std::string("<dict><key>a</key><string>&#233;&#1;</string></dict>"),
          std::string("<dict><key>events</key><array><dict/></array><key>events</key><array/></dict>"),
          std::string("<array><string>\xC3\xA9</string><string>\xC3</string></array>")}) {
        const std::string document = head + body + "\n</plist>\n";
        std::string direct, tree;
        CPPlistRef a = CPPlistFromXML(document, &direct), b = CPPlistFromXMLTree(document, &tree);
        ASSERT_EQ(bool(a), bool(b)) << body;
        EXPECT_EQ(direct, tree) << body;
        if (a) {
            EXPECT_EQ(CPPlistToXML(*a), CPPlistToXML(*b)) << body;
        }
    }
}
