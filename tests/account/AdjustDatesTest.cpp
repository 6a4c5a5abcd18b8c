// The two date-adjustment actions and the multi-account clipboard copy.
#include "account/actions/ZEBCompteAdjustDatesPointageAction.h"
#include "account/actions/ZEBCompteAdjustOpPrevuesAction.h"
#include "account/actions/ZEBComptesCopyAction.h"
#include "account/ZEBCompteListsExport.h"
#include "core/CPDate.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "storage/CPImExStructure.h"
#include "tests/account/ActionTestSupport.h"

namespace {

class AdjustDatesTest : public ActionsTest {
protected:
    CPDate now = CPGetCurrentDate();
    UInt32 AddDated(const char* label, OpStatus status, CPDate date)
    {
        Operation op = MakeOperation(label, -10, status, date);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
};

TEST_F(AdjustDatesTest, PlannedDatesMoveToTomorrowAndUndoRestoresThem)
{
    const UInt32 late = AddDated("Hier", kOpPrevu, now - kCPSecondsPerDay);
    const UInt32 later = AddDated("Demain", kOpPrevu, now + 2 * kCPSecondsPerDay);
    const UInt32 committed = AddDated("Engagé", kOpEngage, now - kCPSecondsPerDay);
    services.ExpectAsk("Reporter les dates des opérations prévues", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAdjustOpPrevuesAction(*account)));
    EXPECT_EQ(+Get(late).date, now + 86400);
    EXPECT_EQ(+Get(later).date, now + 2 * kCPSecondsPerDay);
    EXPECT_EQ(+Get(committed).date, now - kCPSecondsPerDay);
    handler.Undo();
    EXPECT_EQ(+Get(late).date, now - kCPSecondsPerDay);
}

TEST_F(AdjustDatesTest, OptionKeySkipsTheQuestionAndDeclineChangesNothing)
{
    const UInt32 late = AddDated("Hier", kOpPrevu, now - kCPSecondsPerDay);
    services.ExpectAsk("Reporter les dates des opérations prévues", false);
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAdjustOpPrevuesAction(*account)));
    EXPECT_EQ(+Get(late).date, now - kCPSecondsPerDay);
    services.modifiers = kCPOptionKey;
    EXPECT_TRUE(handler.SubmitAction(new ZEBCompteAdjustOpPrevuesAction(*account)));
    EXPECT_EQ(+Get(late).date, now + kCPSecondsPerDay);
}

TEST_F(AdjustDatesTest, ReconciliationDatesNeedAReconciledOperation)
{
    const UInt32 late = AddDated("Hier", kOpPrevu, now - kCPSecondsPerDay);
    services.modifiers = kCPOptionKey;
    EXPECT_FALSE(handler.SubmitAction(new ZEBCompteAdjustDatesPointageAction(*account)));
    EXPECT_EQ(handler.GetAction(), nullptr);
    EXPECT_EQ(Get(late).datePointe, 0u);
}

TEST_F(AdjustDatesTest, ReconciliationDatesMoveAfterTodayAndAfterTheLastStatement)
{
    const CPDate last = now - 10 * kCPSecondsPerDay;
    AddDated("Pointé", kOpPointe, last);
    const UInt32 planned = AddDated("Prévu", kOpPrevu, now - kCPSecondsPerDay);
    const UInt32 old = AddDated("Ancien", kOpEngage, last - kCPSecondsPerDay);
    const UInt32 recent = AddDated("Récent", kOpEngage, now - kCPSecondsPerDay);
    services.ExpectAsk("Reporter les dates de pointage", true);
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAdjustDatesPointageAction(*account)));
    EXPECT_EQ(Get(planned).datePointe, now + kCPSecondsPerDay);
    EXPECT_EQ(Get(old).datePointe, last + kCPSecondsPerDay);
    EXPECT_EQ(Get(recent).datePointe, 0u);
    handler.Undo();
    EXPECT_EQ(Get(planned).datePointe, 0u);
    EXPECT_EQ(Get(old).datePointe, 0u);
}

TEST_F(AdjustDatesTest, CopyOfSeveralAccountsGoesToTheClipboardAndIsNotKept)
{
    std::unique_ptr<ZEB3Compte> other = Create("Autre.zebcompte");
    const UInt32 first = AddOp("Premier", -12.5);
    AddSous(first, -2.5, 0, "Part");
    Operation op = MakeOperation("Second", 4, kOpEngage);
    UInt32 second = 0;
    other->AddOperation(op, second);

    class Sets : public ZEBCompteSetsAccess {
    public:
        CPResourceSet* GetCategories() const override { return nullptr; }
        CPResourceSet* GetAffectations() const override { return nullptr; }
        CPResourceSet* GetModes() const override { return nullptr; }
        CPResourceSet* GetTitres() const override { return nullptr; }
    } sets;
    ZEBOpDataStructure fields(sets);
    CPImExStructure layout(&fields, false);
    auto* copy = new ZEBComptesCopyAction(layout);
    copy->AddData({account.get(), kZEBActionDataOperation, 0, first});
    copy->AddData({other.get(), kZEBActionDataOperation, 0, second});
    copy->AddData({other.get(), 2, 0, second});   // no operation: skipped
    EXPECT_EQ(copy->GetDataCount(), 3u);
    EXPECT_FALSE(handler.SubmitAction(copy));
    std::string text;
    ASSERT_TRUE(services.PasteboardGet(kCPPasteboardTextType, text));
    int lines = 0;
    for (char c : text)
        lines += c == '\r';
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("Premier"), std::string::npos);
    EXPECT_NE(text.find("Part"), std::string::npos);
    EXPECT_NE(text.find("Second"), std::string::npos);
}

TEST_F(AdjustDatesTest, ListsExportWritesThreeTextFiles)
{
    ZEBCompteCategoriesSet* categories = account->GetCategories();
    Categorie record;
    PString name = PString::FromUTF8("Loyer");
    categories->Add(categories->UniqueID(), name, &record, sizeof record, nullptr);
    CPFileSpec made;
    ASSERT_TRUE(ZEBExportAccountLists(*account, Spec("Listes"), made));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path("Listes")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files.size(), 3u);
    bool found = false;
    for (const std::string& f : files)
        found = found || folder.Read("Listes/" + f).find("Loyer") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(AdjustDatesTest, DeferredCardPaymentTakesItsRuleAndAnOrdinaryModeTheNextDay)
{
    const CPDate last = now - 10 * kCPSecondsPerDay;
    AddDated("Pointé", kOpPointe, last);
    ZEBCompteModesSet* modes = account->GetModes();
    Mode card;
    card.debitModeType.Enabled = true;
    card.debitModeType.ModeType = 2;
    card.debitModeType.Types.Differed.MonthDay = 5;
    card.debitModeType.Types.Differed.StopDay = 25;
    const ResID cardId = modes->UniqueID();
    PString cardName = PString::FromUTF8("Carte différée");
    modes->Add(cardId, cardName, &card, sizeof card, nullptr);
    Mode cheque;
    const ResID chequeId = modes->UniqueID();
    PString chequeName = PString::FromUTF8("Chèque");
    modes->Add(chequeId, chequeName, &cheque, sizeof cheque, nullptr);

    Operation paid = MakeOperation("Carte", -20, kOpEngage, last - kCPSecondsPerDay);
    paid.mode = cardId;
    UInt32 paidId = 0;
    account->AddOperation(paid, paidId);
    Operation written = MakeOperation("Chèque", -30, kOpEngage, last - kCPSecondsPerDay);
    written.mode = chequeId;
    UInt32 writtenId = 0;
    account->AddOperation(written, writtenId);

    services.modifiers = kCPOptionKey;
    ASSERT_TRUE(handler.SubmitAction(new ZEBCompteAdjustDatesPointageAction(*account)));
    Mode stored;
    modes->Read(cardId, &stored, sizeof stored);
    const ModeTypeInfo rule = stored.debitModeType;
    const CPDate expected = account->ComputeModeDate(last, rule);
    EXPECT_NE(expected, last + kCPSecondsPerDay);
    EXPECT_EQ(Get(paidId).datePointe, expected);
    EXPECT_EQ(Get(writtenId).datePointe, last + kCPSecondsPerDay);
}

} // namespace
