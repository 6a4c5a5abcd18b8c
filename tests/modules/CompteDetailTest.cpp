// The account's detail module and the filters of one record, on the list fixture (a
// dozen operations, two split) and the fake platform.
#include <algorithm>

#include "account/ZEBCompteAttachments.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "account/sets/ZEBSelectionMaskDialog.h"
#include "storage/CPRecordChooser.h"
#include "ui/CPWindow.h"
#include "modules/details/ZEBCompteDetail.h"
#include "records/Chequier.h"
#include "records/Mode.h"
#include "records/ZEBSelectionMask.h"
#include "tests/modules/ListFixture.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPView.h"

namespace {

class CompteDetailTest : public ListFixture {
protected:
    FakePlatform platform;
    CPContainerView host{nullptr, nullptr, 1, 0, 0, 700, 400, 0};

    CPResID AddMode(const char* name)
    {
        Mode mode{};
        PString text = PString::FromUTF8(name);
        const CPResID id = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(id, text, mode, nullptr);
        return id;
    }
    void SetField(UInt32 id, CPResID Operation::*field, CPResID value)
    {
        Operation op;
        account->GetOperation(id, op);
        op.*field = value;
        account->ModifyOperation(id, op);
    }
    // A security's operation, as the operation dialog makes it.
    void SetSecurity(UInt32 id, CPResID security)
    {
        Operation op;
        account->GetOperation(id, op);
        op.isATitre = 1;
        op.titre = security;
        account->ModifyOperation(id, op);
    }
    std::vector<std::string> Labels(const ZEBCompteOperationFilter& filter)
    {
        std::vector<UInt32> ids;
        filter.Collect(ids);
        std::vector<std::string> out;
        for (UInt32 id : ids) {
            Operation op;
            account->GetOperation(id, op);
            out.push_back(PString(op.libelle).ToUTF8());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Labels(const ZEBCompteDetail& detail)
    {
        std::vector<std::string> out;
        for (const ZEBCompteDetailItem& item : detail.GetItems())
            out.push_back(item.libelle.ToUTF8());
        return out;
    }
    // Lines as drawn, from 1.
    std::string Cell(ZEBCompteDetail& detail, SInt32 line, CPListHeaderColumnID column)
    {
        PString text;
        detail.GetListView()->GetCellText(line, column, text);
        return text.ToUTF8();
    }
    std::vector<std::string> Titles(ZEBCompteDetail& detail)
    {
        std::vector<std::string> out;
        for (UInt32 n = 1; n <= detail.GetHeader().CountColumns(); ++n) {
            PString title;
            detail.GetHeader().GetColumnTitle(n, title);
            out.push_back(title.ToUTF8());
        }
        return out;
    }
    bool Enabled(ZEBCompteDetail& detail, CPCommand command)
    {
        bool enabled = false, marked = false;
        return detail.GetCommandState(command, enabled, marked) && enabled;
    }
};

TEST_F(CompteDetailTest, FiltersOfOneRecordPassTheOperationsThatCarryIt)
{
    const CPResID carte = AddMode("Carte");
    for (UInt32 id : {courses, essence, restaurant})
        SetField(id, &Operation::mode, carte);
    SetField(loyer, &Operation::affectation, 7);
    SetSecurity(hyper, 3);
    SetSecurity(cadeau, 3);
    SetField(salaire, &Operation::virementId, 4);
    SetField(impots, &Operation::automatique, 9);
    struct Case {
        const char* what;
        std::unique_ptr<ZEBCompteOperationFilter> filter;
        std::vector<std::string> labels;
    };
    Case cases[] = {
        {"mode", std::make_unique<ZEBCompteModeDetailFilter>(*account, carte), {"Courses", "Essence", "Restaurant"}},
        // A split passes when one of its parts is of the category.
        {"category of a part", std::make_unique<ZEBCompteCategorieDetailFilter>(*account, maison), {"Hypermarché"}},
        {"category", std::make_unique<ZEBCompteCategorieDetailFilter>(*account, alimentation),
         {"Courses", "Hypermarché"}},
        {"allocation", std::make_unique<ZEBCompteAffectationDetailFilter>(*account, 0, 7, 2, 2, 7), {"Loyer"}},
        // Planned only: the reconciled security operation is left out.
        {"security, planned", std::make_unique<ZEBCompteTitresDetailFilter>(*account, 0, 0, 1, 2, 3), {"Cadeau"}},
        {"security", std::make_unique<ZEBCompteTitresDetailFilter>(*account, 0, 0, 7, 2, 3),
         {"Cadeau", "Hypermarché"}},
        {"destination", std::make_unique<ZEBCompteDestinationDetailFilter>(*account, 4), {"Salaire"}},
        {"automatic operation", std::make_unique<ZEBCompteAutomatiqueDetailFilter>(*account, 9), {"Impôts"}},
        {"income only", std::make_unique<ZEBCompteAffectationDetailFilter>(*account, 0, 7, 1, 2, 7), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(*c.filter), c.labels) << c.what;
}

TEST_F(CompteDetailTest, ChequeBookFilterTakesTheNumbersOfTheBook)
{
    Chequier book{};
    book.first = 1000;
    book.number = 25;
    PString name = PString::FromUTF8("Carnet");
    const CPResID id = account->GetChequiers()->UniqueID();
    account->GetChequiers()->AddRecord(id, name, book, nullptr);
    auto cheque = [&](UInt32 op, const char* number) {
        Operation o;
        account->GetOperation(op, o);
        PString::FromUTF8(number).CopyTo(o.noCheque);
        account->ModifyOperation(op, o);
    };
    cheque(loyer, "1000");
    cheque(essence, "1024");
    cheque(courses, "1025");
    cheque(impots, "10a0");
    EXPECT_EQ(Labels(ZEBCompteChequierDetailFilter(*account, id)), (std::vector<std::string>{"Essence", "Loyer"}));
    // A book that does not read lets nothing pass.
    EXPECT_TRUE(Labels(ZEBCompteChequierDetailFilter(*account, CPResID(id + 50))).empty());
}

TEST_F(CompteDetailTest, ModeDetailWithRunningTotalListsTheModesOperationsByDate)
{
    const CPResID carte = AddMode("Carte");
    for (UInt32 id : {courses, essence, restaurant})
        SetField(id, &Operation::mode, carte);
    auto filter = std::make_unique<ZEBCompteModeDetailFilter>(*account, carte);
    filter->SetShowRunningTotal(true);
    auto* detail = new ZEBCompteDetail(*account, std::move(filter), 0, 0, 1, 1);
    detail->OpenIn(nullptr, &host, nullptr);
    EXPECT_EQ(Titles(*detail), (std::vector<std::string>{"Date", "Libellé", "Catégorie", "Montant", "Cumul"}));
    ASSERT_EQ(Labels(*detail), (std::vector<std::string>{"Essence", "Courses", "Restaurant"}));
    EXPECT_EQ(detail->GetListView()->CountLines(), 3);
    EXPECT_EQ(Cell(*detail, 1, kZEBDetailColumnDate), "12/01/2024");
    EXPECT_EQ(Cell(*detail, 2, kZEBDetailColumnCategorie), "Alimentation");
    EXPECT_EQ(Cell(*detail, 3, kZEBDetailColumnMontant), "-42,50");
    EXPECT_EQ(Cell(*detail, 3, kZEBDetailColumnCumul), "-152,50");
    EXPECT_EQ(detail->GetTotalsText().ToUTF8(), "Total : -152,50");

    // Without the running total there is no Cumul column.
    auto plain = std::make_unique<ZEBCompteModeDetailFilter>(*account, carte);
    auto* other = new ZEBCompteDetail(*account, std::move(plain), 0, 0, 1, 1);
    EXPECT_EQ(Titles(*other), (std::vector<std::string>{"Date", "Libellé", "Catégorie", "Montant"}));
    delete other;
    delete detail;
}

TEST_F(CompteDetailTest, SearchFollowsTheAccountAndARestoredArrayDropsGoneOperations)
{
    auto* detail = new ZEBCompteDetail(*account, nullptr, 0, 0, 1, 1);
    detail->OpenIn(nullptr, &host, nullptr);
    EXPECT_TRUE(detail->GetItems().empty());
    EXPECT_FALSE(detail->HasCriteria());
    // 4400 and 4401 on an empty list.
    EXPECT_TRUE(Enabled(*detail, kZEBDetailCriteriaCommand));
    EXPECT_TRUE(Enabled(*detail, kZEBDetailNewWindowCommand));
    EXPECT_FALSE(Enabled(*detail, kZEBDetailShowInListCommand));

    detail->SearchWith(LabelMask("ss", 1));
    ASSERT_TRUE(detail->HasCriteria());
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Assurance", "Essence"}));
    EXPECT_EQ(detail->GetStatusText().ToUTF8(), "2 opérations");
    // An operation that changes enters or leaves the lines.
    Operation op;
    account->GetOperation(loyer, op);
    PString::FromUTF8("Loyer assuré").CopyTo(op.libelle);
    account->ModifyOperation(loyer, op);
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Assurance", "Essence", "Loyer assuré"}));
    account->DeleteOperation(essence);
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Assurance", "Loyer assuré"}));

    detail->SetItemIds({essence, salaire, courses});
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Courses", "Salaire"}));
    delete detail;
}

TEST_F(CompteDetailTest, CriteriaOfARemovedCategorySearchWithWhatRemains)
{
    ZEBSelectionMask mask = LabelMask("Courses", 1);
    CPArray_T<ResID> ids;
    ids.AddItem(ResID(alimentation + 40));   // no longer in the account
    Handle categories = mask.categories;      // a packed member: set by value
    ZEBSelectionMask::SetIdList(categories, ids);
    mask.categories = categories;
    auto* detail = new ZEBCompteDetail(*account, nullptr, 0, 0, 1, 1);
    EXPECT_NO_THROW(detail->SearchWith(mask));
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Courses"}));
    delete detail;
}

TEST_F(CompteDetailTest, CriteriaDialogCancelledRunsNoSearch)
{
    int asked = 0;
    PString title;
    ZEBGetSelectionMaskDialog() = [&](ZEBCompte*, StringPtr name, ZEBSelectionMask& mask, SInt16) {
        ++asked;
        title = PString(name);
        if (asked == 1)
            return false;
        PString::FromUTF8("Salaire").CopyTo(mask.libelle);
        mask.libelleMode = 4;
        return true;
    };
    auto* detail = new ZEBCompteDetail(*account, nullptr, 0, 0, 1, 1);
    EXPECT_FALSE(detail->RunCommand(kZEBDetailCriteriaCommand) && detail->HasCriteria());
    EXPECT_EQ(title.ToUTF8(), "Détail");
    EXPECT_FALSE(detail->HasCriteria());
    EXPECT_TRUE(detail->GetItems().empty());
    EXPECT_TRUE(detail->RunCommand(kZEBDetailCriteriaCommand));
    EXPECT_TRUE(detail->HasCriteria());
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Salaire"}));
    // The running total of the pages' values.
    EXPECT_TRUE(detail->ShowsRunningTotal());
    ZEBGetSelectionMaskDialog() = nullptr;
    delete detail;
}

// A chooser that answers a fixed id.
class FixedChooser : public CPRecordChooser {
public:
    explicit FixedChooser(ResID answer) : mAnswer(answer) {}
    int asked = 0;
    bool ChooseRecord(CPResourceSet&, ConstStr255Param, ResID& id, bool) override
    {
        ++asked;
        id = mAnswer;
        return true;
    }

private:
    ResID mAnswer;
};

TEST_F(CompteDetailTest, OptionKeySearchesASavedSelectionAndAGoneOneOpensNothing)
{
    ZEBSelectionMask saved = LabelMask("Pharmacie", 1);
    PString name = PString::FromUTF8("Santé");
    auto* selections = dynamic_cast<ZEBCompteSelectionsSet*>(account->GetSelections());
    ASSERT_NE(selections, nullptr);
    const ResID id = selections->UniqueID();
    selections->AddRecord(id, name.Data(), saved, nullptr);
    auto* detail = new ZEBCompteDetail(*account, nullptr, 0, 0, 1, 1);
    TestServices().modifiers = kCPOptionKey;
    FixedChooser chooser(id);
    CPSetRecordChooser(&chooser);
    EXPECT_TRUE(detail->EditCriteria());
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Pharmacie"}));
    // Removed since: nothing opens, the lines stay.
    selections->Remove(id);
    EXPECT_FALSE(detail->EditCriteria());
    EXPECT_EQ(chooser.asked, 2);
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Pharmacie"}));
    CPSetRecordChooser(nullptr);
    TestServices().modifiers = 0;
    delete detail;
}

TEST_F(CompteDetailTest, OpenShowsAWindowOfItsOwnThatOwnsTheFilter)
{
    const CPResID carte = AddMode("Carte");
    SetField(loyer, &Operation::mode, carte);
    auto filter = std::make_unique<ZEBCompteModeDetailFilter>(*account, carte);
    filter->SetShowRunningTotal(true);
    ZEBCompteDetail* detail = ZEBCompteDetail::Open(*account, std::move(filter), 1, 1);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetWindow(), nullptr);
    PString title;
    detail->GetWindow()->GetTitle(title);
    Str255 accountName = {};
    account->GetName(accountName);
    EXPECT_EQ(title.ToUTF8(), PString(accountName).ToUTF8() + " - Détail");
    EXPECT_EQ(Labels(*detail), (std::vector<std::string>{"Loyer"}));
    EXPECT_EQ(Titles(*detail).back(), "Cumul");
    EXPECT_EQ(ZEBCompteDetail::Open(*account, nullptr, 1, 1), nullptr);
    // The account's dependant: it goes with the account (TearDown).
}

// The attachments pull-down of a page: item 4 removes the selected operations'.
class PullDownDetail : public ZEBCompteDetail {
public:
    using ZEBCompteDetail::ZEBCompteDetail;
    CPPopUpButton* pullDown = nullptr;
    CPPopUpButton* GetAttachmentsPullDown() override { return pullDown; }
};

TEST_F(CompteDetailTest, AttachmentsPullDownRemovesTheSelectedOperationsAttachment)
{
    folder.Write("recu.pdf", "%PDF");
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, loyer, Spec("recu.pdf")));
    ASSERT_TRUE(ZEBSetOperationEnclosure(*account, salaire, Spec("recu.pdf")));
    auto* detail = new PullDownDetail(*account, nullptr, 0, 0, 1, 1);
    detail->OpenIn(nullptr, &host, nullptr);
    detail->SearchWith(LabelMask("Loyer", 1));
    CPImagePullDownButton button(PString("x.png"), PString(), 142, detail, nullptr, kZEBDetailEnclosureCommand, nullptr,
                                 &host, 9, 0, 0, 40, 20, 0);
    detail->pullDown = &button;
    const auto& items = detail->GetItems();
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.operation == loyer; });
    ASSERT_NE(at, items.end());
    detail->GetListView()->SelectOneLine(SInt32(at - items.begin()));
    EXPECT_TRUE(Enabled(*detail, kZEBDetailEnclosureCommand));
    button.SetValue(4);
    EXPECT_TRUE(detail->RunCommand(kZEBDetailEnclosureCommand));
    Operation op;
    account->GetOperation(loyer, op);
    EXPECT_EQ(op.pj, 0);
    account->GetOperation(salaire, op);
    EXPECT_NE(op.pj, 0);
    detail->pullDown = nullptr;
    delete detail;
}

TEST_F(CompteDetailTest, TotalsCommandHidesTheTotalsStrip)
{
    auto* detail = new ZEBCompteDetail(*account, nullptr, 0, 0, 1, 1);
    detail->OpenIn(nullptr, &host, nullptr);
    bool enabled = false, marked = false;
    ASSERT_TRUE(detail->GetCommandState(kZEBDetailTotalsCommand, enabled, marked));
    EXPECT_TRUE(marked);
    detail->RunCommand(kZEBDetailTotalsCommand);
    detail->GetCommandState(kZEBDetailTotalsCommand, enabled, marked);
    EXPECT_FALSE(marked);
    EXPECT_FALSE(detail->ShowsTotals());
    delete detail;
}

} // namespace
