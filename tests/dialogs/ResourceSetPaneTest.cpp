// The resource-set preference pane on the recording peer: its items appended to the
// preferences dialog, the buttons' states from the selection, deleting several rows,
// import and export of tab-separated text through the column dialogs, a record added
// elsewhere, and the printing of the chosen fields page by page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "dialogs/CPColumnChoosersEntry.h"
#include "dialogs/CPPrefsDialog.h"
#include "tests/dialogs/support/PaneTestDialog.h"
#include "dialogs/CPResourceSetPane.h"
#include "exchange/CPImExDlgStructure.h"
#include "exchange/CPImportDialog.h"
#include "storage/CPResourceStructure.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/dialogs/support/NextDialogPlatform.h"
#include "tests/ui/DataViewerTestSupport.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "ui/printing/CPPrintFormat.h"

namespace {

constexpr SInt16 kFirst = PaneTestDialog::kFirstPaneItem;

class PaneSet : public DVTestSet {
public:
    using DVTestSet::DVTestSet;
    ResID refused = 0;
    bool CanRemoveRecord(ResID id) override { return id != refused && DVTestSet::CanRemoveRecord(id); }
    bool EditRecordDialog(StringPtr, void*, SInt32) override
    {
        ++edits;
        return true;
    }
    int edits = 0;
};

// The buttons' enabled states in the pane's order: New, Edit, Duplicate, Delete, Import,
// Export, Print, Sort.
std::string States(FakeDialogPeer& peer)
{
    std::string s;
    for (SInt16 offset : {2, 3, 4, 5, 7, 8, 9, 10})
        s += peer.Item(kFirst + offset)->enabled ? '1' : '0';
    return s;
}

class ResourceSetPaneTest : public DataViewerTest {
protected:
    NextDialogPlatform platform;
    std::unique_ptr<PaneSet> paneSet;
    void SetUp() override
    {
        DataViewerTest::SetUp();
        structure.reset();
        set.reset();
        paneSet = std::make_unique<PaneSet>(doc.storage.get(), hier.get());
        paneSet->AttachIndex();
        structure = std::make_unique<DVTestStructure>(paneSet.get());
        for (const char* name : {"Loyer", "Essence", "Pressing"}) {
            DVTestRow row;
            Str255 n;
            StringToPString(name, n);
            paneSet->Add(paneSet->UniqueID(), n, &row, SInt32(sizeof row), nullptr);
        }
    }
    void TearDown() override
    {
        structure.reset();
        paneSet.reset();
        DataViewerTest::TearDown();
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        for (SInt16 p = 1; p <= paneSet->Count(); ++p) {
            Str255 name;
            paneSet->GetName(paneSet->IdAt(p, true), name);
            out.push_back(StringWithPString(name));
        }
        return out;
    }
    // Runs the pane with the actions, one per wait, then OK.
    void RunPane(PaneTestDialog& dialog, std::vector<std::function<void(FakeDialogPeer&)>> actions, void* context = nullptr)
    {
        FakeDialogPeer& peer = FakeDialogPlatform::Peer(dialog);
        for (auto& a : actions)
            peer.Script(a);
        peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
        SInt16 id = 30;
        dialog.Run(id, context);
    }
    static void Select(FakeDialogPeer& p, std::initializer_list<SInt32> rows)
    {
        for (SInt32 r : rows)
            p.Item(kFirst + 1)->selectRow(r, true);
        p.ListSelectionChanged(kFirst + 1);
    }
};

} // namespace

TEST_F(ResourceSetPaneTest, ButtonsFollowTheSelectionAndWhatTheSetAllows)
{
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    std::string none, one, two;
    std::vector<std::string> rows;
    RunPane(dialog, {[&](FakeDialogPeer& p) {
                         none = States(p);
                         auto* list = dynamic_cast<CPDialogTextListItem*>(dialog.GetItemObject(kFirst + 1));
                         for (SInt32 r = 0; list && r < list->CountRows(); ++r) {
                             PString text;
                             list->GetString(r, text);
                             rows.push_back(text.ToUTF8());
                         }
                         Select(p, {1});
                     },
                     [&](FakeDialogPeer& p) {
                         one = States(p);
                         Select(p, {2});
                     },
                     [&](FakeDialogPeer& p) { two = States(p); }});
    EXPECT_EQ(dialog.GetItemCount(), kFirst + 10) << "the items of 951 follow the dialog's own";
    EXPECT_EQ(rows, (std::vector<std::string>{"Loyer", "Essence", "Pressing"}));
    EXPECT_EQ(none, "10001001") << "New, Import, Sort";
    EXPECT_EQ(one, "11111111");
    EXPECT_EQ(two, "10011111") << "Edit and Duplicate need one row";

    // Without a descriptor nothing is imported, exported or printed.
    PaneTestDialog plain;
    CPResourceSetPane bare(plain, *paneSet, nullptr, 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    std::string selected;
    RunPane(plain, {[&](FakeDialogPeer& p) { Select(p, {0}); }, [&](FakeDialogPeer& p) { selected = States(p); }});
    EXPECT_EQ(selected, "11110001");
}

TEST_F(ResourceSetPaneTest, DeletingSeveralRowsAsksOnceAndARefusedOneIsNamed)
{
    paneSet->refused = paneSet->IdAt(2, true);   // Essence
    DVTestRow row;
    Str255 n;
    StringToPString("Cinéma", n);
    paneSet->Add(paneSet->UniqueID(), n, &row, SInt32(sizeof row), nullptr);
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    services.ExpectAsk("Souhaitez-vous effacer la ou les lignes sélectionnées ?", true);
    services.ExpectAlert("Impossible de supprimer Essence");
    RunPane(dialog, {[&](FakeDialogPeer& p) { Select(p, {0, 1, 2}); },
                     [&](FakeDialogPeer& p) { p.Click(kFirst + 5); }});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Essence", "Cinéma"}));
    EXPECT_EQ(FakeDialogPlatform::Peer(dialog).Item(kFirst + 1)->rows.size(), 2u);
}

TEST_F(ResourceSetPaneTest, ImportRefusesAFileWhoseLinesDifferBeforeAddingAnything)
{
    const std::string bad = Path("bad.txt");
    std::ofstream(bad, std::ios::binary) << "Nom\tMontant\r\nTaxi\t12\r\nBus\t3\t4\r\n";
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    services.ExpectOpenFile(bad);
    services.ExpectAlert("Nombre de colonnes du fichiers de données non constant");
    RunPane(dialog, {[&](FakeDialogPeer& p) { p.Click(kFirst + 7); }});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loyer", "Essence", "Pressing"})) << "nothing added";
}

TEST_F(ResourceSetPaneTest, ImportAddsTheLinesOfAFileMappedInTheImportDialog)
{
    const std::string good = Path("good.txt");
    std::ofstream(good, std::ios::binary) << "Nom\tNombre\r\nTaxi\t12\r\nBus\t3\r\n";
    std::vector<std::string> offered;
    CPImportDialog::SetRunner([&](CPImportDialog& dialog) {
        for (const PString& f : dialog.GetFileFields())
            offered.push_back(f.ToUTF8());
        CPImExDlgStructure& layout = dialog.GetLayout();
        layout.SetColumnNames(true);
        layout.SetColumnCount(2);
        layout.SetColumn(1, PString::FromUTF8("Nom"), true);
        layout.SetColumn(2, PString::FromUTF8("Nombre"), true);
        return true;
    });
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    services.ExpectOpenFile(good);
    RunPane(dialog, {[&](FakeDialogPeer& p) { p.Click(kFirst + 7); }});
    CPImportDialog::SetRunner(nullptr);
    EXPECT_EQ(offered, (std::vector<std::string>{"Nom", "Nombre"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Loyer", "Essence", "Pressing", "Taxi", "Bus"}));
    DVTestRow taxi;
    ASSERT_TRUE(paneSet->SafeRead(paneSet->IdAt(4, true), &taxi, SInt32(sizeof taxi)));
    EXPECT_EQ(taxi.count, 12);
}

TEST_F(ResourceSetPaneTest, ExportWritesTheSelectedRecordsOverAnExistingFile)
{
    const std::string out = Path("export.txt");
    std::ofstream(out, std::ios::binary) << "older and longer text that must go away entirely, all of it\r\n";
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    CPColumnChoosersEntry choosers;
    services.ExpectSaveFile(out, true, true);
    std::string exportTitle;
    RunPane(dialog, {[&](FakeDialogPeer& p) { Select(p, {0, 2}); },
                     [&](FakeDialogPeer& p) {
                         // The export dialog this click opens: keep Nom and Montant only.
                         platform.actions.push_back([&](FakeDialogPeer& e) {
                             exportTitle = e.titleText.ToUTF8();
                             e.Click(6);
                         });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.ClickRow(4, 1); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(7); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.ClickRow(4, 1); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(7); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(15); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.PressReturn(); });
                         p.Click(kFirst + 8);
                     }});
    EXPECT_EQ(exportTitle, "Format d'exportation");
    EXPECT_EQ(services.lastPanel.prompt.ToUTF8(), "Fichier d'exportation ?");
    EXPECT_EQ(services.lastPanel.defaultName.ToUTF8(), "Dépenses");
    std::ifstream in(out, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("older"), std::string::npos);
    EXPECT_EQ(text.rfind("Loyer\t", 0), 0u) << text;
    EXPECT_NE(text.find("Pressing\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("Essence"), std::string::npos) << text;
    EXPECT_EQ(text.find("Nombre"), std::string::npos) << "no title line, two columns: " << text;
}

TEST_F(ResourceSetPaneTest, ARecordAddedElsewhereComesInSelected)
{
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    std::vector<SInt32> selected;
    size_t rows = 0;
    RunPane(dialog, {[&](FakeDialogPeer& p) {
                         DVTestRow row;
                         Str255 n;
                         StringToPString("Cinéma", n);
                         paneSet->Add(paneSet->UniqueID(), n, &row, SInt32(sizeof row), nullptr);
                         selected.assign(p.Item(kFirst + 1)->selectedRows.begin(),
                                         p.Item(kFirst + 1)->selectedRows.end());
                         rows = p.Item(kFirst + 1)->rows.size();
                     }});
    EXPECT_EQ(rows, 4u);
    EXPECT_EQ(selected, (std::vector<SInt32>{3}));
}

TEST_F(ResourceSetPaneTest, PrintingDrawsTheChosenFieldsOfTheSelectedRecordsPageByPage)
{
    platform.printInfo = std::make_shared<FakePrintInfo>();
    platform.printInfo->page = Rect{20, 20, 200, 400};   // two records of two fields a page
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    CPColumnChoosersEntry choosers;
    RunPane(dialog, {[&](FakeDialogPeer& p) { Select(p, {0, 1, 2}); },
                     [&](FakeDialogPeer& p) {
                         // The fields dialog this click opens: Nom and Nombre printed.
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(6); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.ClickRow(10, 0); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(7); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.ClickRow(10, 1); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.Click(7); });
                         platform.actions.push_back([](FakeDialogPeer& e) { e.PressReturn(); });
                         p.Click(kFirst + 9);
                     }});
    ASSERT_EQ(platform.printInfo->pages.size(), 2u);
    auto texts = [&](size_t page) {
        std::vector<std::string> out;
        for (const std::string& call : platform.printInfo->pages[page]->calls)
            if (call.rfind("DrawStringAt", 0) == 0)
                out.push_back(call);
        return out;
    };
    const std::vector<std::string> first = texts(0), second = texts(1);
    // "Dépenses" is 8 characters of 6 pixels, centred on 210; the records from top + 25.
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(first[0], "DrawStringAt 186 35 D\x8Epenses") << "Mac Roman";
    EXPECT_EQ(first[2], "DrawStringAt 30 65 Loyer");
    EXPECT_EQ(first[3], "DrawStringAt 30 88 Nombre : 0");
    EXPECT_EQ(first[4], "DrawStringAt 30 113 Essence");
    EXPECT_EQ(first.back(), "DrawStringAt 207 172 1");
    ASSERT_GE(second.size(), 4u);
    EXPECT_EQ(second[2], "DrawStringAt 30 65 Pressing");
    EXPECT_EQ(second.back(), "DrawStringAt 207 172 2");
}

TEST_F(ResourceSetPaneTest, AStartRequestAddsOrEditsARecordAndADoubleClickEdits)
{
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    // Kind 1: the record of the id selected alone and edited.
    CPResourceSetPaneRequest edit;
    edit.kind = 1;
    edit.id = paneSet->IdAt(2, true);
    std::vector<SInt32> selected;
    RunPane(dialog, {[&](FakeDialogPeer& p) {
                selected.assign(p.Item(kFirst + 1)->selectedRows.begin(), p.Item(kFirst + 1)->selectedRows.end());
            }},
            &edit);
    EXPECT_EQ(selected, (std::vector<SInt32>{1}));
    EXPECT_EQ(paneSet->edits, 1);

    // Kind 0: a record with the name made unique; then a double click edits its row.
    DVTestRow bytes;
    bytes.count = 7;
    CPResourceSetPaneRequest add;
    add.kind = 0;
    add.name = PString::FromUTF8("Loyer");
    add.bytes = &bytes;
    RunPane(dialog, {[&](FakeDialogPeer& p) { p.DoubleClickRow(kFirst + 1, 0); }}, &add);
    EXPECT_EQ(paneSet->edits, 3) << "the new record's dialog, then the double click";
    ASSERT_EQ(paneSet->Count(), 4);
    const std::vector<std::string> names = Names();
    EXPECT_NE(names[3], "Loyer");
    EXPECT_EQ(names[3].rfind("Loyer", 0), 0u) << names[3];
    DVTestRow stored;
    ASSERT_TRUE(paneSet->SafeRead(paneSet->IdAt(4, true), &stored, SInt32(sizeof stored)));
    EXPECT_EQ(stored.count, 7);
}

namespace {

// Records with sub-records in the flat order A, a1, a2, B: a set whose flat view is
// given here, over a plain sub set.
class SubRecords : public CPResourceSet {
public:
    explicit SubRecords(CPResourceStorage* storage) : CPResourceSet(storage, 'SUBR', 4) {}
    bool EditRecordDialog(StringPtr, void*, SInt32) override
    {
        ++edits;
        return true;
    }
    int edits = 0;
};

class Parents : public CPResourceSet {
public:
    Parents(CPResourceStorage* storage, SubRecords& subs) : CPResourceSet(storage, 'PARN', 4) { SetSubSet(&subs, 0); }
    std::vector<std::pair<ResID, bool>> flat;   // (id, is a sub-record)
    SInt16 CountAll(bool withSubs) override { return withSubs ? SInt16(flat.size()) : Count(); }
    ResID IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub) override
    {
        if (!withSubs || position < 1 || position > SInt16(flat.size()))
            return CPResourceSet::IdAtFlat(position, withSubs, outIsSub);
        if (outIsSub)
            *outIsSub = flat[size_t(position - 1)].second;
        return flat[size_t(position - 1)].first;
    }
    bool EditRecordDialog(StringPtr, void*, SInt32) override
    {
        ++edits;
        return true;
    }
    int edits = 0;
};

ResID AddRecord(CPResourceSet& set, const char* name)
{
    UInt32 bytes = 0;
    PString n = PString::FromUTF8(name);
    const ResID id = set.UniqueID();
    set.Add(id, n, &bytes, 4, nullptr);
    return id;
}

} // namespace

TEST_F(ResourceSetPaneTest, ASubRecordRowIsEditedInTheSubSetAndNothingElse)
{
    CocoaResourceStorage storage;
    SubRecords subs(&storage);
    Parents parents(&storage, subs);
    const ResID a = AddRecord(parents, "Maison"), b = AddRecord(parents, "Voiture");
    const ResID a1 = AddRecord(subs, "Loyer"), a2 = AddRecord(subs, "Travaux");
    parents.flat = {{a, false}, {a1, true}, {a2, true}, {b, false}};
    CPResourceStructure descriptor(1, &parents);
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, parents, &descriptor, 30, PString::FromUTF8("Budget"), 0,
                           PString::FromUTF8("Budget"));
    std::vector<std::string> rows;
    std::string onSub, onRecord;
    RunPane(dialog, {[&](FakeDialogPeer& p) {
                         auto* list = dynamic_cast<CPDialogTextListItem*>(dialog.GetItemObject(kFirst + 1));
                         for (SInt32 r = 0; list && r < list->CountRows(); ++r) {
                             PString text;
                             list->GetString(r, text);
                             rows.push_back(text.ToUTF8());
                         }
                         Select(p, {1});
                     },
                     [&](FakeDialogPeer& p) {
                         onSub = States(p);
                         p.DoubleClickRow(kFirst + 1, 1);
                     },
                     [&](FakeDialogPeer& p) { p.ClickRow(kFirst + 1, 3); },
                     [&](FakeDialogPeer& p) { onRecord = States(p); }});
    EXPECT_EQ(rows, (std::vector<std::string>{"Maison", "Loyer", "Travaux", "Voiture"}));
    EXPECT_EQ(onSub, "11001000") << "Duplicate, Delete, Export and Print need a record row";
    EXPECT_EQ(subs.edits, 1) << "the sub-record is edited in the sub set";
    EXPECT_EQ(parents.edits, 0);
    EXPECT_EQ(onRecord, "11111110");
}

TEST_F(ResourceSetPaneTest, ARecordTallerThanThePageIsRefusedWithAMessage)
{
    platform.printInfo = std::make_shared<FakePrintInfo>();
    platform.printInfo->page = Rect{20, 20, 110, 400};   // 40 points between the margins
    PaneTestDialog dialog;
    CPResourceSetPane pane(dialog, *paneSet, structure.get(), 30, PString::FromUTF8("Dépenses"), 0,
                           PString::FromUTF8("Dépenses"));
    CPColumnChoosersEntry choosers;
    services.ExpectAlert("Pas assez de place pour imprimer les données");
    RunPane(dialog, {[&](FakeDialogPeer& p) { Select(p, {0}); },
                     [&](FakeDialogPeer& p) {
                         platform.actions.push_back([](FakeDialogPeer& e) { e.PressReturn(); });
                         p.Click(kFirst + 9);
                     }});
    EXPECT_TRUE(platform.printInfo->pages.empty());
}
