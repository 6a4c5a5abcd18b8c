#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPDate.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestText.h"

namespace {

std::string TextOf(const unsigned char* field) { return std::string(reinterpret_cast<const char*>(field + 1), field[0]); }

template <class R>
Bytes ConvertedDirectly(R r, const CPDataEncoding& context)
{
    R::ToFormat(r, context);
    return BytesOf(r);
}

} // namespace

class ComptePrefs : public ServicesTest {};

TEST_F(ComptePrefs, ReportSettingsCoverTheCurrentYear)
{
    services.SetNow(2025, 3, 3);
    ZEBCompteBilanPrefs b;
    EXPECT_EQ(b.period.begin, CPMakeDate(1, 1, 2025));
    EXPECT_EQ(b.period.end, CPMakeDate(31, 12, 2025));
    EXPECT_EQ(CPGetDay(b.period.end), 31);
    EXPECT_EQ(b.devise, 0u);
    EXPECT_EQ(b.showCumul, 1);
    EXPECT_EQ(b.showObjectifs, 0);
    EXPECT_EQ(b.displayMode, 1);

    ZEBCompteFiltresPrefs f;
    f.setID = 0x0102;
    ZEBCompteFiltresPrefs::ToFormat(f, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(f), Image(22).Raw(4, {1, 1, 1, 1}).BE16(10, 1).BE32(12, CPMakeDate(1, 1, 2025))
                                 .BE32(16, CPMakeDate(31, 12, 2025)).BE16(20, 0x0102).bytes);

    ZEBCompteAffectationsPrefs a;
    a.display_ttc = 1;
    ZEBCompteAffectationsPrefs::ToFormat(a, CPDataEncoding::BigEndian());
    EXPECT_EQ(BytesOf(a)[20], 1);

    ZEBCompteTitresPrefs t;
    EXPECT_EQ(t.showFisc, 0);
    EXPECT_EQ(t.period.begin, CPMakeDate(1, 1, 2025));
    ZEBCompteTresorPrefs c;
    EXPECT_EQ(c.horizZoom, 1);
    EXPECT_EQ(c.vertZoom, 50);
    EXPECT_EQ(c.simuOffset, 200);
    c.simuDate = CPMakeDate(5, 6, 2025);
    ZEBCompteTresorPrefs::ToFormat(c, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(c), Image(28).Raw(4, {1, 1, 1}).BE16(8, 1).BE16(10, 50).BE32(12, CPMakeDate(1, 1, 2025))
                                 .BE32(16, CPMakeDate(31, 12, 2025)).BE16(22, 200).BE32(24, CPMakeDate(5, 6, 2025)).bytes);
}

TEST_F(ComptePrefs, OperationsListDefaults)
{
    ZEBCompteListPrefs p;
    Image e(52);
    e.U8(4, 1).U8(8, 2).U8(9, 1).LE16(10, 5).LE16(14, 3).LE16(16, 9).U8(18, 1);
    e.U8(40, 1);   // remiseInfos.group
    e.U8(45, 1).U8(47, 1).Raw(48, {1, 1, 1});
    EXPECT_BYTES(BytesOf(p), e.bytes);

    SetText(p.pointageReleve, "\x8E");
    SetText(p.remiseInfos.no, "R\x8E");
    p.pointageDate = 3790407600u;
    ZEBCompteListPrefs::ToFormat(p, CPDataEncoding(2, 2, 1));
    Image f(52);
    f.U8(4, 1).U8(8, 2).U8(9, 1).BE16(10, 5).BE16(14, 3).BE16(16, 9).U8(18, 1).BE32(22, 3790407600u);
    f.Text(26, "\xE9").Text(32, "R\xE9").U8(40, 1).U8(45, 1).U8(47, 1).Raw(48, {1, 1, 1});
    EXPECT_BYTES(BytesOf(p), f.bytes);
}

TEST_F(ComptePrefs, StatementLinesSettingsShiftOnlyTheirDates)
{
    ZEBCompteInternetPrefs p;
    p.date = 3790407600u;
    p.importDate = 3790407600u + 60;
    p.encoursMode = 3;
    p.solde = 10.5;
    ZEBCompteInternetPrefs::ToFormat(p, CPDataEncoding(1, 1, 2));
    EXPECT_EQ(p.date, 3790407600u - kCPSeconds1904To1970);
    EXPECT_EQ(+p.importDate, 3790407600u + 60 - kCPSeconds1904To1970);
    EXPECT_EQ(p.encoursMode, 3);
    EXPECT_EQ(p.solde, 10.5);
    ZEBCompteInternetPrefs::FromFormat(p, CPDataEncoding(1, 1, 2));
    EXPECT_EQ(p.date, 3790407600u);

    ZEBCompteInternetPrefs d;
    EXPECT_BYTES(BytesOf(d), Image(34).U8(12, 1).U8(13, 1).U8(22, 1).U8(28, 1).U8(29, 1).U8(30, 2)
                                 .U8(31, 1).U8(32, 1).bytes);
}

TEST_F(ComptePrefs, ScheduleThresholds)
{
    ZEBCompteEcheancierPrefs p;
    ZEBCompteEcheancierPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), Image(40).U8(0, 1).BEDouble(2, 20).U8(10, 1).BEDouble(12, 20).U8(20, 1)
                                 .BEDouble(22, 1500).U8(30, 1).BEDouble(32, 0).bytes);
}

TEST_F(ComptePrefs, DownloadSettingsConvertOnlyTheParametersInUse)
{
    ZEBComptePointagePrefs p;
    EXPECT_EQ(TextOf(p.url), "https://");
    EXPECT_EQ(p.paramsNbr, 5);
    EXPECT_EQ(p.crypt, 1);

    const struct {
        SInt16 count;
        int converted;
    } cases[] = {{2, 2}, {9, 5}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        ZEBComptePointagePrefs::Init(p);
        p.paramsNbr = c.count;
        for (int i = 0; i < 5; ++i)
            SetText(p.params[i], "\x8E");
        SetText(p.login, "l\x8E");
        ZEBComptePointagePrefs::ToFormat(p, CPDataEncoding(2, 2, 1));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(TextOf(p.params[i]), i < c.converted ? "\xE9" : "\x8E") << c.count << " " << i;
        EXPECT_EQ(TextOf(p.login), "l\xE9");
        EXPECT_EQ(BytesOf(p)[514], UInt8(UInt16(c.count) >> 8));   // big-endian count
        ZEBComptePointagePrefs::FromFormat(p, CPDataEncoding(2, 2, 1));
        EXPECT_EQ(p.paramsNbr, c.count);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(TextOf(p.params[i]), "\x8E") << c.count << " " << i;
    }
}

TEST_F(ComptePrefs, BankSitePasswordIsNeverStoredNorRead)
{
    ZEBComptePointagePrefs p;
    SetText(p.login, "jdupont");
    SetText(p.password, "motdepasse");
    ZEBComptePointagePrefs::ToFormat(p, CPDataEncoding::BigEndian());
    const Bytes stored = BytesOf(p);
    for (size_t i = 2054; i < 2310; ++i)
        ASSERT_EQ(stored[i], 0) << i;

    // A password left in the field by an earlier version is dropped on reading.
    Bytes old = stored;
    old[2054] = 3;
    old[2055] = 'a';
    old[2056] = 'b';
    old[2057] = 'c';
    SetBytes(p, old);
    ZEBComptePointagePrefs::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(p.password[0], 0);
    EXPECT_EQ(TextOf(p.login), "jdupont");

    // Through the conversion by id as well, also for a record stored short.
    Bytes shortRecord = old;
    shortRecord.resize(2060);
    ZEBComptePrefs::FromFormat(kComptePrefPointage, shortRecord.data(), UInt32(shortRecord.size()),
                               CPDataEncoding::BigEndian());
    for (size_t i = 2054; i < 2060; ++i)
        EXPECT_EQ(shortRecord[i], 0) << i;
}

TEST_F(ComptePrefs, BankSitePasswordIsAskedInAMaskedField)
{
    ZEBComptePointagePrefs p;
    SetText(p.login, "jdupont");
    services.ExpectAskText("Mot de passe pour jdupont :", "s3cret");
    PString password;
    EXPECT_TRUE(ZEBComptePointagePrefs::AskPassword(p, password));
    EXPECT_TRUE(services.lastAskTextSecret);
    EXPECT_EQ(password, PString("s3cret"));
    EXPECT_EQ(p.password[0], 0);

    // Without a login the prompt names the bank's address; cancel gives nothing.
    ZEBComptePointagePrefs::Init(p);
    services.ExpectAskText("Mot de passe pour https:// :", "x", false);
    EXPECT_FALSE(ZEBComptePointagePrefs::AskPassword(p, password));
    EXPECT_TRUE(password.IsEmpty());
}

TEST_F(ComptePrefs, HandheldSettings)
{
    ZEBComptePalmPrefs p;
    EXPECT_BYTES(BytesOf(p), Image(270).Raw(266, {1, 1, 1}).bytes);
    p.linkID = 0x01020304;
    p.lastUpdate = 3790407600u;
    SetText(p.userName, "Zo\x8E");
    ZEBComptePalmPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), Image(270).BE32(2, 0x01020304).BE32(6, 3790407600u).Text(10, "Zo\x8E")
                                 .Raw(266, {1, 1, 1}).bytes);
}

TEST_F(ComptePrefs, ConversionByIdFollowsTheTable)
{
    const CPDataEncoding be = CPDataEncoding::BigEndian();
    auto byId = [&](SInt16 id, auto record) {
        Bytes b = BytesOf(record);
        ZEBComptePrefs::ToFormat(id, b.data(), UInt32(b.size()), be);
        return b;
    };
    ZEBCompteListPrefs list;
    EXPECT_BYTES(byId(1000, list), ConvertedDirectly(list, be));
    ZEBCompteBilanPrefs bilan;
    EXPECT_BYTES(byId(1001, bilan), ConvertedDirectly(bilan, be));
    ZEBCompteNotesPrefs notes;
    EXPECT_BYTES(byId(1002, notes), (Bytes{0x03, 0xE8}));
    ZEBDataViewerPrefs viewer;
    viewer.sortColumn = 2;
    for (SInt16 id : {1067, 1076, 1079, 1081, 1084, 1085})
        EXPECT_BYTES(byId(id, viewer), (Bytes{0x00, 0x02, 0x01, 0x00})) << id;
    ZEBCompteDefaultValues defaults;
    EXPECT_BYTES(byId(901, defaults), ConvertedDirectly(defaults, be));
    EXPECT_EQ(ZEBComptePrefs::RecordSize(904), 2310u);
    EXPECT_EQ(ZEBComptePrefs::RecordSize(1044), 40u);
    EXPECT_EQ(ZEBComptePrefs::RecordSize(1078), 7u);
    EXPECT_EQ(services.beeps, 0);
}

TEST_F(ComptePrefs, IdsOutsideTheTableBeepAndStayAsTheyAre)
{
    const Bytes bytes = {1, 2, 3, 4, 5, 6};
    const struct {
        SInt16 id;
        bool beeps;
    } cases[] = {
        {1083, false}, {10000, false}, {10004, false}, {10023, false}, {10039, false}, {10042, false},
        {1090, true},  {902, true},    {903, true},    {899, true},    {10005, true},  {10040, true},
        {10041, true}, {10043, true},  {1077, true},
    };
    for (const auto& c : cases) {
        const int before = services.beeps;
        Bytes b = bytes;
        ZEBComptePrefs::ToFormat(c.id, b.data(), UInt32(b.size()), CPDataEncoding::BigEndian());
        ZEBComptePrefs::FromFormat(c.id, b.data(), UInt32(b.size()), CPDataEncoding::BigEndian());
        EXPECT_BYTES(b, bytes);
        EXPECT_EQ(services.beeps - before, c.beeps ? 2 : 0) << c.id;
        EXPECT_EQ(ZEBComptePrefs::IsKeptAsStored(c.id), !c.beeps) << c.id;
    }
}

TEST_F(ComptePrefs, ShortRecordsConvertOnlyTheirOwnBytes)
{
    ZEBCompteListPrefs p;
    Bytes b = BytesOf(p);
    b.resize(12);
    b.push_back(0x77);   // beyond the stored length: never touched
    ZEBComptePrefs::ToFormat(1000, b.data(), 12, CPDataEncoding::BigEndian());
    EXPECT_BYTES(b, (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0x00, 0x05, 0x77}));
}
