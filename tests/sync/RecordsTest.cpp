// The record dictionaries the phones read and write.
#include <cmath>

#include "account/ZEBCompteTransfers.h"
#include "tests/sync/RecordsTestSupport.h"

namespace {

class RecordsTest : public RecordsGroupTest {
protected:
    ZEBSynchroiOSExchangeFile file{G(), nullptr};
    CPPlistRef D() { return CPPlistObject::NewDictionary(); }
    SInt16 AId() { return SInt16(IdAt(courantPosition)); }
};

} // namespace

TEST_F(RecordsTest, ACurrencySendsOnlyWhatChangedBeyondTheTolerance)
{
    Devise before;
    before.taux = 0.92;
    before.base = 1;
    CPSetPString(before.monnaie, "Dollar");
    CPSetPString(before.symbol, "$");
    PString usdName("USD ");
    struct Case {
        const char* what;
        void (*change)(Devise&);
        bool renamed;
        std::string keys;
    };
    const Case cases[] = {
        {"the symbol", [](Devise& d) { CPSetPString(d.symbol, "US$"); }, false, "[id][symb]"},
        {"a rate within 0.0001", [](Devise& d) { d.taux += 0.00009; }, false, "[id]"},
        {"a rate beyond", [](Devise& d) { d.taux += 0.0002; }, false, "[id][taux]"},
        {"the name only", [](Devise&) {}, true, "[id][name]"},
        {"the money's case", [](Devise& d) { CPSetPString(d.monnaie, "dollar"); }, false, "[id][monn]"},
    };
    for (const Case& c : cases) {
        Devise after = before;
        c.change(after);
        PString oldName = c.renamed ? PString("US  ") : usdName;
        CPPlistRef d = D();
        file.WriteDevise(d, usd, usdName, &after, oldName, &before);
        EXPECT_EQ(KeyList(d), c.keys) << c.what;
    }
    CPPlistRef all = D();
    file.WriteDevise(all, usd, usdName, &before, nullptr, nullptr);
    EXPECT_EQ(Keys(all), (std::map<std::string, std::string>{{"id", "<integer>" + std::to_string(usd) + "</integer>"},
                                                            {"name", "<string>USD </string>"},
                                                            {"taux", "<real>0.92</real>"},
                                                            {"base", "<real>1</real>"},
                                                            {"monn", "<string>Dollar</string>"},
                                                            {"symb", "<string>$</string>"}}));
    // A deletion or a rename without a record.
    CPPlistRef bare = D();
    file.WriteDevise(bare, usd, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(KeyList(bare), "[id]");

    SInt16 id = 0;
    PString name;
    Devise read;
    ASSERT_TRUE(file.ReadDevise(all, id, name, read));
    EXPECT_EQ(id, usd);
    EXPECT_DOUBLE_EQ(read.taux, 0.92);
    EXPECT_EQ(U8(read.symbol), "$");
    EXPECT_FALSE(file.ReadDevise(Dict({{"id", Int(3)}}), id, name, read));
    EXPECT_FALSE(file.ReadDevise(Dict({{"id", Int(70000)}, {"name", Str("X")}}), id, name, read));
    EXPECT_FALSE(file.ReadDevise(Dict({{"id", Int(3)}, {"name", Str("X")}, {"taux", Str("1")}}), id, name, read));
}

TEST_F(RecordsTest, CategoriesCountTheirTypeFromZero)
{
    Categorie c;
    c.type = 1;
    c.objectif = 150;
    c.pictogram = 7;
    PString name = PString::FromUTF8("Alimentation");
    CPPlistRef d = D();
    file.WriteCategorie(d, 4, name, &c, nullptr, nullptr);
    EXPECT_EQ(Keys(d).at("dep "), "<integer>0</integer>");
    EXPECT_EQ(Keys(d).at("icon"), "<integer>7</integer>");
    Categorie read;
    read.type = 3;
    SInt16 id = 0;
    PString readName;
    ASSERT_TRUE(file.ReadCategorie(Dict({{"id", Int(4)}, {"name", Str("Alimentation")}, {"dep ", Int(0)}}), id,
                                   readName, read));
    EXPECT_EQ(read.type, 1);
    EXPECT_FALSE(file.ReadCategorie(Dict({{"id", Int(4)}, {"name", Str("x")}, {"dep ", Int(9)}}), id, readName, read));
}

TEST_F(RecordsTest, AModeSendsItsSettingsOnlyWithAChangeOfTypeAndItsNextCheque)
{
    Mode before;
    a->GetModes()->ReadRecord(cheque, before);
    PString name = PString::FromUTF8("Chèque");
    Mode delay = before;
    delay.debitModeType.Types.Delta.DeltaDay = 3;
    CPPlistRef d = D();
    file.WriteMode(d, 0, false, *a, cheque, name, &delay, name, &before);
    EXPECT_EQ(KeyList(d), "[id][nchq]");
    EXPECT_EQ(Keys(d).at("nchq"), "<string>1000012</string>");

    Mode retyped = before;
    retyped.type = 2;
    CPPlistRef t = D();
    file.WriteMode(t, 0, false, *a, cheque, name, &retyped, name, &before);
    EXPECT_EQ(KeyList(t), "[id][type][deb ][deb1][deb2][crd ][crd1][crd2]");   // type 2: no cheque book

    CPPlistRef withAccount = D();
    file.WriteMode(withAccount, 77, true, *a, cheque, name, &before, nullptr, nullptr);
    EXPECT_EQ(Keys(withAccount).at("cpte"), "<integer>77</integer>");

    // Reading "nchq" moves the bound book to that cheque.
    SInt16 id = 0;
    PString readName;
    Mode read = before;
    ASSERT_TRUE(file.ReadMode(Dict({{"id", Int(cheque)}, {"name", Str("Chèque")}, {"nchq", Str("1000020")}}), AId(),
                              *a, id, readName, read));
    Chequier book;
    a->GetChequiers()->ReadRecord(chequier, book);
    EXPECT_EQ(book.next, 20);
    // A mode of type 1 without a book gets a new one starting at that number.
    Mode unbound;
    Mode::Init(unbound);
    unbound.type = 1;
    const SInt16 books = a->GetChequiers()->Count();
    ASSERT_TRUE(file.ReadMode(Dict({{"id", Int(40)}, {"name", Str("Chèque 2")}, {"nchq", Str("2000001")}}), AId(), *a,
                              id, readName, unbound));
    EXPECT_EQ(a->GetChequiers()->Count(), books + 1);
    ASSERT_NE(unbound.chequierID, 0);
    a->GetChequiers()->ReadRecord(unbound.chequierID, book);
    EXPECT_EQ(book.first, 2000001);
}

TEST_F(RecordsTest, AnAutomaticDebitSendsANegativeAmountAndTwelveMonthLetters)
{
    OperationAuto op;
    a->GetOpAutos()->ReadRecord(prelevement, op);
    PString name = PString::FromUTF8("Assurance");
    CPPlistRef d = D();
    file.WriteOpAuto(d, AId(), 0, false, *a, prelevement, name, &op, nullptr, nullptr);
    const auto keys = Keys(d);
    EXPECT_EQ(keys.at("mont"), "<real>-12.5</real>");
    ASSERT_EQ(keys.count("filt"), 1u);
    EXPECT_EQ(d->Get("filt")->Text().size(), 12u);
    EXPECT_EQ(d->Get("filt")->Text().find_first_not_of("YN"), std::string::npos);
    EXPECT_EQ(keys.count("limd"), 0u);   // no date limit

    // Only the amount changed: "mont" alone besides "id".
    OperationAuto dearer = op;
    CPSetPString(dearer.montant, "13,00");
    CPPlistRef c = D();
    file.WriteOpAuto(c, AId(), 0, false, *a, prelevement, name, &dearer, name, &op);
    EXPECT_EQ(KeyList(c), "[id][mont]");

    OperationAuto read;
    OperationAuto::Init(read, 0);
    SInt16 id = 0;
    PString readName;
    ASSERT_TRUE(file.ReadOpAuto(Dict({{"id", Int(9)}, {"name", Str("Assurance")}, {"mont", CPPlistObject::NewReal(-12.5)}}),
                                AId(), *a, id, readName, read));
    EXPECT_EQ(read.debCred, 0);
    EXPECT_EQ(U8(read.montant), "12,50");
    EXPECT_FALSE(file.ReadOpAuto(Dict({{"id", Int(9)}, {"name", Str("x")}, {"dlau", Int(12)}}), AId(), *a, id,
                                 readName, read));
}

TEST_F(RecordsTest, OperationsSendTheirOriginalCurrencyWithoutBlanksAndReadTheirOwnAsNone)
{
    Operation op;
    Operation::Init(op);
    op.date = CPMakeDate(3, 12, 2026);
    op.montant = -46;
    op.deviseOrigine = 'USD ';
    op.montantOrigine = -50;
    op.categorie = alimentation;
    CPPlistRef d = D();
    file.WriteOperation(d, AId(), *a, 17, op, nullptr);
    const auto keys = Keys(d);
    EXPECT_EQ(keys.at("devO"), "<string>USD</string>");
    EXPECT_EQ(keys.at("mntO"), "<real>-50</real>");
    ASSERT_NE(Master(a, alimentation), 0);
    EXPECT_EQ(keys.at("cate"), "<integer>" + std::to_string(Master(a, alimentation)) + "</integer>");
    EXPECT_EQ(keys.count("no  "), 1u);
    EXPECT_EQ(keys.count("auto"), 0u);
    EXPECT_EQ(keys.count("virCpt"), 0u);

    Operation plain = op;
    plain.deviseOrigine = 0;
    CPPlistRef p = D();
    file.WriteOperation(p, AId(), *a, 17, plain, nullptr);
    EXPECT_EQ(Keys(p).count("devO"), 0u);
    EXPECT_EQ(Keys(p).count("mntO"), 0u);

    SInt64 id = 0;
    Operation read;
    ASSERT_TRUE(file.ReadOperation(Dict({{"id", Int(5)}, {"mntO", CPPlistObject::NewReal(-50)}, {"devO", Str("EUR")}}),
                                   AId(), *a, id, read, nullptr));
    EXPECT_EQ(read.deviseOrigine, 0u);
    EXPECT_EQ(read.montantOrigine, 0);
    ASSERT_TRUE(file.ReadOperation(Dict({{"id", Int(5)}, {"mntO", CPPlistObject::NewReal(-50)}, {"devO", Str("USD")}}),
                                   AId(), *a, id, read, nullptr));
    EXPECT_EQ(read.deviseOrigine, DeviseCode('USD '));
    EXPECT_EQ(read.montantOrigine, -50);
    // A category the group has comes back as the account's own of that name.
    ASSERT_TRUE(file.ReadOperation(Dict({{"cate", Int(Master(a, alimentation))}}), AId(), *b, id, read, nullptr));
    Str255 category = {};
    b->GetCategories()->GetName(read.categorie, category);
    EXPECT_EQ(U8(category), "Alimentation");

    struct Bad {
        const char* what;
        CPPlistRef dict;
    };
    const Bad bad[] = {
        {"status 3", Dict({{"stat", Int(3)}})},
        {"month 13", Dict({{"mois", Int(13)}})},
        {"an infinite amount", Dict({{"mont", CPPlistObject::NewReal(INFINITY)}})},
        {"a date that is a text", Dict({{"date", Str("2026-12-03")}})},
    };
    for (const Bad& c : bad)
        EXPECT_FALSE(file.ReadOperation(c.dict, AId(), *a, id, read, nullptr)) << c.what;

    // Texts are cut to their fields.
    ASSERT_TRUE(file.ReadOperation(Dict({{"no  ", Str("123456789")}, {"libl", Str(std::string(300, 'x'))}}), AId(), *a,
                                   id, read, nullptr));
    EXPECT_EQ(U8(read.noCheque), "1234567");
    EXPECT_EQ(read.libelle[0], 99);
}

TEST_F(RecordsTest, TheDirectWriterGivesTheDictionarysBytes)
{
    // The events of a batch are written straight as text: the phones must read the
    // same bytes as the dictionary's.
    Operation full;
    Operation::Init(full);
    CPSetPString(full.libelle, PString::FromUTF8("Café à l'été & <thé> \"bio\"").ToStdString());
    CPSetPString(full.noCheque, "1000012");
    CPSetPString(full.releve, PString::FromUTF8("Relevé n°3").ToStdString());
    full.date = CPMakeDate(3, 12, 2026);
    full.datePointe = CPMakeDate(5, 12, 2026);
    full.montant = -46.37;
    full.deviseOrigine = 'USD ';
    full.montantOrigine = -50.1;
    full.categorie = alimentation;
    full.affectation = vacances;
    full.mode = cheque;
    full.mois = 12;
    full.status = 2;
    full.automatique = prelevement;
    Operation empty;
    Operation::Init(empty);
    Operation moved = full;
    moved.date = CPMakeDate(4, 12, 2026);
    moved.montant = -46.37 + 0.00005;   // within the tolerance: not sent
    CPSetPString(moved.libelle, "");
    moved.status = 0;
    struct Case {
        const char* what;
        const Operation* record;
        const Operation* old;
    } cases[] = {
        {"every key", &full, nullptr},
        {"empty texts and no dates", &empty, nullptr},
        {"what changed", &moved, &full},
        {"nothing changed", &full, &full},
    };
    auto direct = [&](int depth, auto write) {
        std::string out(size_t(depth + 1), '\t');
        CPPlistXMLDict d(out, depth + 1);
        write(d);
        d.End();
        return out + "\n";
    };
    for (const Case& c : cases)
        for (int depth : {1, 3}) {
            CPPlistRef d = D();
            file.WriteOperation(d, AId(), *a, 17, *c.record, c.old);
            EXPECT_EQ(direct(depth, [&](CPPlistXMLDict& x) { file.WriteOperation(x, AId(), *a, 17, *c.record, c.old); }),
                      CPPlistElementsToXML({d}, depth))
                << c.what << " at " << depth;
        }

    SousOperation sub;
    SousOperation::Init(sub);
    CPSetPString(sub.libelle, PString::FromUTF8("Part de Zoé").ToStdString());
    sub.categorie = salaire;
    sub.affectation = vacances;
    sub.montant = 1234.56;
    sub.deviseOrigine = 'USD ';
    sub.montantOrigine = 1300;
    sub.mois = 1;
    SousOperation plain;
    SousOperation::Init(plain);
    for (const SousOperation* s : {&sub, &plain}) {
        CPPlistRef d = D();
        file.WriteSousOperation(d, AId(), *a, 1701, *s, nullptr);
        EXPECT_EQ(direct(3, [&](CPPlistXMLDict& x) { file.WriteSousOperation(x, AId(), *a, 1701, *s, nullptr); }),
                  CPPlistElementsToXML({d}, 3));
    }
}
