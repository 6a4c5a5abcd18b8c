#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPDate.h"
#include "records/Devise.h"
#include "records/Poste.h"
#include "records/UserCompte.h"
#include "records/prefs/ZEBStdUserPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/ZEBUserEcheancierItem.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestText.h"

namespace {

std::string TextOf(const unsigned char* field) { return std::string(reinterpret_cast<const char*>(field + 1), field[0]); }

} // namespace

class GroupRecords : public ServicesTest {};

TEST_F(GroupRecords, UserCompteDefaults)
{
    UserCompte c;
    Image e(456);
    for (int at = 6; at <= 13; ++at)
        e.U8(at, 1);   // save and the seven inclusion flags
    e.U8(89, 1).U8(354, 1).U8(355, 1);
    EXPECT_BYTES(BytesOf(c), e.bytes);

    Bytes dirty(456, 0xEE);
    SetBytes(c, dirty);
    UserCompte::Init(c);
    EXPECT_BYTES(BytesOf(c), e.bytes);   // byte 454 and the padding included
}

TEST_F(GroupRecords, UserCompteBigEndianFieldByField)
{
    UserCompte c;
    c.historique = 3790407600u;
    c.alias = 0x0102;
    c.reports.Set(1, 2, 3);
    c.sums.Set(4, 5, 6);
    c.plusValues.Set(7, 8, 9);
    c.devise = 0x0304;
    SetText(c.ownerName, "Dupont");
    SetText(c.bankName, "Banque");
    c.encours = -12.5;
    c.lockDate = 3790407600u - 86400;
    c.soldeInternet = 99.25;
    const Bytes memory = BytesOf(c);

    UserCompte::ToFormat(c, CPDataEncoding::BigEndian());
    Image e(456);
    e.BE32(0, 3790407600u).BE16(4, 0x0102);
    for (int at = 6; at <= 13; ++at)
        e.U8(at, 1);
    for (int i = 0; i < 9; ++i)
        e.BEDouble(14 + 8 * i, double(i + 1));
    e.BE16(86, 0x0304).U8(89, 1).BEDouble(346, -12.5).U8(354, 1).U8(355, 1);
    e.Text(356, "Dupont").Text(390, "Banque").BE32(442, 3790407600u - 86400).BEDouble(446, 99.25);
    EXPECT_BYTES(BytesOf(c), e.bytes);

    UserCompte::FromFormat(c, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(c), memory);
}

TEST_F(GroupRecords, UserComptePasswordIsScrambledAndChecked)
{
    UserCompte c;
    UserCompte::SetPassword(c, PString("secret"));
    EXPECT_EQ(c.hasPassword, 1);
    EXPECT_EQ(c.crypt, 1);
    EXPECT_NE(TextOf(c.password), "secret");
    EXPECT_TRUE(UserCompte::CheckPassword(c, PString("secret")));
    EXPECT_FALSE(UserCompte::CheckPassword(c, PString("Secret")));
    UserCompte::SetPassword(c, PString(""));
    EXPECT_EQ(c.hasPassword, 0);
}

TEST_F(GroupRecords, DeviseDefaultsAndCharacterSets)
{
    Devise d;
    EXPECT_EQ(d.taux, 1.0);
    EXPECT_EQ(d.base, 1.0);
    EXPECT_EQ(d.monnaie[0], 0);
    EXPECT_EQ(d.symbol[0], 0);

    // é is 0x8E in Mac Roman, 0xE9 in Windows-1252: only the symbol is re-encoded.
    SetText(d.monnaie, "Fran\x8E");
    SetText(d.symbol, "\x8E");
    Devise::ToFormat(d, CPDataEncoding::Windows());
    EXPECT_EQ(TextOf(d.symbol), "\xE9");
    EXPECT_EQ(TextOf(d.monnaie), "Fran\x8E");
    EXPECT_EQ(d.taux, 1.0);
    Devise::FromFormat(d, CPDataEncoding::Windows());
    EXPECT_EQ(TextOf(d.symbol), "\x8E");

    d.taux = 6.55957;
    Devise::ToFormat(d, CPDataEncoding::BigEndian());
    const Bytes stored = BytesOf(d);
    EXPECT_BYTES(Bytes(stored.begin(), stored.begin() + 16), Image(16).BEDouble(0, 6.55957).BEDouble(8, 1.0).bytes);
}

TEST_F(GroupRecords, BudgetItemsAndExtras)
{
    BudgetItem b;
    b.montant = 50;
    BudgetItem::InitMonth(b, 3, 2025);
    EXPECT_EQ(b.month, 3);
    EXPECT_EQ(b.year, 2025);
    EXPECT_EQ(+b.montant, 0.0);
    BudgetItem::ToFormat(b, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(b), Image(12).BE16(0, 3).BE16(2, 2025).bytes);

    PosteExtraItem x;
    x.note = 7;
    x.reserved3 = 9;
    SetText(x.formula, "=100*2");
    PosteExtraItem::InitMonth(x, 12, 2024);
    EXPECT_BYTES(BytesOf(x), Image(84).LE16(0, 12).LE16(2, 2024).bytes);

    SetText(x.formula, "\x8E");
    x.note = 0x0102;
    x.reserved2 = 0x03040506;
    PosteExtraItem::ToFormat(x, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(x), Image(84).BE16(0, 12).BE16(2, 2024).BE16(4, 0x0102).BE32(8, 0x03040506).Text(20, "\x8E").bytes);

    Poste p;
    p.colorID = 5;
    p.reserved5 = 1;
    Poste::ToFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), Image(22).BE16(0, 5).BE32(18, 1).bytes);
}

TEST_F(GroupRecords, ScheduleRecords)
{
    ZEBUserEcheancierHeader h;
    ZEBUserEcheancierHeader::ToFormat(h, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(h), Image(40).BE32(0, 1).bytes);

    ZEBUserEcheancierItem item;
    item.type = 2;
    item.compteID = 3;
    item.dataID = 0x01020304;
    item.date = 3790407600u;
    SetText(item.libelle, "Loyer");
    item.montant = -650;
    item.status = 1;
    item.position = -2;
    item.extra = 5;
    const Bytes memory = BytesOf(item);
    ZEBUserEcheancierItem::ToFormat(item, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(item), Image(66).U8(0, 2).BE16(2, 3).BE32(4, 0x01020304).BE32(8, 3790407600u)
                                    .Text(12, "Loyer").BEDouble(46, -650).U8(54, 1).BE16(56, 0xFFFE)
                                    .BE32(58, 5).bytes);
    ZEBUserEcheancierItem::FromFormat(item, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(item), memory);

    // A 1970-epoch context moves the date and swaps nothing.
    ZEBUserEcheancierItem::ToFormat(item, CPDataEncoding(1, 1, 2));
    EXPECT_EQ(item.date, 3790407600u - kCPSeconds1904To1970);
    EXPECT_EQ(item.compteID, 3);
}

TEST_F(GroupRecords, AddressEmptinessAndTexts)
{
    ZEBUserAddress a;
    EXPECT_TRUE(ZEBUserAddress::IsEmpty(a));
    SetText(a.codeAPE, "6201Z");
    EXPECT_FALSE(ZEBUserAddress::IsEmpty(a));

    ZEBUserAddressPrefs p;
    SetText(p.userAddress.town, "Orl\x8E" "ans");
    SetText(p.userAddress.email, "a@b.fr");
    ZEBUserAddressPrefs::ToFormat(p, CPDataEncoding::Windows());
    EXPECT_EQ(TextOf(p.userAddress.town), "Orl\xE9" "ans");
    EXPECT_EQ(TextOf(p.userAddress.email), "a@b.fr");
}

TEST_F(GroupRecords, DisplaySettingsDefaults)
{
    ZEBStdUserPrefs p;
    EXPECT_EQ(p.decimales, 2);
    EXPECT_EQ(p.milliers, 1);
    EXPECT_EQ(p.toolBarPos.v, 30);
    EXPECT_EQ(p.toolBarPos.h, 10);
    EXPECT_EQ(p.titresQtyDecimals, 5);
    EXPECT_EQ(p.linesListing, 1);

    const struct {
        int number;
        const char* utf8;
        UInt16 r, g, b;
    } cases[] = {
        {1, "Uni", 0, 0, 0},
        {2, "Dépense", 0x9999, 0, 0},
        {4, "Prévu", 0x9999, 0, 0x9999},
        {5, "Engagé", 0, 0x5555, 0},
        {11, "Période N-2", 0, 0, 0x7777},
        {12, "Couleur 12", 0, 0, 0},
        {17, "Couleur 17", 0, 0, 0},
        {32, "Couleur 32", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const UserColorItem& item = p.colors[c.number - 1];
        EXPECT_EQ(StringWithPString(item.name), c.utf8) << c.number;
        EXPECT_EQ(item.color.red, c.r) << c.number;
        EXPECT_EQ(item.color.green, c.g) << c.number;
        EXPECT_EQ(item.color.blue, c.b) << c.number;
    }
}

TEST_F(GroupRecords, DisplaySettingsFileForm)
{
    ZEBStdUserPrefs p;
    ZEBStdUserPrefs::ToFormat(p, CPDataEncoding::BigEndian());
    const Bytes b = BytesOf(p);
    EXPECT_BYTES(Bytes(b.begin(), b.begin() + 8), (Bytes{0x00, 0x02, 0x01, 0x00, 0x00, 0x1E, 0x00, 0x0A}));
    const size_t prevu = 8 + 3 * 28;
    EXPECT_BYTES(Bytes(b.begin() + prevu, b.begin() + prevu + 28),
                 Image(28).Text(0, "Pr\x8Evu").Raw(22, {0x99, 0x99, 0x00, 0x00, 0x99, 0x99}).bytes);
    EXPECT_BYTES(Bytes(b.begin() + 904, b.end()), (Bytes{0x01, 0x01, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00}));
    ZEBStdUserPrefs::FromFormat(p, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(p), BytesOf(ZEBStdUserPrefs()));

    // A Windows context re-encodes the colour names and keeps the numbers.
    ZEBStdUserPrefs::ToFormat(p, CPDataEncoding::Windows());
    EXPECT_EQ(TextOf(p.colors[1].name), "D\xE9" "pense");
    EXPECT_EQ(p.colors[1].color.red, 0x9999);
}
