#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPPasswordScrambler.h"
#include "records/CompteInfos.h"
#include "records/RemiseInfos.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/ZEBCompteDefaultValues.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/TestText.h"

namespace {

constexpr CPDate kPinnedNow = 3790407600u;   // 10/02/2024 12:00 Paris

Bytes NativeDevise(DeviseCode code)
{
    Bytes b(4);
    std::memcpy(b.data(), &code, 4);
    return b;
}

} // namespace

TEST(CompteInfos, Defaults)
{
    CompteInfos infos;
    Image e(382);
    e.LE32(0, 0xA5B1C91D).U8(4, 1).LE32(6, kPinnedNow).LE32(10, kPinnedNow);
    e.Raw(18, {0x00, 0x09, 0x09, 0x01}).U8(346, 1).U8(380, 1);
    EXPECT_BYTES(BytesOf(infos), e.bytes);

    // Init leaves the two padding bytes alone.
    Bytes b = BytesOf(infos);
    b[365] = 0x77;
    b[381] = 0x66;
    SetBytes(infos, b);
    CompteInfos::Init(infos);
    EXPECT_EQ(BytesOf(infos)[365], 0x77);
    EXPECT_EQ(BytesOf(infos)[381], 0x66);
}

TEST(CompteInfos, BigEndianFileFormFieldByField)
{
    CompteInfos c;
    c.header.dataID = 1;
    c.fileVersion = 3;
    CompteInfos::SetPassword(c, PString("x"));
    const UInt8 scrambledX = c.passWord[1];
    c.report.Set(1, 2, 3);
    c.total.Set(-4, -5, -6);
    c.tvaTotaux.Set(7, 8);
    c.autoIncrement = 0x0102;
    c.nbOfOperations = 0x0304;
    c.linked = 1;
    c.linkID = -3;
    c.compteTVA = 1;
    c.compteTitres = 1;
    c.historiqueDate = kPinnedNow - 10;
    c.historiqueOffset = 0x01020304;
    c.devise = 'EUR ';
    c.reload = 1;
    c.lastReloadDate = kPinnedNow - 20;
    c.reservedDate = kPinnedNow - 30;
    c.converted = 1;
    c.typeOfCompte = 4;
    c.lockDate = kPinnedNow - 40;
    const Bytes memory = BytesOf(c);
    CompteInfos::ToFormat(c, CPDataEncoding::BigEndian());

    Image e(382);
    e.Raw(0, {0xA5, 0xB1, 0xC9, 0x1D}).U8(4, 1).BE32(6, kPinnedNow).BE32(10, kPinnedNow).BE32(14, 1);
    e.Raw(18, {0x03, 0x09, 0x09, 0x01}).U8(22, 1).U8(23, scrambledX);
    for (int i = 0; i < 8; ++i)
        e.BEDouble(278 + 8 * i, double(i < 3 ? i + 1 : i < 6 ? -(i + 1) : i + 1));
    e.BE16(342, 0x0102).BE16(344, 0x0304).U8(346, 1).U8(347, 1).BE16(348, 0xFFFD).U8(350, 1).U8(351, 1);
    e.BE32(352, kPinnedNow - 10).BE32(356, 0x01020304).Raw(360, NativeDevise('EUR ')).U8(364, 1);
    e.BE32(366, kPinnedNow - 20).BE32(370, kPinnedNow - 30).U8(374, 1).U8(375, 4);
    e.BE32(376, kPinnedNow - 40).U8(380, 1);
    EXPECT_BYTES(BytesOf(c), e.bytes);

    CompteInfos::FromFormat(c, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(c), memory);
    CompteInfos::ToFormat(c, CPDataEncoding::Native());
    EXPECT_BYTES(BytesOf(c), memory);
    CompteInfos::Swap(c);
    CompteInfos::Swap(c);
    EXPECT_BYTES(BytesOf(c), memory);
}

TEST(CompteInfos, PasswordIsAlwaysWrittenScrambledAndReadInAnyMode)
{
    CompteInfos c;
    EXPECT_FALSE(CompteInfos::HasPassword(c));
    CompteInfos::SetPassword(c, PString("s\x8E" "same 2024"));
    EXPECT_TRUE(CompteInfos::HasPassword(c));
    EXPECT_EQ(c.crypt, kCPCryptScrambled);
    EXPECT_NE(PString(c.passWord), PString("s\x8E" "same 2024"));

    PString clear;
    CompteInfos::GetPassword(c, clear);
    EXPECT_EQ(clear, PString("s\x8E" "same 2024"));
    EXPECT_TRUE(CompteInfos::CheckPassword(c, PString("s\x8E" "same 2024")));
    EXPECT_FALSE(CompteInfos::CheckPassword(c, PString("s\x8E" "same 2025")));
    EXPECT_FALSE(CompteInfos::CheckPassword(c, PString("")));

    // A password kept as typed (mode 0) by an older file still reads and checks.
    c.crypt = kCPCryptNone;
    SetText(c.passWord, "ancien");
    CompteInfos::GetPassword(c, clear);
    EXPECT_EQ(clear, PString("ancien"));
    EXPECT_TRUE(CompteInfos::CheckPassword(c, PString("ancien")));

    // Rewriting it scrambles it and leaves nothing of the clear text in the field.
    CompteInfos::SetPassword(c, PString("ab"));
    EXPECT_EQ(c.crypt, kCPCryptScrambled);
    EXPECT_EQ(c.passWord[0], 2);
    for (int i = 3; i < 256; ++i)
        EXPECT_EQ(c.passWord[i], 0) << i;

    // An unknown mode reads as no password and matches nothing typed.
    c.crypt = 7;
    CompteInfos::GetPassword(c, clear);
    EXPECT_TRUE(clear.IsEmpty());
    EXPECT_FALSE(CompteInfos::CheckPassword(c, PString("ab")));
}

TEST(ZEBCompteDefaultValues, DefaultsAndFileForm)
{
    ZEBCompteDefaultValues v;
    const Bytes defaults = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_BYTES(BytesOf(v), defaults);

    v.debCred = 1;
    v.status = 2;
    v.mode = 0x0102;
    v.categorie = 0x0304;
    v.tvaDep = 5;
    v.tvaRec = 6;
    v.affectation = 7;
    ZEBCompteDefaultValues::ToFormat(v, CPDataEncoding::BigEndian());
    const Bytes file = {0x01, 0x02, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xFE, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07};
    EXPECT_BYTES(BytesOf(v), file);
    ZEBCompteDefaultValues::FromFormat(v, CPDataEncoding::BigEndian());
    EXPECT_EQ(v.mois, kDefaultMonthCurrent);
    EXPECT_EQ(v.mode, 0x0102);
}

TEST(ZEBCompteBanqueInfos, TextsAreReEncodedCardNumbersAreNot)
{
    ZEBCompteBanqueInfos b;
    EXPECT_EQ(BytesOf(b), Bytes(657, 0));

    const Bytes card = {0x80, 0x8E, 0xA5, 0xFF, 0x31};
    std::memcpy(b.oldCB1, card.data(), card.size());
    SetText(b.ville, "Orl\x8E" "ans");   // Mac Roman e-acute
    SetText(b.contacts[2].Phone, "01\x8E");
    SetText(b.noEmetteur, "1234567890123");
    const Bytes memory = BytesOf(b);

    ZEBCompteBanqueInfos::ToFormat(b, CPDataEncoding::Windows());
    EXPECT_EQ(Bytes(b.oldCB1, b.oldCB1 + 5), card);
    EXPECT_EQ(b.ville[4], 0xE9);
    EXPECT_EQ(b.contacts[2].Phone[3], 0xE9);
    EXPECT_EQ(PString(b.noEmetteur), PString("1234567890123"));
    ZEBCompteBanqueInfos::FromFormat(b, CPDataEncoding::Windows());
    EXPECT_BYTES(BytesOf(b), memory);

    ZEBCompteBanqueInfos::ToFormat(b, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(b), memory);
}

TEST(ZEBCompteBanqueInfos, ALongerEncodingStaysInsideItsField)
{
    // Thirty characters with line ends: CR LF in Windows text would need more room.
    ZEBCompteBanqueInfos b;
    std::string ville(28, 'a');
    ville += "\r\r";
    SetText(b.ville, ville);
    std::memset(b.horaires, 0x55, sizeof b.horaires);
    b.unused193 = 0x44;
    ZEBCompteBanqueInfos::ToFormat(b, CPDataEncoding::Windows());
    EXPECT_LE(b.ville[0], 30);
    EXPECT_EQ(b.unused193, 0x44);
    EXPECT_EQ(b.horaires[0], 0x55);
    ZEBCompteBanqueInfos::FromFormat(b, CPDataEncoding::Windows());
    EXPECT_EQ(PString(b.ville), PString(ville.c_str()));
}

TEST(SmallSettings, RemiseAndPointageDefaults)
{
    RemiseInfos r;
    Image e(12);
    e.U8(8, 1);
    EXPECT_BYTES(BytesOf(r), e.bytes);
    PointageInfos p;
    EXPECT_BYTES(BytesOf(p), Bytes(12, 0));
}
