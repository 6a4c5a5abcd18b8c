#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPDate.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestText.h"

namespace {

std::string TextOf(const unsigned char* field) { return std::string(reinterpret_cast<const char*>(field + 1), field[0]); }

} // namespace

class UserPrefs : public ServicesTest {};

TEST_F(UserPrefs, DatedDefaults)
{
    services.SetNow(2025, 2, 10);
    ZEBLivreComptesInfos livre;
    EXPECT_EQ(livre.debut, CPMakeDate(1, 1, 2024));
    EXPECT_EQ(livre.fin, CPMakeDate(31, 12, 2024));
    EXPECT_EQ(livre.whichComptes, 0);

    ZEBUserBudgetPrefs budget;
    EXPECT_EQ(budget.period.begin, CPMakeDate(1, 1, 2025));
    EXPECT_EQ(budget.displayMode, 1);

    ZEBUserBackupPrefs backup;
    EXPECT_EQ(+backup.nextDate, CPGetCurrentDate());
    EXPECT_EQ(+backup.delay, 7);
    const CPDate now = backup.nextDate;
    ZEBUserBackupPrefs::ToFormat(backup, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(backup), Image(10).BE32(2, now).BE32(6, 7).bytes);
}

TEST_F(UserPrefs, CurrencyConverterKeepsItsCodes)
{
    ZEBEuroConverterPrefs p;
    EXPECT_EQ(p.firstDevise, DeviseCode('FRF '));
    EXPECT_EQ(p.secondDevise, DeviseCode('EUR '));
    EXPECT_EQ(p.firstToSecond, 1);
    p.firstAmount = 100;
    p.secondAmount = 15.24;
    Bytes codes(8);
    std::memcpy(codes.data(), &p.firstDevise, 4);
    std::memcpy(codes.data() + 4, &p.secondDevise, 4);
    ZEBEuroConverterPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), Image(26).Raw(0, {codes[0], codes[1], codes[2], codes[3]}).BEDouble(4, 100)
                                 .Raw(12, {codes[4], codes[5], codes[6], codes[7]}).BEDouble(16, 15.24)
                                 .U8(24, 1).bytes);
}

TEST_F(UserPrefs, SmallRecordsDefaults)
{
    EXPECT_BYTES(BytesOf(ZEBUserSoldesPrefs()), Image(6).LE16(4, 1).bytes);
    EXPECT_BYTES(BytesOf(ZEBGraphViewPrefs()), (Bytes{4, 1, 1, 1, 1, 1, 0}));
    EXPECT_BYTES(BytesOf(ZEBUserComptesPrefs()), Image(6).U8(4, 1).bytes);
    EXPECT_BYTES(BytesOf(ZEBUserEcheancierPrefs()), Bytes{0});
    EXPECT_BYTES(BytesOf(ZEBSmallNoteInfos()), Image(12).LE16(4, 200).LE16(6, 250).LE32(8, 128).bytes);

    ZEBSmallNoteInfos n;
    n.position = {1, 2, 300, 400};
    ZEBSmallNoteInfos::ToFormat(n, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(n), Image(12).BE16(0, 1).BE16(2, 2).BE16(4, 300).BE16(6, 400).BE32(8, 128).bytes);

    ZEBUserSendSoldesPrefs s;
    EXPECT_EQ(s.sendMethod, 4);
    EXPECT_EQ(s.emailDelay, 8);
    SetText(s.email, "a@b.fr");
    SetText(s.text1037, "\x8E");
    s.emailNextDate = 3790407600u;
    ZEBUserSendSoldesPrefs::ToFormat(s, CPDataEncoding(2, 2, 2));
    EXPECT_EQ(TextOf(s.text1037), "\xE9");
    EXPECT_EQ(BytesOf(s)[520], 0x00);
    EXPECT_EQ(BytesOf(s)[521], 0x08);
    ZEBUserSendSoldesPrefs::FromFormat(s, CPDataEncoding(2, 2, 2));
    EXPECT_EQ(s.emailNextDate, 3790407600u);
    EXPECT_EQ(TextOf(s.text1037), "\x8E");
}

TEST_F(UserPrefs, ModuleDisplayRecord)
{
    ZEBModuleDisplayPrefs p;
    EXPECT_BYTES(BytesOf(p), (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));

    SetBytes(p, Bytes{0x00, 0x5A, 0x10, 0x00, 0x00, 0x00});
    ZEBModuleDisplayPrefs::Init(p);
    EXPECT_BYTES(BytesOf(p), (Bytes{0x01, 0x5A, 0xFF, 0xFF, 0xFF, 0xFF}));

    p.pad1 = 0;
    p.id = 300;
    ZEBModuleDisplayPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), (Bytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x2C}));
    ZEBModuleDisplayPrefs::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(+p.id, 300);
}

TEST_F(UserPrefs, HandheldIndexKeepsItsOwnForm)
{
    ZEBUserSynchroMobilePrefs p;
    EXPECT_EQ(p.pdaIndex, 1);
    ZEBUserSynchroMobilePrefs::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), (Bytes{0x00, 0x01, 0x00, 0x00}));
    ZEBUserSynchroMobilePrefs::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(p.pdaIndex, 1);

    for (SInt32 v : {0, 2, 200, 300, 32767}) {
        p.pdaIndex = v;
        ZEBUserSynchroMobilePrefs::ToFormat(p, CPDataEncoding::BigEndian());
        ZEBUserSynchroMobilePrefs::FromFormat(p, CPDataEncoding::BigEndian());
        EXPECT_EQ(p.pdaIndex, v);
    }
    p.pdaIndex = 5;
    ZEBUserSynchroMobilePrefs::ToFormat(p, CPDataEncoding::Native());
    EXPECT_EQ(p.pdaIndex, 5);
}

TEST_F(UserPrefs, RemoteFolderPasswordIsNeverWrittenNorRead)
{
    ZEBRemoteFolderPrefs p;
    EXPECT_BYTES(BytesOf(p), Bytes(772, 0));
    p.lastUpdate = 3790407600u;
    SetText(p.login, "moi");
    SetText(p.password, "clair");
    SetText(p.folderName, "Dossier");
    ZEBRemoteFolderPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    // No epoch shift, the password bytes zero.
    EXPECT_BYTES(BytesOf(p), Image(772).BE32(0, 3790407600u).Text(4, "moi").Text(516, "Dossier").bytes);

    Bytes stored = BytesOf(p);
    stored[260] = 2;
    stored[261] = 'p';
    stored[262] = 'w';
    SetBytes(p, stored);
    ZEBRemoteFolderPrefs::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_EQ(p.lastUpdate, 3790407600u);
    EXPECT_EQ(TextOf(p.login), "moi");
    for (size_t i = 260; i < 516; ++i)
        ASSERT_EQ(BytesOf(p)[i], 0) << i;

    // Epoch 1970: the date stays as it is.
    ZEBRemoteFolderPrefs::ToFormat(p, CPDataEncoding(1, 1, 2));
    EXPECT_EQ(p.lastUpdate, 3790407600u);
}

TEST_F(UserPrefs, ConversionByIdFollowsTheGroupTable)
{
    const CPDataEncoding be = CPDataEncoding::BigEndian();
    ZEBUserSoldesPrefs soldes;
    Bytes b = BytesOf(soldes);
    ZEBUserPrefs::ToFormat(1003, b.data(), UInt32(b.size()), be);
    EXPECT_BYTES(b, Image(6).BE16(4, 1).bytes);

    ZEBUserAddressPrefs address;
    SetText(address.userAddress.town, "S\x8E" "te");
    b = BytesOf(address);
    ZEBUserPrefs::ToFormat(1014, b.data(), UInt32(b.size()), CPDataEncoding::Windows());
    EXPECT_EQ(b[192 + 2], 0xE9);   // town

    ZEBCompteBilanPrefs bilan;
    for (SInt16 id : {1008, 1010}) {
        b = BytesOf(bilan);
        ZEBUserPrefs::ToFormat(id, b.data(), UInt32(b.size()), be);
        EXPECT_EQ(b[11], 1) << id;   // displayMode, big-endian
    }
    ZEBDataViewerPrefs viewer;
    for (SInt16 id : {1046, 1049, 1051, 1063, 1066, 1082, 1088, 1091}) {
        b = BytesOf(viewer);
        ZEBUserPrefs::ToFormat(id, b.data(), UInt32(b.size()), be);
        EXPECT_BYTES(b, (Bytes{0, 0, 1, 0})) << id;
    }
    EXPECT_EQ(ZEBUserPrefs::RecordSize(1035), 1294u);
    EXPECT_EQ(ZEBUserPrefs::RecordSize(1096), 257u);
    EXPECT_EQ(ZEBUserPrefs::RecordSize(1077), 4u);
    EXPECT_EQ(services.beeps, 0);

    const Bytes bytes = {9, 8, 7, 6};
    const struct {
        SInt16 id;
        bool beeps;
    } cases[] = {
        {10000, false}, {10001, false}, {10005, false}, {10029, false}, {10035, false}, {10042, false},
        {1083, true},   {1000, true},   {10002, true},  {10004, true},  {10030, true},  {10034, true},
        {10043, true},  {1050, true},
    };
    for (const auto& c : cases) {
        const int before = services.beeps;
        b = bytes;
        ZEBUserPrefs::FromFormat(c.id, b.data(), UInt32(b.size()), be);
        EXPECT_BYTES(b, bytes);
        EXPECT_EQ(services.beeps - before, c.beeps ? 1 : 0) << c.id;
    }
}
