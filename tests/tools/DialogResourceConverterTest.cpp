#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CPException.h"
#include "core/CPMemory.h"
#include "core/files/CPResourceManager.h"
#include "core/CPStatus.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"
#include "tools/DialogResourceConverter.h"

namespace {

void PutWord(std::string& bytes, int value)
{
    bytes += char((value >> 8) & 0xFF);
    bytes += char(value & 0xFF);
}

void PutRect(std::string& bytes, int top, int left, int bottom, int right)
{
    PutWord(bytes, top);
    PutWord(bytes, left);
    PutWord(bytes, bottom);
    PutWord(bytes, right);
}

// An item list built item by item, in the classic layout.
struct Ditl {
    std::string items;
    int count = 0;

    Ditl& Item(int type, const std::string& data, int top, int left, int bottom, int right)
    {
        items += std::string(4, '\0');
        PutRect(items, top, left, bottom, right);
        items += char(type);
        items += char(data.size());
        items += data;
        if (data.size() & 1)
            items += '\xEE';   // the pad byte: never read as data
        ++count;
        return *this;
    }
    Ditl& Control(int cntlID, int top, int left, int bottom, int right)
    {
        std::string data;
        PutWord(data, cntlID);
        return Item(7, data, top, left, bottom, right);
    }
    std::string Bytes(int countField) const
    {
        std::string bytes;
        PutWord(bytes, countField);
        return bytes + items;
    }
    std::string Bytes() const { return Bytes(count - 1); }
};

std::string Dlog(int top, int left, int bottom, int right)
{
    std::string bytes;
    PutRect(bytes, top, left, bottom, right);
    bytes += std::string(12, '\0');
    bytes += "\x05Titre";   // the window title: not used
    return bytes;
}

std::string Cntl(int top, int left, int bottom, int right, int procID, const std::string& title)
{
    std::string bytes;
    PutRect(bytes, top, left, bottom, right);
    bytes += std::string(8, '\0');   // value, visible, max, min
    PutWord(bytes, procID);
    bytes += std::string(4, '\0');   // reference constant
    bytes += char(title.size());
    return bytes + title;
}

struct Resource {
    ResType type;
    ResID id;
    std::string name;   // Mac Roman
    std::string bytes;
};

// A resource file written with our own Resource Manager.
void WriteResourceFile(const std::string& path, const std::vector<Resource>& resources)
{
    ASSERT_EQ(FSCreateResourceFile(path), noErr);
    ResFileRefNum ref = kResFileNotOpened;
    ASSERT_EQ(FSOpenResourceFile(path, fsRdWrPerm, &ref), noErr);
    for (const Resource& r : resources) {
        Handle h = NewHandle(UInt32(r.bytes.size()));
        std::copy(r.bytes.begin(), r.bytes.end(), *h);
        Str255 name;
        name[0] = UInt8(r.name.size());
        std::copy(r.name.begin(), r.name.end(), name + 1);
        AddResource(h, r.type, r.id, name);
        ASSERT_EQ(ResError(), noErr);
    }
    CloseResFile(ref);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fragment's lines after its head (the switch's opening brace).
std::vector<std::string> Body(const std::string& fragment)
{
    std::vector<std::string> lines;
    const size_t start = fragment.find("\t{\r\n");
    EXPECT_NE(start, std::string::npos);
    for (size_t at = start + 4; at < fragment.size();) {
        const size_t end = fragment.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(fragment.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct DialogConverterTest : ::testing::Test {
    TempFolder folder;
    ScriptedServices services;
    CPServicesScope scope{&services};

    std::string Convert(const std::vector<Resource>& resources)
    {
        WriteResourceFile(folder.Path("Dialogs.rsrc"), resources);
        ConvertDialogResourceFile(folder.Path("Dialogs.rsrc"), folder.Path("Dialogs.rsrc.cpp"));
        return ReadFile(folder.Path("Dialogs.rsrc.cpp"));
    }
};

const std::string kTab6 = "\t\t\t\t\t\t";

} // namespace

TEST_F(DialogConverterTest, OneDialogItemByItem)
{
    Ditl ditl;
    ditl.Item(4, "OK", 100, 200, 120, 280)                 // first push button: the default
        .Item(4, "Annuler", 100, 100, 120, 180)            // any later one: a plain button
        .Item(136, "Nom :", 10, 10, 26, 60)                // disabled static text, odd length
        .Item(16, "", 10, 70, 26, 280)                     // read after the pad byte
        .Control(200, 0, 0, 0, 0)                          // a push-button control, its frame from 'CNTL'
                                                           // (control data is its id's bytes, as Mac Roman)
        .Control(201, 40, 10, 60, 200)                     // a pop-up
        .Control(999, 70, 10, 90, 200)                     // no such 'CNTL': no type, the DITL's frame
        .Item(5, "Garder", 0, 0, 0, 0)                     // an empty frame: no type
        .Item(6, "Un", 130, 10, 146, 60)
        .Item(0, "", 150, 10, 170, 60)
        .Item(32, "\x01\x80", 150, 70, 182, 102)
        .Item(64, std::string("\x00\x81", 2), 150, 110, 182, 142);
    const std::string fragment = Convert({
        {'DLOG', 128, "R\x8Eglages", Dlog(40, 50, 240, 450)},
        {'DITL', 128, "liste", ditl.Bytes()},
        {'CNTL', 200, "", Cntl(44, 300, 64, 380, 0, "Appliquer")},
        {'CNTL', 201, "", Cntl(40, 10, 60, 200, 1008, "Mode :")},
    });

    EXPECT_EQ(fragment.rfind("#include \"builtin/dialogs/ZEBCocoaDialogs.h\"\r\n", 0), 0u);
    const std::vector<std::string> expected = {
        "\t\tcase 128 :",
        "\t\t\treturn begin_dialog(\"R\xC3\xA9glages\", 11, 50, 400, 40, 200)",
        kTab6 + "add_dialog_item(1, \"OK\", kItemTypeDefaultButton, 200, 80, 100, 20)",
        kTab6 + "add_dialog_item(2, \"Annuler\", kItemTypeButton, 100, 80, 100, 20)",
        kTab6 + "add_dialog_item(3, \"Nom :\", kItemTypeStaticText, 10, 50, 10, 16)",
        kTab6 + "add_dialog_item(4, \"\", kItemTypeEditText, 70, 210, 10, 16)",
        kTab6 + "add_dialog_item(5, \"\\000\xC2\xBB\", kItemTypeButton, 300, 80, 44, 20)",
        kTab6 + "add_dialog_item(6, \"\\000\xE2\x80\xA6\", kItemTypePopUpItem, 10, 190, 40, 20)",
        kTab6 + "add_dialog_item(7, \"\\003\xC3\x81\", , 10, 190, 70, 20)",
        kTab6 + "add_dialog_item(8, \"Garder\", , 0, 0, 0, 0)",
        kTab6 + "add_dialog_item(9, \"Un\", kItemTypeRadioButton, 10, 50, 130, 16)",
        kTab6 + "add_dialog_item(10, \"\", kItemTypeUserItem, 10, 50, 150, 20)",
        kTab6 + "add_dialog_item(11, \"\\001\xC3\x84\", kItemTypeIcon, 70, 32, 150, 32)",
        kTab6 + "add_dialog_item(12, \"\\000\xC3\x85\", kItemTypePicture, 110, 32, 150, 32)",
        kTab6 + "end_dialog()",
    };
    EXPECT_EQ(Body(fragment), expected);

    // The log lists each item; only the diagnostic shows the disabled text.
    auto logged = [&](const std::string& line) {
        return std::find(services.logLines.begin(), services.logLines.end(), line) != services.logLines.end();
    };
    EXPECT_TRUE(logged("DITL : R\xC3\xA9glages"));
    EXPECT_TRUE(logged("Button 0 : 4, disabled 0, title OK"));
    EXPECT_TRUE(logged("StaticText 2 : 136, disabled 1, title Nom :"));
    EXPECT_TRUE(logged("Is control with title Appliquer"));
    EXPECT_TRUE(logged("Is control with title Mode :"));
    services.VerifyAllConsumed();
}

TEST_F(DialogConverterTest, ListsWithoutWindowEmptyOrNegativeAndInStorageOrder)
{
    Ditl three;
    three.Item(8, "a", 0, 0, 10, 10).Item(8, "bb", 0, 0, 10, 10).Item(8, "ccc", 0, 0, 10, 10);
    const std::string fragment = Convert({
        {'DITL', 300, "Sans fen\x90tre", three.Bytes()},
        {'DITL', 301, "vide", Ditl().Bytes(-1)},
    });
    const std::vector<std::string> expected = {
        "\t\tcase 300 :",
        "\t\t\treturn begin_dialog(\"Sans fen\xC3\xAAtre\", 2, 0, 300, 0, 400)",
        kTab6 + "add_dialog_item(1, \"a\", kItemTypeStaticText, 0, 10, 0, 10)",
        kTab6 + "add_dialog_item(2, \"bb\", kItemTypeStaticText, 0, 10, 0, 10)",
        kTab6 + "add_dialog_item(3, \"ccc\", kItemTypeStaticText, 0, 10, 0, 10)",
        kTab6 + "end_dialog()",
        "\t\tcase 301 :",
        "\t\t\treturn begin_dialog(\"vide\", -1, 0, 300, 0, 400)",
        kTab6 + "end_dialog()",
    };
    EXPECT_EQ(Body(fragment), expected);
}

TEST_F(DialogConverterTest, AnUnknownKindEndsItsDialogAfterAnAlertAndTheNextGoesOn)
{
    Ditl bad;
    bad.Item(4, "OK", 0, 0, 20, 80).Item(3, "?", 0, 0, 20, 80).Item(8, "jamais", 0, 0, 20, 80);
    Ditl good;
    good.Item(8, "suite", 0, 0, 20, 80);
    services.ExpectAlert("Type de DialogItem inconnu !");
    const std::string fragment = Convert({{'DITL', 1, "", bad.Bytes()}, {'DITL', 2, "", good.Bytes()}});
    services.VerifyAllConsumed();
    const std::vector<std::string> expected = {
        "\t\tcase 1 :",
        "\t\t\treturn begin_dialog(\"\", 2, 0, 300, 0, 400)",
        kTab6 + "add_dialog_item(1, \"OK\", kItemTypeDefaultButton, 0, 80, 0, 20)",
        kTab6 + "end_dialog()",
        "\t\tcase 2 :",
        "\t\t\treturn begin_dialog(\"\", 0, 0, 300, 0, 400)",
        kTab6 + "add_dialog_item(1, \"suite\", kItemTypeStaticText, 0, 80, 0, 20)",
        kTab6 + "end_dialog()",
    };
    EXPECT_EQ(Body(fragment), expected);
    EXPECT_NE(std::find(services.logLines.begin(), services.logLines.end(),
                        "Unknown 1 with type 3, item type 3, control 0, disabled 0, title ? -> 0"),
              services.logLines.end());
}

TEST_F(DialogConverterTest, QuotesBackslashesAndLineEndsAreEscaped)
{
    Ditl ditl;
    ditl.Item(8, "Dire \"oui\" \\ ou\rnon\t1", 0, 0, 20, 80);
    const std::string fragment = Convert({{'DITL', 5, "a\"b\\c", ditl.Bytes()}});
    const std::vector<std::string> body = Body(fragment);
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[1], "\t\t\treturn begin_dialog(\"a\\\"b\\\\c\", 0, 0, 300, 0, 400)");
    EXPECT_EQ(body[2],
              kTab6 + "add_dialog_item(1, \"Dire \\\"oui\\\" \\\\ ou\\015non\\0111\", kItemTypeStaticText, 0, 80, 0, 20)");
}

TEST_F(DialogConverterTest, ATruncatedListEndsWithItsLastWholeItem)
{
    Ditl ditl;
    ditl.Item(8, "entier", 0, 0, 20, 80).Item(8, "coup\xE9", 0, 0, 20, 80);
    std::string bytes = ditl.Bytes(2);   // claims a third item
    bytes.resize(bytes.size() - 3);      // and cuts the second
    const std::string fragment = Convert({{'DITL', 7, "", bytes}});
    const std::vector<std::string> body = Body(fragment);
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[2], kTab6 + "add_dialog_item(1, \"entier\", kItemTypeStaticText, 0, 80, 0, 20)");
    EXPECT_EQ(body[3], kTab6 + "end_dialog()");
}

TEST_F(DialogConverterTest, ADamagedMapIsRefusedWithItsNameAndNothingIsWritten)
{
    WriteResourceFile(folder.Path("Dialogs.rsrc"), {{'DITL', 1, "", Ditl().Bytes(-1)}});
    std::string bytes = ReadFile(folder.Path("Dialogs.rsrc"));
    // The map offset now points past the end of the file.
    bytes[4] = '\x7F';
    folder.Write("Dialogs.rsrc", bytes);
    try {
        ConvertDialogResourceFile(folder.Path("Dialogs.rsrc"), folder.Path("out.cpp"));
        FAIL() << "a damaged map was read";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), mapReadErr);
        const std::string message = e.GetMessage().ToUTF8();
        EXPECT_NE(message.find("Dialogs.rsrc"), std::string::npos) << message;
        EXPECT_NE(message.find("endommagée"), std::string::npos) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.cpp")));
}

TEST_F(DialogConverterTest, ThePanelsNameTheFragmentAndACancelWritesNothing)
{
    WriteResourceFile(folder.Path("Dialogs.rsrc"), {{'DITL', 1, "", Ditl().Bytes(-1)}});
    services.ExpectOpenFile(folder.Path("Dialogs.rsrc")).ExpectSaveFile(folder.Path("sortie.cpp"));
    ConvertDialogResources();
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Dialogs.rsrc.cpp");
    EXPECT_NE(ReadFile(folder.Path("sortie.cpp")).find("case 1 :"), std::string::npos);

    services.ExpectOpenFile(folder.Path("Dialogs.rsrc")).ExpectSaveFile("", false);
    ConvertDialogResources();
    services.ExpectOpenFile("", false);
    ConvertDialogResources();
    services.VerifyAllConsumed();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

#ifdef ZEB_CXX
// The fragment is C++ that builds the descriptions: closed into a function, it compiles
// whatever the item texts hold.
TEST_F(DialogConverterTest, TheFragmentCompiles)
{
    Ditl ditl;
    ditl.Item(4, "OK", 100, 200, 120, 280)
        .Item(8, "\"\\\r?\?=\x7F 9", 10, 10, 26, 60)
        .Control(404, 0, 0, 0, 0)
        .Item(16, "", 0, 0, 0, 0);
    const std::string fragment = Convert({{'DLOG', 128, "D\"lg\\", Dlog(40, 50, 240, 450)},
                                          {'DITL', 128, "", ditl.Bytes()},
                                          {'DITL', 129, "", Ditl().Bytes(-1)}});
    const size_t split = fragment.find("\tswitch");
    ASSERT_NE(split, std::string::npos);
    const std::string source = fragment.substr(0, split) +
                               "const CPDialogDescription* Converted(int32_t theDialogID)\n{\n" +
                               fragment.substr(split) + "\t}\n\treturn nullptr;\n}\n";
    folder.Write("check.cpp", source);
    const std::string command = std::string(ZEB_CXX) + " -std=c++20 -fsyntax-only -Werror=return-type -I" +
                                ZEB_SOURCE_ROOT + " " + folder.Path("check.cpp") + " 2>" + folder.Path("errors.txt");
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder.Path("errors.txt"));
}
#endif
