#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPPlatformBridges.h"
#include "tests/support/ScriptedServices.h"

namespace {

CPData Bytes(const std::string& s) { return CPData(s.begin(), s.end()); }

std::string HandleText(Handle h) { return std::string(*h, GetHandleSize(h)); }

} // namespace

class BridgeTest : public ServicesTest {};

TEST_F(BridgeTest, StringsInEncodings)
{
    const unsigned char ete[] = {3, 0x83, 't', 0x8E};  // "Été" in Mac Roman
    EXPECT_EQ(StringWithPStringEncoding(ete, kCPMacOSRomanStringEncoding), "Été");
    EXPECT_EQ(StringWithPStringEncoding(ete, kCPASCIIStringEncoding), std::nullopt);
    EXPECT_EQ(StringWithPStringEncoding(ete, kCPUTF8StringEncoding), std::nullopt);
    EXPECT_EQ(StringWithPStringEncoding(nullptr, kCPMacOSRomanStringEncoding), std::nullopt);
    const char latin[] = "\xC9t\xE9";
    EXPECT_EQ(StringWithPtrSizeEncoding(latin, 3, kCPISOLatin1StringEncoding), "Été");
    EXPECT_EQ(StringWithPtrSizeEncoding("\xC3\xA9", 2, kCPUTF8StringEncoding), "é");
    EXPECT_EQ(StringWithPtrSizeEncoding("abc", 3, CPStringEncoding(99)), std::nullopt);

    CPStackHandle h(CPNewHandleFromBytes("caf\x8E", 4));
    EXPECT_EQ(StringWithHandleEncoding(h.GetHandle(), kCPMacOSRomanStringEncoding), "café");
    EXPECT_EQ(StringWithHandleEncoding(h.GetHandle(), kCPASCIIStringEncoding), std::nullopt);
    EXPECT_FALSE(HIsLocked(h.GetHandle()));

    EXPECT_EQ(StringWithFourCharCode('TEXT'), "TEXT");
    EXPECT_EQ(StringWithFourCharCode('EUR '), "EUR ");

    CPDate d = CPMakeDate(5, 3, 2024);
    EXPECT_EQ(StringWithDate(&d), "05/03/24");
    EXPECT_EQ(StringWithDate(nullptr), "");
}

TEST_F(BridgeTest, StringsToBuffersAndHandles)
{
    char buf[255];
    EXPECT_STREQ(StringToCString("Été", buf), "\x83t\x8E");
    EXPECT_STREQ(StringToCString("a\u4E00b", buf), "");
    EXPECT_EQ(std::strlen(StringToCString(std::string(300, 'x'), buf)), 254u);
    EXPECT_STREQ(StringToUTF8String("Été", buf), "Été");
    // 127 two-byte characters fill 254 bytes; one more does not fit and is cut whole.
    std::string long_e;
    for (int i = 0; i < 128; ++i)
        long_e += "é";
    EXPECT_EQ(std::strlen(StringToUTF8String(long_e, buf)), 254u);

    CPStackHandle mac(StringToHandle("Été €"));
    EXPECT_EQ(HandleText(mac.GetHandle()), "\x83t\x8E \xDB");
    CPStackHandle lossy(StringToHandleWithEncoding("a\u4E00é", kCPMacOSRomanStringEncoding));
    EXPECT_EQ(HandleText(lossy.GetHandle()), "a?\x8E");
    CPStackHandle ascii(StringToHandleWithEncoding("Été", kCPASCIIStringEncoding));
    EXPECT_EQ(HandleText(ascii.GetHandle()), "?t?");
    CPStackHandle utf8(StringToHandleWithEncoding("Été", kCPUTF8StringEncoding));
    EXPECT_EQ(HandleText(utf8.GetHandle()), "Été");
    EXPECT_EQ(StringToHandleWithEncoding("\xFF", kCPMacOSRomanStringEncoding), nullptr);
    CPStackHandle empty(StringToHandle(""));
    ASSERT_NE(empty.GetHandle(), nullptr);
    EXPECT_EQ(GetHandleSize(empty.GetHandle()), 0u);
}

TEST_F(BridgeTest, Base64BothWays)
{
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBase64ToString(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(DecodeBase64ToDataWithNewlines(c.encoded, false), Bytes(c.plain));
    }
    // 100 bytes give 136 characters: a line of 64, CR LF, 64, CR LF, 8.
    const CPData data(100, 0xA5);
    const std::string lines = EncodeBase64ToString(data);
    ASSERT_EQ(lines.size(), 136u + 4);
    EXPECT_EQ(lines.substr(64, 2), "\r\n");
    EXPECT_EQ(lines.substr(130, 2), "\r\n");
    EXPECT_EQ(EncodeBase64ToStringWithNewlines(data, false).size(), 136u);
    EXPECT_EQ(DecodeBase64ToData(lines), data);
    EXPECT_EQ(DecodeBase64ToData("Zm9v\nYmFy\r\n"), Bytes("foobar"));
    EXPECT_EQ(DecodeBase64ToDataWithNewlines("Zm9v\nYmFy", false), std::nullopt);
    EXPECT_EQ(DecodeBase64ToDataWithNewlines("Zg==Zg", false), std::nullopt);
    EXPECT_EQ(DecodeBase64ToDataWithNewlines("Zm9vY", false), std::nullopt);
}

TEST_F(BridgeTest, DataAndHandles)
{
    CPStackHandle h(CPNewHandleFromBytes("abcdef", 6));
    const CPData d = DataWithHandle(h.GetHandle());
    EXPECT_EQ(d, Bytes("abcdef"));
    EXPECT_TRUE(DataWithHandle(nullptr).empty());
    CPStackHandle back(DataToHandle(d));
    EXPECT_EQ(HandleText(back.GetHandle()), "abcdef");
    EXPECT_EQ(DataWithPtrAndSize("xyz", 2), Bytes("xy"));

    char buf[4] = {};
    EXPECT_EQ(DataToPtrMaxSize(d, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(DataToPtrMaxSize(Bytes("z"), buf, 4), 1u);

    EXPECT_TRUE(HasPrefixBytesLength(d, "abc", 3));
    EXPECT_FALSE(HasPrefixBytesLength(d, "abd", 3));
    EXPECT_TRUE(HasSuffixBytesLength(d, "ef", 2));
    EXPECT_FALSE(HasSuffixBytesLength(d, "abcdefg", 7));
    EXPECT_FALSE(HasSuffixBytesLength(d, "ef", 0));
    EXPECT_FALSE(HasPrefixBytesLength(d, nullptr, 2));
}

TEST_F(BridgeTest, ColoursRoundTrip)
{
    RGBColor out{};
    ColorToColor(CPPlatformColor{1.0, 0.0, 0.5, 1.0}, out);
    EXPECT_EQ(out.red, 65535);
    EXPECT_EQ(out.green, 0);
    EXPECT_EQ(out.blue, 32768);
    for (UInt16 v : {UInt16(0), UInt16(1), UInt16(32768), UInt16(65534), UInt16(65535)}) {
        const CPPlatformColor c = ColorWithColor(RGBColor{v, v, v});
        EXPECT_EQ(c.alpha, 1.0);
        ColorToColor(c, out);
        EXPECT_EQ(out.red, v);
        EXPECT_EQ(out.blue, v);
    }
    EXPECT_EQ(ColorWithColorAndAlpha(RGBColor{0, 0, 0}, 0.25).alpha, 0.25);
    ColorToColor(CPPlatformColor{-0.5, 2.0, 0.0, 1.0}, out);
    EXPECT_EQ(out.red, 0);
    EXPECT_EQ(out.green, 65535);
}

TEST_F(BridgeTest, FontIDsOfFamilyNames)
{
    EXPECT_EQ(FontIDWithName("Times"), 0x85F1);
    EXPECT_EQ(FontIDWithName("Helvetica"), 0x09FE);
    EXPECT_EQ(FontIDWithName("Courier"), 0x275F);
    EXPECT_EQ(FontIDWithName("Arial"), 5);
    EXPECT_EQ(FontIDWithName("Geneva"), 3);
    EXPECT_EQ(FontIDWithName("System"), 0);
    // Case does not change the letters' values; the length is in the high byte.
    EXPECT_EQ(FontIDWithName("times"), 0x85F1);
    EXPECT_EQ(FontIDWithName("Lucida Grande") & 0x1F00, 13 << 8);
}

TEST_F(BridgeTest, PasteboardThroughTheServices)
{
    const char ete[] = "\x83t\x8E";  // "Été" in Mac Roman
    CPPutScrap('TEXT', ete, 3);
    EXPECT_EQ(services.pasteboard.at(kCPPasteboardTextType), "Été");
    EXPECT_TRUE(CPScrapHasType('TEXT'));
    EXPECT_FALSE(CPScrapHasType('XMDT'));
    Handle h = nullptr;
    ASSERT_TRUE(CPGetScrap('TEXT', &h));
    EXPECT_EQ(HandleText(h), ete);
    // A handle given back is refilled rather than replaced.
    const Handle same = h;
    services.pasteboard[kCPPasteboardTextType] = "a\u4E00";
    ASSERT_TRUE(CPGetScrap('TEXT', &h));
    EXPECT_EQ(h, same);
    EXPECT_EQ(HandleText(h), "a?");
    CPDisposeHandle(&h);

    // Other codes are named by their bytes in memory order and replace the text.
    const UInt32 code = 'XMDT';
    const std::string name(reinterpret_cast<const char*>(&code), 4);
    CPStackHandle data(CPNewHandleFromBytes("abc", 3));
    CPPutScrapHandle(code, data.GetHandle());
    EXPECT_EQ(CPPasteboardTypeName(code), name);
    EXPECT_TRUE(CPScrapHasType(code));
    EXPECT_FALSE(CPScrapHasType('TEXT'));
    ASSERT_TRUE(CPGetScrap(code, &h));
    EXPECT_EQ(HandleText(h), "abc");
    CPDisposeHandle(&h);
    EXPECT_FALSE(CPGetScrap('TEXT', &h));
    EXPECT_EQ(h, nullptr);

    CPPutScrapHandle('TEXT', nullptr);
    EXPECT_EQ(services.pasteboard.at(kCPPasteboardTextType), "");

    CPHandleStream stream;
    CPStreamWriteBytes(stream, "Caf\x8E\r", 5);
    stream.SetPosition(2, kCPFromStart);  // the whole content, wherever the position is
    CPPutScrapText(stream);
    EXPECT_EQ(services.pasteboard.at(kCPPasteboardTextType), "Café\r");
}

TEST_F(BridgeTest, HeadlessPasteboardKeepsOneItem)
{
    CPHeadlessServices headless;
    CPServicesScope scope(&headless);
    CPPutScrap('TEXT', "abc", 3);
    Handle h = nullptr;
    ASSERT_TRUE(CPGetScrap('TEXT', &h));
    EXPECT_EQ(HandleText(h), "abc");
    CPDisposeHandle(&h);
    CPPutScrap('XMDT', "x", 1);
    EXPECT_FALSE(CPScrapHasType('TEXT'));
    EXPECT_FALSE(CPPlaySoundFile("/nonexistent.aiff"));
    PString id;
    EXPECT_TRUE(CPGetBundleIdentifier(id.Data()));
    EXPECT_EQ(id.ToUTF8(), kCPApplicationIdentifier);
}

TEST_F(BridgeTest, BundleAndSystemVersions)
{
    PString version, major, minor, build;
    CPGetBundleVersion(version.Data(), major.Data(), minor.Data(), build.Data());
    EXPECT_EQ(version.ToUTF8(), "5.2.3");
    EXPECT_EQ(major.ToUTF8(), "5");
    EXPECT_EQ(minor.ToUTF8(), "2");
    EXPECT_EQ(build.ToUTF8(), "3");
    services.bundleVersion = "5.2a3";
    CPGetBundleVersion(version.Data(), major.Data(), minor.Data(), build.Data());
    EXPECT_EQ(major.ToUTF8(), "5");
    EXPECT_EQ(minor.ToUTF8(), "2");
    EXPECT_EQ(build.ToUTF8(), "");
    services.bundleVersion = "7.1b2";
    CPGetBundleVersion(version.Data(), nullptr, minor.Data(), nullptr);
    EXPECT_EQ(minor.ToUTF8(), "1");

    PString id("unchanged");
    services.bundleIdentifier = "";
    EXPECT_FALSE(CPGetBundleIdentifier(id.Data()));
    EXPECT_EQ(id.ToUTF8(), "unchanged");

    EXPECT_EQ(CPMakeSystemVersion(10, 9, 5), 16u * 65536 + 9 * 256 + 5);
    EXPECT_LT(CPMakeSystemVersion(10, 14, 0), CPMakeSystemVersion(10, 15, 6));
    EXPECT_LT(CPMakeSystemVersion(10, 15, 6), CPMakeSystemVersion(11, 0, 0));
    EXPECT_EQ(CPSystemVersionOfRelease("6.1.0-18-amd64"), CPMakeSystemVersion(6, 1, 0));
    EXPECT_EQ(CPSystemVersionOfRelease("5.15"), CPMakeSystemVersion(5, 15, 0));
    EXPECT_EQ(CPSystemVersionOfRelease("weird"), 0x60000u);
}

TEST_F(BridgeTest, TheSystemVersionIsTheCurrentGenerationWhateverTheKernel)
{
    // Version tests take the branch of current systems (11 and later), even on a kernel
    // whose own number reads older; the kernel's release stays for diagnostics.
    EXPECT_EQ(CPGetSystemVersion(), kCPCurrentSystemVersion);
    EXPECT_GE(CPGetSystemVersion(), CPMakeSystemVersion(11, 0, 0));
    utsname info{};
    ASSERT_EQ(uname(&info), 0);
    EXPECT_EQ(CPGetKernelRelease(), info.release);
    EXPECT_FALSE(CPGetKernelRelease().empty());
}

TEST_F(BridgeTest, ProcessAndSoundThroughTheServices)
{
    EXPECT_TRUE(CPIsFrontProcess());
    services.frontProcess = false;
    EXPECT_FALSE(CPIsFrontProcess());
    CPActivateApplication();
    EXPECT_EQ(services.activations, 1);
    EXPECT_TRUE(CPPlaySoundFile("/usr/share/sounds/intro.aiff"));
    services.soundsPlay = false;
    EXPECT_FALSE(CPPlaySoundFile("/missing.aiff"));
    EXPECT_EQ(services.soundsPlayed.size(), 2u);
}
