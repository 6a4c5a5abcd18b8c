// The dialogs of scheduled and predefined records driven on the recording peer from a
// fixture account: what OK writes back, that cancel writes nothing, the month combos.
#include <gtest/gtest.h>

#include <cstring>

#include "account/ZEB3Compte.h"
#include "dialogs/CPDialog.h"
#include "editors/ZEBEditEchelonnement.h"
#include "editors/ZEBEditLibelleTelematique.h"
#include "editors/ZEBOpAutoMonthComboItem.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/dialogs/support/NextDialogPlatform.h"

namespace {

class ScheduleDialogs : public AccountTest {
protected:
    NextDialogPlatform platform;
    std::unique_ptr<ZEB3Compte> account = Create();

    void User(std::function<void(FakeDialogPeer&)> action) { platform.actions.push_back(std::move(action)); }
    static std::string Text(FakeDialogPeer& p, SInt32 index) { return p.Item(index)->text.ToUTF8(); }
    static std::string Entry(FakeDialogPeer& p, SInt32 index)
    {
        const auto* item = p.Item(index);
        if (item->selectedEntry < 0 || size_t(item->selectedEntry) >= item->entries.size())
            return "";
        return item->entries[size_t(item->selectedEntry)].title.ToUTF8();
    }
};

struct MonthCase {
    int combo;   // 0 auto, 1 predefined, 2 predefined sub-operation, 3 bank label
    SInt32 code;
    const char* shown;
    SInt32 back;
};

TEST_F(ScheduleDialogs, MonthCombosTranslateTheirCodes)
{
    const MonthCase cases[] = {
        {0, -3, "Mois précédent", -3}, {0, -2, "Mois courant", -2}, {0, -1, "Mois suivant", -1},
        {0, 0, "Mois courant", -2},    {0, 1, "Janvier", 1},        {0, 12, "Décembre", 12},
        {1, 0, "Mois suivant", -1},    {1, -2, "Mois courant", -2}, {1, 5, "Mai", 5},
        {2, -2, "Mois opération", -2}, {3, -2, "Mois précédent", -2}, {3, -1, "Mois courant", -1},
        {3, 0, "Mois suivant", 0},     {3, 3, "Mars", 3},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.combo) + " " + std::to_string(c.code));
        CPDialog d(1212, nullptr, 1, 2);
        SInt32 position = -1;
        std::unique_ptr<ZEBMonthComboItem> combo;
        switch (c.combo) {
        case 0: combo = std::make_unique<ZEBOpAutoMonthComboItem>(d, 14, 15, c.code, &position); break;
        case 1: combo = std::make_unique<ZEBOpPredMonthComboItem>(d, 14, 15, c.code, &position); break;
        case 2: combo = std::make_unique<ZEBSsOpPredMonthComboItem>(d, 14, 15, c.code, &position); break;
        default: combo = std::make_unique<ZEBCompteTelLibMonthItem>(d, 14, 15, c.code, &position); break;
        }
        FakeDialogPeer& p = FakeDialogPlatform::Peer(d);
        EXPECT_EQ(p.Item(14)->entries.size(), 15u);
        EXPECT_EQ(Entry(p, 14), c.shown);
        EXPECT_EQ(combo->GetValue(), c.back);
        EXPECT_FALSE(combo->IsDirty());
        combo.reset();
        EXPECT_EQ(p.Item(14)->entries.size(), 12u);   // the three entries go with the combo
    }
}

TEST_F(ScheduleDialogs, InstalmentsNeedTwoAndAReadableDate)
{
    ZEBEcheancesParams params;
    params.firstDate = CPMakeDate(15, 3, 2026);
    params.periodCount = 1;
    params.periodUnit = 5;
    params.count = 1;
    bool okWithOne = true, okWithTwo = false, okUnreadable = true;
    User([&](FakeDialogPeer& p) {
        okWithOne = p.Item(1)->enabled;
        p.Item(9)->selectText();
        p.Type(9, "2");
    });
    User([&](FakeDialogPeer& p) {
        okWithTwo = p.Item(1)->enabled;
        p.Item(4)->selectText();
        p.Paste(4, "xx");
    });
    User([&](FakeDialogPeer& p) {
        okUnreadable = p.Item(1)->enabled;
        p.PressReturn();   // refused while disabled
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditEchelonnementDialog(*account, params));
    EXPECT_FALSE(okWithOne);
    EXPECT_TRUE(okWithTwo);
    EXPECT_FALSE(okUnreadable);
    EXPECT_EQ(params.count, 1);   // cancel wrote nothing

    // OK writes the four values, the unit as the pop-up value plus 2.
    User([&](FakeDialogPeer& p) {
        p.Item(9)->selectText();
        p.Type(9, "4");
    });
    User([&](FakeDialogPeer& p) { p.PickEntry(7, 3); });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditEchelonnementDialog(*account, params));
    EXPECT_EQ(params.count, 4);
    EXPECT_EQ(params.periodUnit, 6);
    EXPECT_EQ(params.firstDate, CPMakeDate(15, 3, 2026));
    EXPECT_EQ(params.periodCount, 1);
}

TEST_F(ScheduleDialogs, BankLabelRuleSplitsAndJoinsItsName)
{
    LibelleTelematique record;
    LibelleTelematique::Init(record);
    record.mois = LibMinitelMonth(-1);
    PString name = PString::FromUTF8("PRLV EDF");
    std::string start, word, month;
    bool tiersHidden = false;
    User([&](FakeDialogPeer& p) {
        start = Text(p, 4);
        word = Text(p, 6);
        month = Entry(p, 14);
        tiersHidden = p.Item(23)->hidden;
        p.Paste(9, "Électricité");
    });
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditLibelleTelematiqueDialog(account.get(), name, record));
    EXPECT_EQ(start, "PRLV EDF");
    EXPECT_EQ(word, "");
    EXPECT_EQ(month, "Mois courant");
    EXPECT_TRUE(tiersHidden);
    EXPECT_EQ(name.ToUTF8(), "PRLV EDF\\");
    EXPECT_EQ(PString(record.libelle).ToUTF8(), "Électricité");
    EXPECT_EQ(SInt16(record.mois), -1);

    // With a backslash: start and word; cancel writes nothing.
    name = PString::FromUTF8("CB\\CARREFOUR");
    const LibelleTelematique before = record;
    User([&](FakeDialogPeer& p) {
        start = Text(p, 4);
        word = Text(p, 6);
        p.Paste(9, "x");
    });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditLibelleTelematiqueDialog(account.get(), name, record));
    EXPECT_EQ(start, "CB");
    EXPECT_EQ(word, "CARREFOUR");
    EXPECT_EQ(name.ToUTF8(), "CB\\CARREFOUR");
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    // An empty start is refused.
    name = PString::FromUTF8("\\MOT");
    services.ExpectAlert("obligatoire");
    User([&](FakeDialogPeer& p) { p.PressReturn(); });
    User([&](FakeDialogPeer& p) { p.PressEscape(); });
    EXPECT_FALSE(ZEBEditLibelleTelematiqueDialog(account.get(), name, record));
}

} // namespace
