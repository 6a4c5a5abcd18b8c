// The column-mapping import dialog and its layout.
#include <gtest/gtest.h>

#include "exchange/CPImportDialog.h"
#include "storage/CPDataStructure.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Two named fields.
class TwoFields : public CPDataStructure {
public:
    TwoFields() : CPDataStructure(2) {}
    void FieldName(SInt16 n, StringPtr name) const override
    {
        PString(n == 1 ? "Date" : "Libelle").CopyTo(name);
    }
};

std::string Column(const CPImExStructure& layout, SInt16 i, bool& used)
{
    Str255 name = {};
    layout.GetColumnName(i, name, used);
    return PString(name).ToUTF8();
}

} // namespace

class ImportDialogTest : public ServicesTest {
protected:
    TwoFields fields;
    void TearDown() override
    {
        CPImportDialog::SetRunner(nullptr);
        ServicesTest::TearDown();
    }
};

TEST_F(ImportDialogTest, WithoutRunnerTheDialogIsCancelled)
{
    CPImportDialog dialog({PString("a")}, fields);
    EXPECT_FALSE(CPImportDialog::HasRunner());
    EXPECT_FALSE(dialog.Run());
}

TEST_F(ImportDialogTest, LayoutStartsWithEveryFieldAndTakesTheRunnersMapping)
{
    CPImportDialog dialog({PString("x"), PString("y"), PString("z")}, fields);
    bool used = false;
    EXPECT_EQ(dialog.GetLayout().GetColumnCount(), 2);
    EXPECT_EQ(Column(dialog.GetLayout(), 2, used), "Libelle");
    EXPECT_TRUE(used);
    EXPECT_FALSE(dialog.GetLayout().HasColumnNames());

    CPImportDialog::SetRunner([](CPImportDialog& d) {
        EXPECT_EQ(d.GetFieldNames().size(), 2u);
        CPImExDlgStructure& layout = d.GetLayout();
        layout.SetColumnCount(3);
        layout.SetColumn(1, PString("Libelle"), true);
        layout.SetColumn(2, PString("Date"), false);
        layout.SetColumn(9, PString("Date"), true);   // no such column
        layout.SetColumnNames(true);
        return true;
    });
    ASSERT_TRUE(dialog.Run());
    const CPImExDlgStructure& layout = dialog.GetLayout();
    EXPECT_TRUE(layout.HasColumnNames());
    EXPECT_EQ(layout.GetColumnCount(), 3);
    EXPECT_EQ(Column(layout, 1, used), "Libelle");
    EXPECT_TRUE(used);
    EXPECT_EQ(Column(layout, 2, used), "Date");
    EXPECT_FALSE(used);
    EXPECT_EQ(Column(layout, 3, used), "");
    EXPECT_FALSE(used);
    SInt16 column = 0;
    EXPECT_TRUE(layout.FindColumn(PString("Date"), column, used));
    EXPECT_EQ(column, 2);
}
