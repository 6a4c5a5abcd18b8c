#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/formats/CPPlistObject.h"
#include "tests/core/TempFolder.h"

namespace {

using Bytes = std::vector<UInt8>;

// A binary property list laid out by hand: the objects' bytes in order (object 0 is
// the root), then the offset table and the trailer, with one-byte offsets and refs.
std::string Assemble(const std::vector<Bytes>& objects, UInt64 top = 0)
{
    std::string out = "bplist00";
    std::vector<size_t> offsets;
    for (const Bytes& o : objects) {
        offsets.push_back(out.size());
        out.append(o.begin(), o.end());
    }
    const size_t table = out.size();
    const size_t offsetSize = table + 8 * objects.size() < 0xFF ? 1 : 2;
    for (size_t at : offsets) {
        if (offsetSize == 2)
            out += char(at >> 8);
        out += char(at & 0xFF);
    }
    out.append(6, '\0');
    out += char(offsetSize);
    out += char(1);
    auto put8 = [&](UInt64 v) {
        for (int i = 7; i >= 0; --i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    put8(objects.size());
    put8(top);
    put8(table);
    return out;
}

Bytes Ascii(const std::string& s)
{
    Bytes b(1 + s.size());
    b[0] = UInt8(0x50 | s.size());
    std::copy(s.begin(), s.end(), b.begin() + 1);
    return b;
}

std::string XML(const CPPlistRef& root) { return root ? CPPlistToXML(*root) : "(null)"; }

} // namespace

TEST(PlistBinary, EveryKindIsReadFromAHandMadeFile)
{
    // {"i1": 200, "i2": 40000, "i8": -2, "f": 0.5f, "d": 12.5, "t": true, "n": false,
    //  "date": 2001-01-01 + 1 day, "data": <01 FF>, "s": "é€", "l": ["a", {}]}
    const std::vector<Bytes> objects = {
        {0xDB, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
        Ascii("i1"), Ascii("i2"), Ascii("i8"), Ascii("f"), Ascii("d"), Ascii("t"), Ascii("n"), Ascii("date"),
        Ascii("data"), Ascii("s"), Ascii("l"),
        {0x10, 200},
        {0x11, 0x9C, 0x40},
        {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE},
        {0x22, 0x3F, 0x00, 0x00, 0x00},
        {0x23, 0x40, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x09},
        {0x08},
        {0x33, 0x40, 0xF5, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00},   // 86400.0
        {0x42, 0x01, 0xFF},
        {0x62, 0x00, 0xE9, 0x20, 0xAC},
        {0xA2, 23, 24},
        Ascii("a"),
        {0xD0},
    };
    std::string error;
    CPPlistRef root = CPPlistFromBinary(Assemble(objects), &error);
    ASSERT_TRUE(root) << error;
    ASSERT_EQ(root->Kind(), CPPlistKind::Dictionary);
    EXPECT_EQ(root->Count(), 11u);
    EXPECT_EQ(root->Get("i1")->IntegerValue(), 200);
    EXPECT_EQ(root->Get("i2")->IntegerValue(), 40000);
    EXPECT_EQ(root->Get("i8")->IntegerValue(), -2);
    EXPECT_EQ(root->Get("f")->Kind(), CPPlistKind::Real);
    EXPECT_DOUBLE_EQ(root->Get("f")->RealValue(), 0.5);
    EXPECT_DOUBLE_EQ(root->Get("d")->RealValue(), 12.5);
    EXPECT_EQ(root->Get("t")->Kind(), CPPlistKind::Boolean);
    EXPECT_TRUE(root->Get("t")->BoolValue());
    EXPECT_FALSE(root->Get("n")->BoolValue());
    ASSERT_EQ(root->Get("date")->Kind(), CPPlistKind::Date);
    EXPECT_DOUBLE_EQ(root->Get("date")->DateValue(), 978307200.0 + 86400);
    EXPECT_EQ(root->Get("data")->DataValue(), (std::vector<UInt8>{0x01, 0xFF}));
    EXPECT_EQ(root->Get("s")->Text(), "é€");
    ASSERT_EQ(root->Get("l")->Kind(), CPPlistKind::Array);
    EXPECT_EQ(root->Get("l")->At(0)->Text(), "a");
    EXPECT_EQ(root->Get("l")->At(1)->Kind(), CPPlistKind::Dictionary);

    // Through the common entry too.
    EXPECT_EQ(XML(CPPlistFromBytes(Assemble(objects))), XML(root));
}

TEST(PlistBinary, BrokenFilesAreRefusedWithoutReadingOutside)
{
    const std::string good = Assemble({{0xA2, 1, 2}, Ascii("abc"), {0x11, 0x01, 0x00}});
    ASSERT_TRUE(CPPlistFromBinary(good));
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(CPPlistFromBinary(good.substr(0, cut))) << cut;

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a reference outside the table", Assemble({{0xA1, 7}})},
        {"an array holding itself", Assemble({{0xA1, 0}})},
        {"a loop through two arrays", Assemble({{0xA1, 1}, {0xA1, 0}})},
        {"a key that is no text", Assemble({{0xD1, 1, 1}, {0x10, 1}})},
        {"a text longer than the file", Assemble({{0x5F, 0x10, 0xFF}})},
        {"an array count past the end", Assemble({{0xAF, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
        {"an unknown marker", Assemble({{0x70}})},
        {"a root outside the table", Assemble({{0x09}}, 3)},
        {"a date past the year 9999", Assemble({{0x33, 0x45, 0xC5, 0xD2, 0x37, 0xE0, 0x00, 0x00, 0x00}})},
        {"a 128-bit integer too large", Assemble({{0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CPPlistFromBinary(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlistBinary, SharedSubTreesCannotMultiplyWithoutEnd)
{
    // Forty arrays each holding the next one twice: 2^40 elements if expanded.
    std::vector<Bytes> objects;
    for (UInt8 i = 0; i < 40; ++i)
        objects.push_back({0xA2, UInt8(i + 1), UInt8(i + 1)});
    objects.push_back({0x09});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CPPlistFromBinary(Assemble(objects)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A text shared by many dictionaries (as the phones' writer does) is fine.
    std::vector<Bytes> shared = {{0xA3, 1, 1, 1}, {0xD1, 2, 3}, Ascii("id"), {0x10, 7}};
    CPPlistRef root = CPPlistFromBinary(Assemble(shared));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Count(), 3u);
    EXPECT_EQ(root->At(2)->Get("id")->IntegerValue(), 7);
}

TEST(PlistBinary, WrittenTreesReadBackTheSame)
{
    auto root = CPPlistObject::NewDictionary();
    root->Set("nom", CPPlistObject::NewString("Compte courant é 😀"));
    root->Set("solde", CPPlistObject::NewReal(-12.5));
    root->Set("grand", CPPlistObject::NewInteger(-5000000000LL));
    root->Set("ok", CPPlistObject::NewBoolean(true));
    root->Set("date", CPPlistObject::NewDate(1710504000));
    root->Set("data", CPPlistObject::NewData(std::vector<UInt8>(300, 7)));
    auto events = CPPlistObject::NewArray();
    for (int i = 0; i < 400; ++i) {   // more than 255 objects and more than 15 elements
        auto event = CPPlistObject::NewDictionary();
        event->Set("from", CPPlistObject::NewInteger(i));
        events->Append(event);
    }
    root->Set("events", events);
    root->Set("vide", CPPlistObject::NewArray());
    std::string error;
    CPPlistRef back = CPPlistFromBinary(CPPlistToBinary(*root), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(XML(back), XML(root));
}

// U+0000 is a character of the binary form's texts and keys, in one byte or two: kept as
// it stands, and the XML form, which cannot hold it, refuses the tree.
TEST(PlistBinary, ANulInATextOrAKeyIsKept)
{
    const std::string nul("\0", 1);
    for (const std::string& text : {"Pain" + nul + "Lait", "Caf\u00E9" + nul + nul, nul}) {
        auto root = CPPlistObject::NewDictionary();
        root->Set("libl", CPPlistObject::NewString(text));
        root->Set("cl" + nul + "\u00E9", CPPlistObject::NewInteger(1));
        std::string error;
        CPPlistRef back = CPPlistFromBinary(CPPlistToBinary(*root), &error);
        ASSERT_TRUE(back) << error;
        ASSERT_TRUE(back->Get("libl"));
        EXPECT_EQ(back->Get("libl")->Text(), text);
        EXPECT_TRUE(back->Get("cl" + nul + "\u00E9"));
        EXPECT_FALSE(CPPlistHoldsInXML(*back));
    }
}

TEST(PlistBinary, FilesAreReadInEitherFormAndTooLargeOnesAreRefused)
{
    TempFolder folder;
    auto root = CPPlistObject::NewDictionary();
    root->Set("id", CPPlistObject::NewInteger(42));
    folder.Write("binaire.plist", CPPlistToBinary(*root));
    folder.Write("xml.plist", CPPlistToXML(*root));
    for (const char* name : {"binaire.plist", "xml.plist"}) {
        CPPlistRef read = CPPlistReadFile(folder.Path(name));
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->Get("id")->IntegerValue(), 42) << name;
    }
    const std::string big = folder.Path("grand.plist");
    folder.Write("grand.plist", CPPlistToXML(*root));
    std::filesystem::resize_file(big, kCPPlistMaxFileSize + 1);
    std::string error;
    EXPECT_FALSE(CPPlistReadFile(big, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::create_directories(folder.Path("dossier.plist"));
    EXPECT_FALSE(CPPlistReadFile(folder.Path("dossier.plist")));
}
