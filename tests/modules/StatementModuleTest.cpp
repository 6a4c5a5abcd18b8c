// The Internet statement module over the account "Courant": rows by payment mode, card
// lines, the line store read and written back byte for byte, printing.
#include "records/OperationOrdering.h"
#include "tests/modules/StatementModuleSupport.h"

namespace {

TEST_F(StatementModuleTest, CardViewsFollowThePaymentModes)
{
    AddModes();
    const ResID store3 = AddMode("Carte magasin", 3, false);
    const ResID transfer = AddMode("Virement", 4, false);
    ZEBCartesResourceSet cards(account->GetModes());
    ZEBCartesSepareesResourceSet separate(account->GetModes());
    struct Case {
        ResID id;
        bool card, separateCard;
    };
    for (const Case& c : {Case{cheque, false, false}, Case{visa, true, false}, Case{auchan, true, true},
                          Case{store3, true, false}, Case{transfer, false, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(cards.Exists(c.id), c.card);
        EXPECT_EQ(separate.Exists(c.id), c.separateCard);
    }

    KindLog log(kCPResourceSetMessage);
    cards.AttachListener(&log);
    Mode mode;
    account->GetModes()->ReadRecord(transfer, mode);
    mode.type = 2;
    account->GetModes()->WriteRecord(transfer, mode);
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.back(), kCPResourceSetAdded);
    EXPECT_EQ(*reinterpret_cast<const ResID*>(log.params.back().data()), transfer);
    const SInt16 position = cards.PositionOf(transfer);
    EXPECT_EQ(position, 4);
    log.codes.clear();
    log.params.clear();
    mode.type = 4;
    account->GetModes()->WriteRecord(transfer, mode);
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.back(), kCPResourceSetRemoved);
    EXPECT_EQ(*reinterpret_cast<const SInt16*>(log.params.back().data()), position);
    EXPECT_FALSE(cards.Exists(transfer));
}

TEST_F(StatementModuleTest, AccountWithoutCardsOpensWithoutCurrentCard)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) {
        p.encoursMode = 77;
        p.defaultActionPointer = 0;
        p.deleteAfterDater = 1;
    });
    Open();
    EXPECT_EQ(Prefs().encoursMode, 0);
    EXPECT_TRUE(module->CardTitles().empty());
    UInt16 id = 0;
    EXPECT_FALSE(module->GetCardMode(id));
    EXPECT_EQ(Prefs().defaultActionPointer, 1);
    EXPECT_EQ(Prefs().deleteAfterDater, 0);
    ASSERT_NE(module->GetWindow(), nullptr);
    PString title;
    module->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUTF8(), "Courant (Internet)");
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Tel), static_cast<ZEBCompteModuleLink*>(module));
    delete module;
    module = nullptr;
    EXPECT_EQ(account->GetModule(ZEBCompteModuleKind::Tel), nullptr);
}

TEST_F(StatementModuleTest, CurrentCardFallsBackToTheFirstAndThePopUpFollowsTheModes)
{
    AddModes();
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.encoursMode = 99; });
    Open();
    EXPECT_EQ(Prefs().encoursMode, visa);
    EXPECT_EQ(module->CardTitles(), (std::vector<std::string>{"Visa", "Carte Auchan"}));
    Mode record;
    ASSERT_TRUE(module->GetCardModeRecord(record));
    Str255 number = {};
    ASSERT_TRUE(module->GetCardNumber(number));
    EXPECT_EQ(Text(number), "4970 1111");

    KindLog inte(kZEBInternetMessage, 2);
    module->ModuleBroadcaster().AttachListener(&inte);
    module->SetCardMode(UInt16(auchan), false);
    EXPECT_EQ(module->card->GetValue(), 2);
    ASSERT_EQ(inte.codes, std::vector<SInt32>{kInternetCurrentCardSet});
    EXPECT_EQ(*reinterpret_cast<const UInt16*>(inte.params[0].data()), auchan);

    const int fills = module->fills;
    PString visaName("VISA Premier");
    account->GetModes()->Rename(visa, visaName);
    EXPECT_GT(module->fills, fills);
    EXPECT_EQ(module->CardTitles(), (std::vector<std::string>{"VISA Premier", "Carte Auchan"}));
    EXPECT_EQ(module->card->GetValue(), 2);
    const int afterModes = module->fills;
    const ResID category = AddTestCategory(*account, "Loisirs");
    PString renamed("Vacances");
    account->GetCategories()->Rename(category, renamed);
    EXPECT_EQ(module->fills, afterModes);
}

TEST_F(StatementModuleTest, RowsAreTheOperationsToReconcileOfTheMode)
{
    AddModes();
    AddOp("Chèque commis", -10, kOpEngage, cheque);
    AddOp("Visa commis", -20, kOpEngage, visa);
    AddOp("Auchan commis", -30, kOpEngage, auchan);
    AddOp("Auchan prévu", -35, kOpPrevu, auchan);
    AddOp("Sans mode prévu", -40, kOpPrevu);
    AddOp("Pointé", -50, kOpPointe);
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.classement1 = 0; p.classement2 = 0; });
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Chèque commis", "Visa commis", "Sans mode prévu"}));

    SetPrefs([](ZEBCompteInternetPrefs& p) { p.showPrevu = 0; });
    module->RebuildRows();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Chèque commis", "Visa commis"}));

    module->SetCardMode(UInt16(auchan), false);
    ASSERT_TRUE(module->BeginCardOutstanding());
    EXPECT_FALSE(module->BeginCardOutstanding());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Auchan commis"}));
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.showPrevu = 1; });
    module->RebuildRows();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Auchan commis", "Auchan prévu"}));
    ASSERT_TRUE(module->EndCardMode());
    EXPECT_FALSE(module->EndCardMode());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Chèque commis", "Visa commis", "Sans mode prévu"}));
}

TEST_F(StatementModuleTest, RowsFollowTheAccountAndItsBatches)
{
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.classement1 = 0; p.classement2 = 0; });
    const UInt32 a = AddOp("A", -1, kOpEngage);
    Open();
    const UInt32 b = AddOp("B", -2, kOpEngage);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
    Operation op;
    account->GetOperation(a, op);
    op.status = kOpPointe;
    account->ModifyOperation(a, op);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B"}));
    account->DeleteOperation(b);
    EXPECT_TRUE(Rows().empty());

    KindLog arrays(kCPArrayMessage);
    module->GetOperationRows().AttachListener(&arrays);
    {
        ZEBCompteChangesGuard batch(*account);
        AddOp("C", -3, kOpEngage);
        AddOp("D", -4, kOpEngage);
        EXPECT_TRUE(Rows().empty());
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(std::count(arrays.codes.begin(), arrays.codes.end(), kCPArrayBeginChanges), 1);
}

TEST_F(StatementModuleTest, OpeningReadsTheStoreAndClosingWritesItBack)
{
    AddModes();
    folder.Write(store, "SOLD\t01/02/24\t1234,56\r" + Main("03/02/24", "(PRLV EDF)", "-80,00") +
                            Main("02/02/24", "CHEQUE 1234567", "-50,00") + Card("04/02/24", "CB GARE", "-9,50", "") +
                            "XXXX\ta\tb\r");
    module = new TelHost(*account);
    KindLog inte(kZEBInternetMessage, 8);
    module->ModuleBroadcaster().AttachListener(&inte);
    Divider divider;
    module->SetDivider(&divider);
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.dividerPos = 240; });
    module->OpenModule(nullptr);

    EXPECT_EQ(divider.position, 240);
    EXPECT_DOUBLE_EQ(Prefs().solde, 1234.56);
    EXPECT_EQ(Prefs().date, CPMakeDate(1, 2, 2024));
    ASSERT_FALSE(inte.codes.empty());
    EXPECT_EQ(inte.codes[0], kInternetBankBalanceSet);
    EXPECT_DOUBLE_EQ(*reinterpret_cast<const double*>(inte.params[0].data()), 1234.56);
    EXPECT_EQ(module->GetAllLines().GetCount(), 3u);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CHEQUE 1234567", "PRLV EDF"}));
    ZEBInternetDataItem line;
    ASSERT_TRUE(module->GetDisplayedLine(1, line));
    EXPECT_EQ(Text(line.number), "1234567");
    ASSERT_TRUE(module->GetDisplayedLine(2, line));
    EXPECT_TRUE(line.notToReconcile);

    // The cheque is dealt with, the direct debit may be reconciled again.
    EXPECT_EQ(module->TakeDisplayedLine(1), 1u);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"PRLV EDF"}));
    EXPECT_EQ(module->SetLineNotToReconcile(line, false), 2u);
    module->SetRowsSortKeys(3, false, 0, true);
    divider.position = 310;
    module->CloseModule();
    EXPECT_EQ(folder.Read(store), Main("03/02/24", "PRLV EDF", "-80,00") + Card("04/02/24", "CB GARE", "-9,50", "") +
                                      "XXXX\ta\tb\r" + Taken("02/02/24", "CHEQUE 1234567", "-50,00", "1234567"));
    EXPECT_EQ(Prefs().dividerPos, 310);
    EXPECT_EQ(Prefs().classement1, 3);
    EXPECT_EQ(Prefs().ascendant1, 0);
    EXPECT_EQ(Prefs().classement2, 0);
}

TEST_F(StatementModuleTest, CardModeShowsTheCardLinesOfTheCurrentCard)
{
    AddModes();
    folder.Write(store, Main("01/02/24", "VIR", "100,00") + Card("02/02/24", "CB VISA", "-5,00", "4970 1111") +
                            Card("03/02/24", "CB AUCHAN", "-7,00", "5000 2222") +
                            Card("04/02/24", "CB SANS NUMERO", "-3,00", "") +
                            Card("05/02/24", "CB DEJA", "-1,00", "[4970 1111]"));
    Open();
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"VIR"}));
    ASSERT_TRUE(module->BeginCardOutstanding());
    EXPECT_TRUE(module->IsCardConsultation());
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB VISA", "CB SANS NUMERO"}));
    EXPECT_DOUBLE_EQ(module->GetCardTotal(), 8);
    module->SetCardMode(UInt16(auchan), false);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB AUCHAN", "CB SANS NUMERO"}));

    // Taken in card mode: in card only, restored into the displayed lines.
    ZEBInternetDataItem line;
    ASSERT_TRUE(module->GetDisplayedLine(1, line));
    const UInt32 index = module->TakeLine(line);
    ASSERT_NE(index, 0u);
    EXPECT_TRUE(module->GetAllLines().GetItem(index).takenInCard);
    EXPECT_FALSE(module->GetAllLines().GetItem(index).taken);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB SANS NUMERO"}));
    EXPECT_EQ(module->RestoreLine(index), 1u);
    EXPECT_EQ(module->RestoreLine(index), 0u);
    EXPECT_EQ(Displayed(), (std::vector<std::string>{"CB AUCHAN", "CB SANS NUMERO"}));
    module->TakeLine(line);
    EXPECT_EQ(module->SetLineAdded(module->GetAllLines().GetItem(index), true), index);
    module->EndCardMode();
    module->CloseModule();
    EXPECT_EQ(folder.Read(store), Main("01/02/24", "VIR", "100,00") + Card("02/02/24", "CB VISA", "-5,00", "4970 1111") +
                                      Card("03/02/24", "{CB AUCHAN}", "-7,00", "[5000 2222]") +
                                      Card("04/02/24", "CB SANS NUMERO", "-3,00", "") +
                                      Card("05/02/24", "CB DEJA", "-1,00", "[4970 1111]"));
}

TEST_F(StatementModuleTest, CardLineReconciledWholeIsTakenAndInPartKeepsTheRest)
{
    AddModes();
    for (const double done : {120.0, 50.0}) {
        SCOPED_TRACE(done);
        folder.Write(store, Main("01/02/24", "FACTURE CB", "-120,00"));
        Open();
        ASSERT_TRUE(module->SelectCardLine(1));
        EXPECT_TRUE(module->IsCardReconciliation());
        EXPECT_FALSE(module->SelectCardLine(1));
        EXPECT_DOUBLE_EQ(module->GetCardTotal(), 120);
        module->SetCardDone(done);
        module->CloseModule();
        EXPECT_EQ(folder.Read(store),
                  done == 120 ? Taken("01/02/24", "FACTURE CB", "-120,00") : Main("01/02/24", "FACTURE CB", "-70,00"));
        delete module;
        module = nullptr;
    }
}

TEST_F(StatementModuleTest, KeysRunTheirCommands)
{
    Open();
    for (const UInt16 key : {UInt16(3), UInt16(13), UInt16(8)})
        EXPECT_TRUE(module->HandleKey(key, 0));
    EXPECT_FALSE(module->HandleKey('a', 0));
    EXPECT_EQ(module->commands, (std::vector<CPCommand>{3402, 3402, 15}));
}

TEST_F(StatementModuleTest, RowsSortedByTheirKeysAndTheOwnerAnnouncesIt)
{
    AddOp("B", -2, kOpEngage);
    AddOp("A", -3, kOpEngage);
    AddOp("C", -1, kOpEngage);
    Open();
    KindLog list(kZEBStdListMessage);
    module->ListBroadcaster().AttachListener(&list);
    module->SetRowsSortKeys(3, true, 0, true);   // by label
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list.codes, std::vector<SInt32>{kZEBStdListSortChanged});
    module->SetSort(3, false, 0, true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C", "B", "A"}));
    SInt16 key1 = 0, key2 = 0;
    bool up1 = true, up2 = false;
    ASSERT_TRUE(module->GetSort(key1, up1, key2, up2));
    EXPECT_EQ(key1, 3);
    EXPECT_FALSE(up1);
}

// The rows to reconcile, sorted with their operations' keys made once, as the module
// compares two rows, under each pair of keys either way, built afresh or sorted again.
TEST_F(StatementModuleTest, RowsSortedAsTheModuleComparesTwoRows)
{
    const char* labels[] = {"Loyer", "loyer", "Été", "ete", "été", "Œuvres", "Zoo", "CB GARE", "cb gare"};
    UInt32 seed = 5;
    auto next = [&seed](UInt32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 40; ++i) {
        const UInt32 id = AddOp(labels[next(9)], (next(2) ? -1.0 : 1.0) * double(next(5) * 10),
                                next(2) ? kOpEngage : kOpPrevu);
        Operation op;
        account->GetOperation(id, op);
        op.date = CPMakeDate(SInt16(1 + next(28)), SInt16(1 + next(2)), 2024) + next(86400);
        account->ModifyOperation(id, op);
    }
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.showPrevu = 1; });
    Open();
    const auto expectOrdered = [&](const std::string& step) {
        CPBroadcastArray_T<ZEBStdListData>& rows = module->GetOperationRows();
        ZEBStdListSort sort;
        module->GetRowsSortKeys(sort);
        ASSERT_EQ(rows.GetCount(), 40u) << step;
        for (UInt32 r = 2; r <= rows.GetCount(); ++r)
            EXPECT_LT(module->CompareSortKeys(rows.GetItem(r - 1), rows.GetItem(r), sort), 0)
                << step << " at row " << r;
    };
    const struct {
        UInt8 key1;
        bool up1;
        UInt8 key2;
        bool up2;
    } table[] = {{kSortMontant, true, kSortLibelle, true}, {kSortLibelle, false, kSortMontant, false},
                 {kSortLibelle, true, kSortDate, true},    {kSortDate, false, kSortMontant, true},
                 {kSortStatus, true, kSortLibelle, false}, {kSortDateValeur, false, kSortStatus, true}};
    for (const auto& keys : table) {
        const std::string step = "keys " + std::to_string(keys.key1) + "/" + std::to_string(keys.key2);
        module->SetRowsSortKeys(keys.key1, keys.up1, keys.key2, keys.up2);
        expectOrdered(step + ", sorted again");
        module->RebuildRows();
        expectOrdered(step + ", built afresh");
    }
    module->SetRowsSortKeys(kSortLibelle, true, kSortDate, true);
    std::vector<std::string> order;
    for (const std::string& label : Rows())
        if (order.empty() || order.back() != label)
            order.push_back(label);
    EXPECT_EQ(order, (std::vector<std::string>{"CB GARE", "Loyer", "Zoo", "cb gare", "ete", "loyer", "Été", "été",
                                               "Œuvres"}));
}

TEST_F(StatementModuleTest, SettingsOfThePage)
{
    Open();
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.importDate = CPMakeDate(1, 2, 2024); });
    module->ResetFilterDate();
    EXPECT_EQ(Prefs().importDate, 0u);
    module->OpenStatementSettings();
    EXPECT_EQ(account->GetPrefsTab(), 14);
    module->OpenBankLabelsSettings();
    EXPECT_EQ(account->GetPrefsTab(), 15);
    EXPECT_EQ(module->settingsOpened, 2);

    KindLog inte(kZEBInternetMessage);
    module->ModuleBroadcaster().AttachListener(&inte);
    module->SetColorMode(3);
    EXPECT_EQ(Prefs().colorMode, 3);
    EXPECT_EQ(module->GetColorMode(), 3);
    EXPECT_EQ(module->color->GetValue(), 3);
    module->SetLinesFontSize(14);
    EXPECT_EQ(module->GetLinesLineHeight(), 19);
    EXPECT_EQ(inte.codes, (std::vector<SInt32>{kInternetColorModeSet, kInternetLinesFontSet}));
}

TEST_F(StatementModuleTest, PrintedPagesHoldTheLinesUnderTheStrips)
{
    std::string lines;
    for (int i = 1; i <= 60; ++i)
        lines += Main("05/02/24", ("LIGNE " + std::to_string(i)).c_str(), "-1,50");
    folder.Write(store, lines);
    Open();
    const Rect page{0, 0, 800, 560};
    SInt16 across = 0, down = 0;
    bool acrossFirst = true;
    module->GetPageCount(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 2);   // 43 lines of 17 points a page

    CPPrintDoc doc(*module, across, down, 1, down);
    std::vector<std::string> drawn;
    for (SInt16 n = 1; n <= 2; ++n) {
        CPPrintPage printPage(doc, n, 1, n);
        RecordingGraphicEnv env;
        EXPECT_TRUE(module->DrawPrintPage(doc, printPage, env, page));
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt ", 0) == 0) {
                const size_t text = call.find(' ', call.find(' ', 13) + 1);
                drawn.push_back(call.substr(text + 1));
            }
    }
    auto has = [&](const std::string& text) { return std::find(drawn.begin(), drawn.end(), text) != drawn.end(); };
    EXPECT_TRUE(has("Page 1/2"));
    EXPECT_TRUE(has("Page 2/2"));
    EXPECT_TRUE(has("LIGNE 1"));
    EXPECT_TRUE(has("LIGNE 60"));
    EXPECT_TRUE(has("-1,50"));
    EXPECT_TRUE(has("05/02/24"));
}

} // namespace

namespace {

// The operation dialog: it renames what it is shown and accepts.
class RenamingEntry : public ZEBOperationEntry {
public:
    explicit RenamingEntry(std::vector<UInt32>& shown) : mShown(shown) {}
    bool Run(ZEBEntryMode, UInt32 operationId, Operation& op, bool& keepEditing, bool&, CPResID&,
             ZEBOperationAttachments&, UInt8, CPArray_T<ZEBTVAMultipleItem>&, PString&, SInt16*) override
    {
        mShown.push_back(operationId);
        PString::FromUTF8("Modifiée").CopyTo(op.libelle);
        keepEditing = false;
        return true;
    }

private:
    std::vector<UInt32>& mShown;
};

TEST_F(StatementModuleTest, TheSelectedRowsOperationEditedUndoably)
{
    std::vector<UInt32> shown;
    ZEBOperationEntry::SetMaker([&](ZEBCompteGroup*, ZEBCompte&, bool) {
        return std::unique_ptr<ZEBOperationEntry>(new RenamingEntry(shown));
    });
    SetPrefs([](ZEBCompteInternetPrefs& p) { p.classement1 = 0; p.classement2 = 0; });
    AddOp("A", -1, kOpEngage);
    const UInt32 b = AddOp("B", -2, kOpEngage);
    Open();
    module->EditRowOperation();   // no selection: nothing
    EXPECT_TRUE(shown.empty());
    module->SetSelectedRow(2);
    module->EditRowOperation();
    ZEBOperationEntry::SetMaker(nullptr);
    EXPECT_EQ(shown, std::vector<UInt32>{b});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "Modifiée"}));
    EXPECT_TRUE(module->GetUndoHandler().RunCommand(kCPUndoCommand));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
}

} // namespace
