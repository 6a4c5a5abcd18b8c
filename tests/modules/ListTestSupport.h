// Shared helpers of the operations-list tests: an open account file with its list, a
// view that keeps a selection, a scripted column-mapping dialog, and readers of what
// the account holds.
#pragma once

#include <algorithm>
#include <array>
#include <ostream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "account/ZEBCompteSetsAdapter.h"
#include "core/text/CPMacRoman.h"
#include "core/CPPlatformBridges.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "records/Categorie.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/ImportColumns.h"

class FakeListView : public ZEBCompteListSelection {
public:
    explicit FakeListView(ZEBCompteList& list) : mList(list) {}
    std::set<long> selected;
    void GetSelectedLines(std::vector<long>& out) override { out.assign(selected.begin(), selected.end()); }
    void GetUnselectedLines(std::vector<long>& out) override
    {
        out.clear();
        for (long line = 0; line < long(mList.CountRows()); ++line)
            if (!selected.count(line))
                out.push_back(line);
    }
    void DeselectAll() override { selected.clear(); }
    void SelectLine(long line) override { selected.insert(line); }

private:
    ZEBCompteList& mList;
};

// The import dialog answers from this script while it lives: column i takes the
// field named by the file's first-line field i (titles), or keeps the default layout;
// ok false cancels.
class ScriptedImportDialog {
public:
    bool ok = true;
    bool titles = false;
    bool mapByFirstLine = false;
    int runs = 0;
    SInt32 lines = 0;   // the text's lines, as the last run saw them
    bool importInProgress = false;   // during the last run
    std::vector<std::string> fileFields;   // UTF-8, of the last run
    PString title, okText;

    ScriptedImportDialog()
    {
        CPImportDialog::SetRunner([this](CPImportDialog& dialog) {
            ++runs;
            importInProgress = ZEBCompteList::IsImportInProgress();
            lines = dialog.CountLines();
            fileFields.clear();
            for (const PString& f : dialog.GetFileFields())
                fileFields.push_back(f.ToUTF8());
            title = dialog.GetTitle();
            okText = dialog.GetOKText();
            CPImExDlgStructure& layout = dialog.GetLayout();
            if (mapByFirstLine)
                MapColumnsByTitles(dialog);
            layout.SetColumnNames(titles);
            return ok;
        });
    }
    ~ScriptedImportDialog() { CPImportDialog::SetRunner(nullptr); }
    ScriptedImportDialog(const ScriptedImportDialog&) = delete;
    ScriptedImportDialog& operator=(const ScriptedImportDialog&) = delete;
};

// Mac Roman text from UTF-8.
inline std::string MacRoman(const std::string& utf8)
{
    std::string out;
    CPUTF8ToMacRoman(utf8, out);
    return out;
}

struct OpView {
    UInt32 id = 0;
    Operation op;
    std::vector<SousOperation> sops;
    std::string Label() const { return PString(op.libelle).ToUTF8(); }
};

// A row as (type, operation, sub-operation, open state), to compare lists.
using ListRowKey = std::array<UInt32, 4>;

inline ListRowKey ListRowKeyOf(const ListDataItem& row)
{
    switch (row.type) {
    case kListDataOperation: return {row.type, row.data.op.op, 0, row.data.op.extended};
    case kListDataGroup: return {row.type, row.data.group.op, 0, row.data.group.extended};
    case kListDataSousOperation: return {row.type, row.data.sousOp.op, row.data.sousOp.sousOp, 0};
    default: return {row.type, row.data.sousOp.op, 0, 0};
    }
}

inline std::ostream& PrintListRows(std::ostream& s, const std::vector<ListRowKey>& shown,
                                   const std::vector<ListRowKey>& hidden)
{
    for (const ListRowKey& k : shown)
        s << "[" << k[0] << " " << k[1] << " " << k[2] << " " << k[3] << "]";
    s << " hidden";
    for (const ListRowKey& k : hidden)
        s << "[" << k[0] << " " << k[1] << " " << k[2] << " " << k[3] << "]";
    return s;
}

inline std::vector<OpView> LiveOperations(ZEBCompte& account)
{
    std::vector<OpView> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        if (op.header.deleted)
            continue;
        OpView v;
        v.id = id;
        v.op = op;
        SousOperation sop;
        UInt32 sid = 0;
        for (bool sub = account.FirstSousOperationOf(op, sop, sid); sub; sub = account.NextSousOperationOf(op, sop, sid))
            if (!sop.header.deleted)
                v.sops.push_back(sop);
        out.push_back(v);
    }
    return out;
}

inline std::vector<std::string> Labels(ZEBCompte& account)
{
    std::vector<std::string> out;
    for (const OpView& v : LiveOperations(account))
        out.push_back(v.Label());
    return out;
}

inline std::string NameOf(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    if (set && id != 0)
        set->GetName(id, name);
    return PString(name).ToUTF8();
}

// An open account file "Compte.zebcompte" with its operations list and a view.
class ListTest : public AccountTest {
protected:
    std::unique_ptr<ZEB3Compte> account = Create();
    ZEBCompteList* list = new ZEBCompteList(*account);
    FakeListView view{*list};

    // Grouping (on by default) is turned on by the tests of groups.
    ListTest()
    {
        list->SetView(&view);
        list->SetDisplayGroups(false);
    }
    void TearDown() override
    {
        if (account && list)
            list->SetView(nullptr);
        account.reset();
        AccountTest::TearDown();
    }

    UInt32 AddOp(const char* label, double amount, CPDate date = 0)
    {
        Operation op = MakeOperation(label, amount, kOpEngage, date);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // The labels of the list's rows (sub-operations as "  label", remainder rows "  =",
    // with headers group headers as "# title").
    std::vector<std::string> RowLabels(bool headers = false)
    {
        std::vector<std::string> out;
        for (UInt32 r = 1; r <= list->CountRows(); ++r) {
            const ListDataItem row = list->GetRow(r);
            if (row.type == kListDataGroup && headers) {
                PString title;
                list->GetGroupTitle(row, title);
                out.push_back("# " + title.ToUTF8());
            } else if (row.type == kListDataOperation) {
                Operation op;
                account->GetOperation(row.data.op.op, op);
                out.push_back(PString(op.libelle).ToUTF8());
            } else if (row.type == kListDataSousOperation) {
                SousOperation sop;
                account->GetSousOperation(row.data.sousOp.sousOp, sop);
                out.push_back("  " + PString(sop.libelle).ToUTF8());
            } else if (row.type == kListDataOperationRow) {
                out.push_back("  =");
            }
        }
        return out;
    }
    void PutScrap(const std::string& utf8)
    {
        const std::string bytes = MacRoman(utf8);
        CPPutScrap('TEXT', bytes.data(), UInt32(bytes.size()));
    }
    CPResourceSet* Categories() { return account->GetCategories(); }
};
