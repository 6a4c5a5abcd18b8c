#include <cmath>

#include "group/ZEBDevisesCustomResourceSet.h"
#include "group/ZEBUserMonnaiesSet.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

class CurrencyTest : public ServicesTest {
protected:
    MemoryStorage storage;
    CurrencyGroup group{storage};

    ZEBUserCurrencies& C() { return *group.currencies; }
    ZEBUserDevisesSet& Devises() { return *group.devises; }

    // An euro group with a franc, a dollar and a pound.
    void EuroGroup()
    {
        C().Normalise();
        group.Add(2, "FRF", MakeDevise(7, 1, "Franc", "F"));
        group.Add(3, "USD", MakeDevise(0.9, 1, "Dollar US", "$"));
        group.Add(4, "GBP", MakeDevise(23, 20, "Livre", "£"));
    }
    void FrancGroup()
    {
        group.Add(1, "FRF", MakeDevise(1, 1, "Franc", "F"));
        C().Normalise();
    }
};

TEST_F(CurrencyTest, NewGroupGetsTheEuroAlone)
{
    C().Normalise();
    ASSERT_EQ(Devises().Count(), 1);
    EXPECT_EQ(group.NameOf(1), "EUR");
    Devise euro = group.Read(1);
    EXPECT_EQ(euro.taux, 1.0);
    EXPECT_EQ(euro.base, 1.0);
    EXPECT_EQ(U(euro.monnaie), "Euro");
    EXPECT_EQ(U(euro.symbol), "€");
    EXPECT_EQ(C().GetReferenceCurrency(), 'EUR ');

    C().Normalise();
    EXPECT_EQ(Devises().Count(), 1);
}

TEST_F(CurrencyTest, ReferenceIsKeptAtRateOne)
{
    group.Add(1, "EUR", MakeDevise(3, 2, "Euro", "€"));
    C().Normalise();
    Devise euro = group.Read(1);
    EXPECT_EQ(euro.taux, 1.0);
    EXPECT_EQ(euro.base, 1.0);
    EXPECT_EQ(Devises().Count(), 1);
}

TEST_F(CurrencyTest, MissingReferenceReplacesAStrayEuro)
{
    group.Add(7, "EUR", MakeDevise(2, 1, "Ancien", "E"));
    group.Add(8, "USD", MakeDevise(0.9, 1, "Dollar US", "$"));
    C().Normalise();
    EXPECT_FALSE(Devises().Exists(7));
    EXPECT_EQ(group.NameOf(1), "EUR");
    EXPECT_EQ(Devises().Count(), 2);
}

TEST_F(CurrencyTest, LegacyReferenceGetsTheEuroAtItsFixedRateOnce)
{
    FrancGroup();
    ASSERT_EQ(Devises().Count(), 2);
    const ResID euroId = C().FindCurrency('EUR ');
    ASSERT_NE(euroId, 0);
    Devise euro = group.Read(euroId);
    EXPECT_EQ(euro.taux, 6.55957);
    EXPECT_EQ(euro.base, 1.0);
    EXPECT_EQ(U(euro.monnaie), "Euro");

    group.Reopen();
    C().Normalise();
    EXPECT_EQ(Devises().Count(), 2);
}

// The euro added beside another reference takes the fixed rate only when that
// reference is a legacy euro currency.
TEST_F(CurrencyTest, EuroBesideAnotherReferenceTakesTheRightRate)
{
    struct Case {
        const char* reference;
        double rate;
    };
    for (const Case& c : {Case{"DEM", 1.95583}, Case{"ITL", 1936.27}, Case{"USD", 1.0}, Case{"CHF", 1.0}}) {
        SCOPED_TRACE(c.reference);
        MemoryStorage s;
        CurrencyGroup g(s);
        g.Add(1, c.reference, MakeDevise(1, 1, "Référence", "R"));
        g.currencies->Normalise();
        const ResID euroId = g.currencies->FindCurrency('EUR ');
        ASSERT_NE(euroId, 0);
        EXPECT_EQ(g.Read(euroId).taux, c.rate);
    }
}

TEST_F(CurrencyTest, EcuBecomesTheEuro)
{
    group.Add(1, "XEU", MakeDevise(1, 1, "Ecu", "E"));
    C().Normalise();
    EXPECT_EQ(group.NameOf(1), "EUR");
    EXPECT_EQ(Devises().Count(), 1);

    // Beside an existing euro, the ecu takes a unique name.
    MemoryStorage s;
    CurrencyGroup g(s);
    g.Add(1, "EUR", MakeDevise(1, 1, "Euro", "€"));
    g.Add(5, "XEU", MakeDevise(1, 1, "Ecu", "E"));
    g.currencies->Normalise();
    EXPECT_EQ(g.NameOf(5), "EUR 1");
}

TEST_F(CurrencyTest, CodesAndTexts)
{
    Str255 text;
    ZEBUserCurrencies::CurrencyCodeToText('EUR ', text);
    EXPECT_EQ(U(text), "EUR");
    ZEBUserCurrencies::CurrencyCodeToText(0, text);
    EXPECT_EQ(U(text), "");
    EXPECT_EQ(ZEBUserCurrencies::CurrencyCodeFromText(P("EUR")), DeviseCode('EUR '));
    EXPECT_EQ(ZEBUserCurrencies::CurrencyCodeFromText(P("")), DeviseCode('    '));
    EXPECT_EQ(ZEBUserCurrencies::CurrencyCodeFromText(P("DOLLAR")), DeviseCode('DOLL'));

    EuroGroup();
    EXPECT_EQ(C().GetCurrencyCode(3), DeviseCode('USD '));
    EXPECT_EQ(C().GetCurrencyCode(0), 0u);
    EXPECT_EQ(C().GetCurrencyCode(99), 0u);
    EXPECT_EQ(C().FindCurrency('USD '), 3);
    EXPECT_EQ(C().FindCurrency('JPY '), 0);
    EXPECT_EQ(C().FindCurrency(0), 0);
    EXPECT_EQ(C().GetCurrencyIndex(0), 1);
    EXPECT_EQ(C().GetCurrencyIndex('GBP '), 4);
    EXPECT_EQ(C().GetCurrencyIndex('JPY '), 0);
    EXPECT_EQ(C().GetCurrencyCodeAt(2), DeviseCode('FRF '));
    EXPECT_EQ(C().GetCurrencyCodeAt(0), 0u);
    EXPECT_EQ(C().GetCurrencyCodeAt(5), 0u);
}

TEST_F(CurrencyTest, NamesAndSymbols)
{
    EuroGroup();
    Str255 text;
    C().GetCurrencyName('USD ', text);
    EXPECT_EQ(U(text), "Dollar US");
    C().GetCurrencyName(0, text);
    EXPECT_EQ(U(text), "Euro");
    C().GetCurrencyName('JPY ', text);
    EXPECT_EQ(U(text), "Euro");
    C().GetCurrencyNameById(0, text);
    EXPECT_EQ(U(text), "Euro");
    C().GetCurrencyNameById(99, text);
    EXPECT_EQ(U(text), "");
    C().GetCurrencyNameAt(4, text);
    EXPECT_EQ(U(text), "Livre");

    C().GetCurrencySymbol('GBP ', text);
    EXPECT_EQ(U(text), "£");
    C().GetCurrencySymbol(0, text);
    EXPECT_EQ(U(text), "");
    C().GetCurrencySymbol('JPY ', text);
    EXPECT_EQ(U(text), "");
    C().GetCurrencySymbolById(0, text);
    EXPECT_EQ(U(text), "");

    ResID id = 0;
    EXPECT_TRUE(C().FindCurrencyBySymbol(P("$"), id));
    EXPECT_EQ(id, 3);
    EXPECT_FALSE(C().FindCurrencyBySymbol(P("f"), id));   // exactly the symbol
    DeviseCode code = 0;
    EXPECT_TRUE(C().FindCurrencyCodeBySymbol(P("€"), code));
    EXPECT_EQ(code, DeviseCode('EUR '));

    P("inchangé").CopyTo(text);
    EXPECT_TRUE(C().FormatAmountWithCurrency('EUR ', text, 2, true, 1234.5));
    EXPECT_EQ(U(text), "1 234,50€");
    P("inchangé").CopyTo(text);
    EXPECT_FALSE(C().FormatAmountWithCurrency('JPY ', text, 2, true, 1234.5));
    EXPECT_EQ(U(text), "inchangé");
}

TEST_F(CurrencyTest, Factors)
{
    EuroGroup();
    EXPECT_EQ(C().GetCurrencyFactor(0), 1.0);
    EXPECT_EQ(C().GetCurrencyFactor('EUR '), 1.0);
    EXPECT_EQ(C().GetCurrencyFactor('FRF '), 1 / 6.55957);   // the fixed rate, not the stored 7
    EXPECT_EQ(C().GetCurrencyFactor('USD '), 0.9);
    EXPECT_EQ(C().GetCurrencyFactor('GBP '), 23.0 / 20.0);
    EXPECT_EQ(C().GetCurrencyFactor('JPY '), 1.0);
    group.Add(5, "CHF", MakeDevise(0.95, 0, "Franc suisse", "CHF"));
    EXPECT_EQ(C().GetCurrencyFactor('CHF '), 0.95);

    MemoryStorage s;
    CurrencyGroup francs(s);
    francs.Add(1, "FRF", MakeDevise(1, 1, "Franc", "F"));
    francs.currencies->Normalise();
    EXPECT_EQ(francs.currencies->GetCurrencyFactor('EUR '), 6.55957);
    EXPECT_EQ(francs.currencies->GetCurrencyFactor('DEM '), 1.0);   // no record, no link
}

TEST_F(CurrencyTest, ConversionsRoundToTheGroupsDecimals)
{
    EuroGroup();
    EXPECT_EQ(C().ConvertToReferenceCurrency('FRF ', 100), 15.24);
    EXPECT_EQ(C().ConvertFromReferenceCurrency('FRF ', 15.24), 99.97);
    EXPECT_EQ(C().ConvertToReferenceCurrency('USD ', 0.00009), 0.0);
    EXPECT_EQ(C().ConvertToReferenceCurrency('EUR ', 0.004), 0.004);   // factor 1: untouched

    group.Add(6, "ONE", MakeDevise(1.5, 1, "Un et demi", "X"));
    EXPECT_EQ(C().ConvertToReferenceCurrency('ONE ', 0.004), 0.01);    // 0.006 rounds up
    EXPECT_EQ(C().ConvertToReferenceCurrency('ONE ', 0.0009), 0.0);    // 0.00135: beyond
    EXPECT_EQ(C().ConvertToReferenceCurrency('ONE ', -0.004), -0.01);

    group.Add(7, "TWO", MakeDevise(2, 1, "Deux", "Y"));
    group.display.decimales = 0;
    EXPECT_EQ(C().ConvertToReferenceCurrency('TWO ', 1.25), 3.0);
    EXPECT_EQ(C().ConvertToReferenceCurrency('TWO ', -1.25), -3.0);
    EXPECT_EQ(C().ConvertToReferenceCurrency('TWO ', 1.2), 2.0);
    group.display.decimales = 9;   // out of range: the most the group keeps
    EXPECT_NEAR(C().ConvertToReferenceCurrency('TWO ', 1.000049), 2.0001, 1e-12);

    MemoryStorage s;
    CurrencyGroup francs(s);
    francs.Add(1, "FRF", MakeDevise(1, 1, "Franc", "F"));
    francs.currencies->Normalise();
    EXPECT_EQ(francs.currencies->ConvertToReferenceCurrency('EUR ', 15.24), 99.97);
    EXPECT_EQ(francs.currencies->ConvertFromReferenceCurrency('EUR ', 100), 15.24);
}

TEST_F(CurrencyTest, RoundingOnTheDecimalExpansion)
{
    struct Case {
        SInt16 decimals;
        double value;
        double expected;
    };
    const Case cases[] = {
        {2, 2.675, 2.67},     // held as 2.67499999...
        {2, 2.665, 2.67},     // held as 2.66500000000000003...
        {2, 0.005, 0.01},
        {2, 0.00499, 0.0},
        {2, -0.125, -0.13},
        {0, 0.5, 1.0},
        {0, 0.4999, 0.0},
        {4, 1.23456, 1.2346},
        {3, 1e-5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(ZEBUserCurrencies::RoundConverted(c.decimals, c.value), c.expected, 1e-12);
    }
    EXPECT_FALSE(std::signbit(ZEBUserCurrencies::RoundConverted(2, -0.001)));
}

TEST_F(CurrencyTest, RoundestAmount)
{
    EuroGroup();
    double francs = 0;
    ASSERT_TRUE(C().FindRoundestAmount(10, 'FRF ', 'EUR ', francs));
    EXPECT_NEAR(francs, 65.60, 1e-9);
    EXPECT_EQ(C().ConvertToReferenceCurrency('FRF ', francs), 10.0);

    // 100 FRF is 15.24 EUR; 15.24 EUR comes back as 99.97 FRF, and 100.00 converts to
    // 15.24 too, with more zeros.
    ASSERT_TRUE(C().FindRoundestAmount(15.24, 'FRF ', 'EUR ', francs));
    EXPECT_NEAR(francs, 100.0, 1e-9);

    // Nothing ends with a zero: no answer.
    double untouched = -1;
    EXPECT_FALSE(C().FindRoundestAmount(12.34, 'EUR ', 'EUR ', untouched));
    EXPECT_EQ(untouched, -1);
}

TEST_F(CurrencyTest, AmountTexts)
{
    EuroGroup();
    struct Case {
        const char* text;
        bool ok;
        double amount;
        DeviseCode code;
    };
    const Case cases[] = {
        {"12,50 €", true, 12.5, 'EUR '},
        {"  12,50€  ", true, 12.5, 'EUR '},
        {"1 234,5 $", true, 1234.5, 'USD '},
        {"-12,50 €", false, 0, 0},
        {"12,50", false, 0, 0},
        {"€", false, 0, 0},
        {"", false, 0, 0},
        {"12,50 ¥", false, 0, 0},
        {"12,5,0 €", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double amount = -1;
        DeviseCode code = 1;
        EXPECT_EQ(C().ParseAmountText(P(c.text), amount, code), c.ok);
        if (c.ok) {
            EXPECT_EQ(amount, c.amount);
            EXPECT_EQ(code, c.code);
        } else {
            EXPECT_EQ(amount, -1);
            EXPECT_EQ(code, 1u);
        }
    }
}

TEST_F(CurrencyTest, TheSetNamesAndColours)
{
    EuroGroup();
    Str255 text;
    Devises().GetPluralName(text);
    EXPECT_EQ(U(text), "Devises");
    EXPECT_FALSE(Devises().CanRemoveRecord(1));
    EXPECT_TRUE(Devises().CanRemoveRecord(2));
    CPRGBColor colour{1, 2, 3};
    EXPECT_TRUE(Devises().GetDisplayColor(1, colour));
    EXPECT_EQ(colour.red, 0xDD6B);
    EXPECT_EQ(colour.green, 0x08C2);
    EXPECT_EQ(colour.blue, 0x06A2);
    CPRGBColor other{1, 2, 3};
    EXPECT_FALSE(Devises().GetDisplayColor(2, other));
    EXPECT_EQ(other.red, 1);

    // New currencies, through the dialog, take unique default names and the defaults.
    Devises().SetEditor([](StringPtr, Devise&) { return true; });
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        ResID id = 0;
        Devises().GetDefaultName(text);
        ASSERT_TRUE(Devises().NewRecord(&id, text, nullptr));
        names.push_back(group.NameOf(id));
        EXPECT_EQ(group.Read(id).taux, 1.0);
        EXPECT_EQ(group.Read(id).base, 1.0);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Nouvelle devise", "Nouvelle devise 1", "Nouvelle devise 2"}));

    // A cancelled dialog adds nothing.
    const SInt16 count = Devises().Count();
    Devises().SetEditor([](StringPtr, Devise&) { return false; });
    Devises().GetDefaultName(text);
    EXPECT_FALSE(Devises().NewRecord(nullptr, text, nullptr));
    EXPECT_EQ(Devises().Count(), count);
}

TEST_F(CurrencyTest, SortedOrderSurvivesReopening)
{
    EuroGroup();
    Devises().Sort();
    std::vector<std::string> order;
    for (SInt16 p = 1; p <= Devises().Count(); ++p)
        order.push_back(group.NameOf(Devises().IdAt(p)));
    EXPECT_EQ(order, (std::vector<std::string>{"EUR", "FRF", "GBP", "USD"}));

    group.Reopen();
    std::vector<std::string> again;
    for (SInt16 p = 1; p <= Devises().Count(); ++p)
        again.push_back(group.NameOf(Devises().IdAt(p)));
    EXPECT_EQ(again, order);
    ASSERT_NE(storage.Find('HIER', 1005), nullptr);
    EXPECT_EQ(storage.NameOf('HIER', 1005), "Devises");
}

TEST_F(CurrencyTest, ViewsByFullNameAndAnnotated)
{
    EuroGroup();
    ZEBUserMonnaiesSet monnaies(&Devises());
    ZEBDevisesCustomResourceSet annotated(&Devises());
    Str255 text;
    ASSERT_EQ(monnaies.Count(), 4);
    monnaies.NameAt(3, text);
    EXPECT_EQ(U(text), "Dollar US");
    monnaies.GetName(2, text);
    EXPECT_EQ(U(text), "Franc");
    CPRGBColor colour{};
    EXPECT_TRUE(monnaies.GetDisplayColor(1, colour));
    EXPECT_FALSE(monnaies.CanRemoveRecord(1));

    annotated.NameAt(1, text);
    EXPECT_EQ(U(text), "EUR (Euro) [Référence]");
    annotated.GetName(2, text);
    EXPECT_EQ(U(text), "FRF (Franc) [Zone Euro]");
    annotated.GetName(3, text);
    EXPECT_EQ(U(text), "USD (Dollar US)");
    EXPECT_TRUE(annotated.GetDisplayColor(2, colour));
    EXPECT_EQ(colour.blue, 0xD400);
    EXPECT_FALSE(annotated.GetDisplayColor(3, colour));
    annotated.GetName(99, text);
    EXPECT_EQ(U(text), "");

    // A written record is relayed: the view's name follows at once.
    MessageLog log;
    monnaies.AttachListener(&log);
    Devise franc = group.Read(2);
    P("Franc français").CopyTo(franc.monnaie);
    Devises().WriteRecord(2, franc);
    monnaies.GetName(2, text);
    EXPECT_EQ(U(text), "Franc français");
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), (Message{5, 2}));
}

TEST_F(CurrencyTest, ReferenceInTheEuroZoneHasBothMarks)
{
    FrancGroup();
    ZEBDevisesCustomResourceSet annotated(&Devises());
    Str255 text;
    annotated.GetName(1, text);
    EXPECT_EQ(U(text), "FRF (Franc) [Zone Euro] [Référence]");
    CPRGBColor colour{};
    EXPECT_TRUE(annotated.GetDisplayColor(1, colour));
    EXPECT_EQ(colour.red, 0xDD6B);
}

} // namespace
