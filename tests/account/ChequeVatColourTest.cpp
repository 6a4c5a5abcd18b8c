// Cheque numbers of the cheque books, VAT amounts and line colours of an account.

#include <algorithm>

#include "tests/account/AutoTestSupport.h"

namespace {

Chequier Book(const std::string& prefix, SInt32 first, SInt16 number, SInt16 next)
{
    Chequier book;
    Chequier::Init(book);
    SetUTF8Text(book.prefix, prefix);
    book.first = first;
    book.number = number;
    book.next = next;
    return book;
}

} // namespace

TEST_F(AutoTest, NextChequeNumbersCarryThePrefixOnSevenCharacters)
{
    struct Case {
        const char* prefix;
        SInt32 first;
        SInt16 number, next;
        const char* text;
    };
    for (const Case& c : {Case{"", 4560, 25, 3, "0004562"}, Case{"", 4560, 25, 26, "???????"},
                          Case{"", 4560, 25, 25, "0004584"}, Case{"X", 12, 25, 1, "X000012"},
                          Case{"AB", 1234, 50, 1, "AB01234"}, Case{"", 123456789, 5, 1, "1234567"}}) {
        const ResID id = Add(account->GetChequiers(), "Chéquier", Book(c.prefix, c.first, c.number, c.next));
        Str255 text = {};
        ASSERT_TRUE(account->GetNextChequeNumber(id, text)) << c.text;
        EXPECT_EQ(Text(text), c.text);
    }
    Str255 text = {};
    EXPECT_FALSE(account->GetNextChequeNumber(0, text));
    EXPECT_FALSE(account->GetNextChequeNumber(999, text));
}

TEST_F(AutoTest, ChequeNumbersParseWithinTheirBook)
{
    const ResID id = Add(account->GetChequiers(), "X", Book("X", 12, 25, 1));
    struct Case {
        const char* number;
        SInt16 position;   // 0: refused
    };
    for (const Case& c : {Case{"X000036", 25}, Case{"X000012", 1}, Case{"Y000020", 9}, Case{"X000037", 0},
                          Case{"X00003A", 0}, Case{"X000011", 0}, Case{"X", 0}, Case{"X99999999999", 0}}) {
        SInt16 position = 0;
        const bool ok = account->ParseChequeNumber(id, PString::FromUTF8(c.number), &position);
        EXPECT_EQ(ok, c.position != 0) << c.number;
        if (ok) {
            EXPECT_EQ(position, c.position) << c.number;
        }
        EXPECT_EQ(account->IsChequeNumberOfChequier(id, PString::FromUTF8(c.number)), c.position != 0);
    }
}

TEST_F(AutoTest, UsingTheLastChequeAsksForANewBookAndWritesTheBookAnyway)
{
    const ResID id = Add(account->GetChequiers(), "Courant", Book("", 100, 25, 20));
    EXPECT_TRUE(account->UseChequeNumber(id, P("0000110"), false));
    EXPECT_EQ(Read(account->GetChequiers(), id).next, 12);
    EXPECT_TRUE(account->UseChequeNumber(id, P("0000110"), true));
    EXPECT_EQ(Read(account->GetChequiers(), id).next, 11);

    services.ExpectAsk("Le chéquier Courant est terminé", false);
    EXPECT_TRUE(account->UseChequeNumber(id, P("0000124"), false));
    EXPECT_EQ(Read(account->GetChequiers(), id).next, 26);

    // "Oui" opens the cheque-book dialog; the book takes the name given there.
    ZEBGetRecordDialogs().editChequier = [](StringPtr name, Chequier& book) {
        P("Nouveau").CopyTo(name);
        book.first = 200;
        book.next = 1;
        return true;
    };
    services.ExpectAsk("Le chéquier Courant est terminé", true);
    EXPECT_TRUE(account->UseChequeNumber(id, P("0000124"), false));
    const Chequier book = Read(account->GetChequiers(), id);
    EXPECT_EQ(book.first, 200);
    EXPECT_EQ(book.next, 1);
    Str255 name = {};
    account->GetChequiers()->GetName(id, name);
    EXPECT_EQ(Text(name), "Nouveau");

    EXPECT_FALSE(account->UseChequeNumber(id, P("0000999"), false));
}

TEST_F(AutoTest, RestartingABookStartsAtTheGivenNumber)
{
    const ResID id = Add(account->GetChequiers(), "Courant", Book("C", 100, 25, 20));
    EXPECT_FALSE(account->RestartChequier(id, P("C000500")));   // no dialog: cancelled
    EXPECT_EQ(Read(account->GetChequiers(), id).first, 100);
    Chequier shown;
    ZEBGetRecordDialogs().editChequier = [&](StringPtr, Chequier& book) {
        shown = book;
        return true;
    };
    EXPECT_TRUE(account->RestartChequier(id, P("C000500")));
    EXPECT_EQ(shown.first, 500);
    EXPECT_EQ(shown.next, 2);
    EXPECT_EQ(Read(account->GetChequiers(), id).first, 500);
}

TEST_F(AutoTest, ModeChequeNumbersComeFromTheModeOrTheChosenBook)
{
    const ResID first = Add(account->GetChequiers(), "Premier", Book("", 10, 5, 1));
    const ResID second = Add(account->GetChequiers(), "Second", Book("", 50, 5, 2));
    Mode withBook;
    Mode::Init(withBook);
    withBook.chequierID = first;
    Mode asking;
    Mode::Init(asking);
    asking.askForChequier = 1;
    Mode none;
    Mode::Init(none);
    const ResID m1 = Add(account->GetModes(), "Chèque", withBook);
    const ResID m2 = Add(account->GetModes(), "Chèque au choix", asking);
    const ResID m3 = Add(account->GetModes(), "Carte", none);

    ResID book = 0;
    Str255 text = {};
    ASSERT_TRUE(account->GetModeNextChequeNumber(m1, book, text, 0));
    EXPECT_EQ(book, first);
    EXPECT_EQ(Text(text), "0000010");
    services.ExpectChoose("Choisissez un chéquier", 2);
    ASSERT_TRUE(account->GetModeNextChequeNumber(m2, book, text, 0));
    EXPECT_EQ(book, second);
    EXPECT_EQ(Text(text), "0000051");
    EXPECT_EQ(services.lastChoiceItems, (std::vector<std::string>{"Premier", "Second"}));
    EXPECT_EQ(Read(account->GetModes(), m2).chequierID, 0);   // the choice is not kept
    services.ExpectChoose("Choisissez un chéquier", 1, false);
    EXPECT_FALSE(account->GetModeNextChequeNumber(m2, book, text, 0));
    EXPECT_FALSE(account->GetModeNextChequeNumber(m3, book, text, 0));
    EXPECT_FALSE(account->GetModeNextChequeNumber(0, book, text, 0));
}

TEST_F(AutoTest, OperationsAreFoundByTheirExactChequeNumber)
{
    Operation op = MakeOperation("Chèque", -10, kOpEngage);
    SetUTF8Text(op.noCheque, "0000012");
    const UInt32 a = AddOp(op);
    const UInt32 b = AddOp(op);
    UInt32 found = 0;
    ASSERT_TRUE(account->FindOperationByChequeNumber(P("0000012"), found, 0));
    EXPECT_EQ(found, a);
    ASSERT_TRUE(account->FindOperationByChequeNumber(P("0000012"), found, a));
    EXPECT_EQ(found, b);
    EXPECT_FALSE(account->FindOperationByChequeNumber(P("12"), found, 0));
}

TEST_F(AutoTest, VatIsIncludedOrAddedAtTheRate)
{
    const ResID rate = AddRate(20);
    EXPECT_DOUBLE_EQ(account->ComputeVATAmount(rate, false, 120), 20);
    EXPECT_DOUBLE_EQ(account->ComputeVATAmount(rate, true, 100), 20);
    EXPECT_DOUBLE_EQ(account->ComputeVATAmount(rate, false, -10), -1.67);
    EXPECT_DOUBLE_EQ(account->ComputeVATAmount(AddRate(5.5), true, 33.33), 1.83);
    EXPECT_EQ(account->ComputeVATAmount(0, false, 120), 0);
    EXPECT_EQ(account->ComputeVATAmount(999, true, 120), 0);
}

TEST_F(AutoTest, LineColoursFollowTheColourMode)
{
    Categorie categorie;
    Categorie::Init(categorie);
    categorie.colorID = 7;
    const ResID cat = Add(account->GetCategories(), "Loisirs", categorie);
    Mode mode;
    Mode::Init(mode);
    mode.colorID = 9;
    const ResID modeId = Add(account->GetModes(), "Carte", mode);

    struct Case {
        SInt16 colorMode;
        OpStatus status;
        ResID categorie, mode;
        SInt16 fallback;
        double amount;
        int red;   // -1: unchanged
    };
    for (const Case& c : {Case{0, 1, 0, 0, 0, -5, 0}, Case{1, 1, 0, 0, 0, -5, 100}, Case{1, 1, 0, 0, 0, 0, 200},
                          Case{2, 0, 0, 0, 0, 1, 300}, Case{2, 2, 0, 0, 0, 1, 500}, Case{2, 3, 0, 0, 0, 1, -1},
                          Case{3, 1, cat, 0, 0, 1, 700}, Case{3, 1, 0, 0, 1, 0, 200}, Case{3, 1, 99, 0, 1, 0, -1},
                          Case{4, 1, 0, modeId, 0, 1, 900}, Case{4, 1, 0, 0, 2, 1, 400}, Case{5, 1, cat, modeId, 0, 1, -1}}) {
        CPRGBColor colour = {1, 2, 3};
        account->GetOperationColor(c.colorMode, c.status, c.categorie, c.mode, c.fallback, c.amount, colour);
        EXPECT_EQ(colour.red, c.red < 0 ? 1 : c.red) << c.colorMode << " " << int(c.status);
    }
}

TEST_F(AutoTest, OperationsTextFileHoldsEveryOperationAndItsSplit)
{
    Operation op = MakeOperation("Courses", -30, kOpPointe, CPMakeDate(5, 2, 2024));
    op.mois = 2;
    const UInt32 id = AddOp(op);
    SousOperation sop = MakeSousOperation(-10);
    SetUTF8Text(sop.libelle, "Pain");
    UInt32 sopId = 0;
    account->AddSousOperation(id, sop, sopId);
    AddOp(MakeOperation("Salaire", 1500, kOpEngage, CPMakeDate(1, 2, 2024)));

    account->ExportOperationsFile(Spec("ops.txt"));
    const std::string text = folder.Read("ops.txt");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size());   // every line ends with CR alone
    ASSERT_EQ(lines.size(), 4u);     // titles, the operation, its sub-operation, the other
    EXPECT_EQ(lines[0].substr(0, 20), "Date\tDate point\x8E\tLib");
    EXPECT_NE(lines[1].find("\tCourses\t"), std::string::npos);
    EXPECT_NE(lines[1].find("Point\x8E"), std::string::npos);
    EXPECT_NE(lines[2].find("\tPain\t"), std::string::npos);
    EXPECT_NE(lines[3].find("\tSalaire\t"), std::string::npos);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 17);
    EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), '\t'), 17);
}
