// data.plist: the snapshot written for the phones and an upload read back.
#include "sync/ZEBSynchroiOSDataFile.h"
#include "tests/sync/RecordsTestSupport.h"

namespace fs = std::filesystem;

namespace {

class DataFileTest : public RecordsGroupTest {
protected:
    std::unique_ptr<ZEBSynchroiOSSynchronizer> sync = std::make_unique<ZEBSynchroiOSSynchronizer>(G());
    // The group's synchronizer goes before the group.
    void TearDown() override
    {
        sync.reset();
        SyncGroupTest::TearDown();
    }

    CPPlistRef Write()
    {
        CPFileSpec folder{}, file{};
        EXPECT_TRUE(ZEBSyncGroupFolder(G(), folder, true));
        ZEBSyncDataFile(G(), file);
        EXPECT_TRUE(ZEBSyncWriteDataFile(sync.get(), file));
        return ReadPlist(GroupFolder() + "/data.plist");
    }
    static CPPlistRef Compte(const CPPlistRef& root, const std::string& name)
    {
        for (const CPPlistRef& c : root->Get("comptes")->Elements())
            if (c->Get("name")->Text() == name)
                return c;
        return nullptr;
    }
    static std::vector<std::string> Labels(const CPPlistRef& compte)
    {
        std::vector<std::string> out;
        for (const CPPlistRef& op : compte->Get("oper")->Elements())
            out.push_back(op->Get("libl")->Text());
        return out;
    }
    static CPPlistRef WithoutIds(const CPPlistRef& d)
    {
        CPPlistRef copy = d->Copy();
        copy->Remove("id");
        return copy;
    }
};

} // namespace

TEST_F(DataFileTest, WithoutGroupePlistEveryAccountButTheSecuritiesIsWrittenUnderItsShortName)
{
    CPPlistRef root = Write();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Get("name")->Text(), kGroupFile);
    EXPECT_EQ(root->Get("devise")->Text(), "EUR");
    std::vector<std::string> names;
    for (const CPPlistRef& c : root->Get("comptes")->Elements())
        names.push_back(c->Get("name")->Text());
    EXPECT_EQ(names, (std::vector<std::string>{"Courant", "Joint"}));
    CPPlistRef parametres = root->Get("parametres");
    for (const char* key : {"devi", "colo", "cate", "affe", "geoloc"})
        ASSERT_TRUE(parametres->Get(key) && parametres->Get(key)->Kind() == CPPlistKind::Array) << key;
    EXPECT_EQ(parametres->Get("devi")->Count(), size_t(G()->GetDevises()->Count()));
    EXPECT_EQ(parametres->Get("geoloc")->Count(), 0u);

    // A category without pictogram goes out with one guessed from its name; the set
    // keeps its own.
    const ResID master = Master(a, alimentation);
    Categorie stored;
    G()->GetCategories()->ReadRecord(master, stored);
    EXPECT_EQ(stored.pictogram, 0);
    for (const CPPlistRef& c : parametres->Get("cate")->Elements()) {
        if (c->Get("id")->IntegerValue() == master) {
            EXPECT_NE(c->Get("icon")->IntegerValue(), 0);
        }
    }
}

TEST_F(DataFileTest, OldOperationsGoIntoTheCarriedForwardAmountsAndBalancesNearZeroAreZero)
{
    CPFileSpec folder{};
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), folder, true));
    CPPlistRef accounts = CPPlistObject::NewArray();
    accounts->Append(Dict({{"id", Int(IdAt(courantPosition))}, {"name", Str("Courant")}, {"shortname", Str("Cour.")}}));
    accounts->Append(Dict({{"id", Int(IdAt(jointPosition))}, {"name", Str("Compte joint")}, {"shortname", Str("Joint")}}));
    WritePlist(GroupFolder() + "/groupe.plist", Dict({{"months", Int(12)}, {"accounts", accounts}}));
    const CPDate thirteenMonthsAgo = CPMakeDate(28, 11, 2025);
    AddOp(a, "Ancienne", -40, thirteenMonthsAgo, kOpPointe, thirteenMonthsAgo);
    AddOp(a, "Pointée récemment", -15, thirteenMonthsAgo, kOpPointe, CPMakeDate(28, 11, 2026));
    AddOp(a, "Récente", -5, CPMakeDate(1, 12, 2026), kOpEngage);
    a->SetAutoGenerate(true);
    b->SetAutoGenerate(false);
    MontantSet report = b->GetReport();
    report.pointe = 12.5;
    report.engage = report.prevu = 0;
    b->SetReport(report);
    AddOp(b, "Presque tout", -12.49996, CPMakeDate(1, 12, 2026), 0);

    CPPlistRef root = Write();
    CPPlistRef courantDict = Compte(root, "Cour.");
    ASSERT_TRUE(courantDict);
    EXPECT_EQ(Labels(courantDict), (std::vector<std::string>{"Pointée récemment", "Récente"}));
    EXPECT_DOUBLE_EQ(courantDict->Get("repT")->RealValue(), -40);
    EXPECT_DOUBLE_EQ(courantDict->Get("repE")->RealValue(), 0);
    ASSERT_TRUE(courantDict->Get("para")->Get("auto"));
    EXPECT_EQ(courantDict->Get("para")->Get("auto")->Count(), 1u);
    EXPECT_EQ(courantDict->Get("para")->Get("mode")->Count(), size_t(a->GetModes()->Count()));
    EXPECT_EQ(courantDict->Get("para")->Get("mode")->At(0)->Get("cpte"), nullptr);

    CPPlistRef joint = Compte(root, "Joint");
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->Get("para")->Get("auto"), nullptr);   // no automatic generation
    EXPECT_EQ(joint->Get("solF")->RealValue(), 0);          // 0.00004
    EXPECT_DOUBLE_EQ(joint->Get("solE")->RealValue(), 12.5);
    EXPECT_EQ(joint->Get("devise")->Text(), "EUR");
}

TEST_F(DataFileTest, AFailedSaveIsReported)
{
    CPFileSpec folder{};
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), folder, true));
    fs::create_directories(GroupFolder() + "/data.plist/plein");
    CPFileSpec file{};
    ZEBSyncDataFile(G(), file);
    EXPECT_FALSE(ZEBSyncWriteDataFile(sync.get(), CPFileSpecFromString(GroupFolder() + "/data.plist")));
}

TEST_F(DataFileTest, AnUploadReadsBackIntoNewAccountsOfAnotherGroupRecordByRecord)
{
    const UInt32 opId = AddOp(a, "Courses", -80, CPMakeDate(10, 12, 2026), kOpEngage);
    Operation op = Get(a, opId);
    op.categorie = alimentation;
    op.affectation = vacances;
    op.mode = cheque;
    CPSetPString(op.noCheque, "1000011");
    a->ModifyOperation(opId, op);
    SousOperation first, second;
    SousOperation::InitFromOperation(first, op);
    CPSetPString(first.libelle, "Pain");
    first.montant = -30;
    first.categorie = alimentation;
    SousOperation::InitFromOperation(second, op);
    CPSetPString(second.libelle, "Livre");
    second.montant = -50;
    second.deviseOrigine = 'USD ';
    second.montantOrigine = -54;
    UInt32 sopId = 0;
    a->AddSousOperation(opId, first, sopId);
    a->AddSousOperation(opId, second, sopId);
    AddOp(a, "Salaire", 2000, CPMakeDate(27, 12, 2026), kOpPointe, CPMakeDate(27, 12, 2026));
    CPPlistRef written = Write();
    CPPlistRef source = Compte(written, "Courant");
    ASSERT_TRUE(source);

    // A second group with one new account.
    sync.reset();
    container->CloseAllAccounts();
    container->CloseGroup();
    ASSERT_TRUE(container->OpenGroupFile(folder.Spec("Seconde.zebgroupe")));
    const SInt16 position = AddAccountFile("Courant.zebcompte copie");
    ZEBCompte* copy = Open(position);
    ASSERT_TRUE(copy);
    sync = std::make_unique<ZEBSynchroiOSSynchronizer>(G());
    ZEBSynchroiOSExchangeFile upload(G(), sync.get());
    ReadDevises(upload, written->Get("parametres"));
    ReadColors(upload, written->Get("parametres"));
    ReadCategories(upload, written->Get("parametres"));
    ReadAffectations(upload, written->Get("parametres"));
    const SInt16 localId = SInt16(IdAt(position));
    ReadCompte(upload, source, localId, 5000001, *copy);

    // The ids the phone's records got.
    SInt16 account = 0;
    ASSERT_TRUE(sync->DistantToLocal("cpte", 5000001, account));
    EXPECT_EQ(account, localId);
    SInt64 newOp = 0;
    const SInt64 distantOp = source->Get("oper")->At(0)->Get("id")->IntegerValue();
    ASSERT_TRUE(sync->DistantToLocal(localId, "oper", distantOp, newOp));
    EXPECT_EQ(newOp, distantOp);   // a desktop id is its own
    CPPlistRef subs = source->Get("oper")->At(0)->Get("ssop");
    ASSERT_TRUE(subs && subs->Count() == 2);

    // Written again from the new account, every dictionary is the same but for the ids.
    CPPlistRef comptes = CPPlistObject::NewArray();
    ZEBSynchroiOSExchangeFile again(G(), nullptr);
    WriteCompte(again, comptes, localId, *copy, PString("Courant"), CPMakeDate(28, 12, 2025));
    CPPlistRef back = comptes->At(0);
    for (const char* key : {"type", "devise", "solF", "solR", "solE", "repP", "repE", "repT"})
        EXPECT_EQ(CPPlistToXML(*back->Get(key)), CPPlistToXML(*source->Get(key))) << key;
    ASSERT_EQ(back->Get("oper")->Count(), source->Get("oper")->Count());
    for (size_t i = 0; i < back->Get("oper")->Count(); ++i) {
        CPPlistRef x = WithoutIds(back->Get("oper")->At(i)), y = WithoutIds(source->Get("oper")->At(i));
        CPPlistRef xs = x->Get("ssop"), ys = y->Get("ssop");
        x->Remove("ssop");
        y->Remove("ssop");
        EXPECT_EQ(Keys(x), Keys(y)) << i;
        ASSERT_EQ(xs != nullptr, ys != nullptr) << i;
        if (xs) {
            for (size_t j = 0; j < xs->Count(); ++j) {
                EXPECT_EQ(Keys(xs->At(j)), Keys(ys->At(j))) << i << "/" << j;
            }
        }
    }
    ASSERT_EQ(back->Get("para")->Get("mode")->Count(), source->Get("para")->Get("mode")->Count());
}

TEST_F(DataFileTest, UploadedOperationsRecordTheirNewIdsAndTheirSubOperationKeys)
{
    ZEBSynchroiOSExchangeFile upload(G(), sync.get());
    CPPlistRef subs = CPPlistObject::NewArray();
    subs->Append(Dict({{"id", Int(7000001)}, {"libl", Str("Un")}, {"mont", CPPlistObject::NewReal(-1)}}));
    subs->Append(Dict({{"id", Int(7000002)}, {"libl", Str("Deux")}, {"mont", CPPlistObject::NewReal(-2)}}));
    CPPlistRef opers = CPPlistObject::NewArray();
    CPPlistRef op = Dict({{"id", Int(6000001)}, {"libl", Str("Avec deux")}, {"mont", CPPlistObject::NewReal(-3)},
                          {"date", CPPlistObject::NewDate(CPPropertyListDate(CPMakeDate(3, 12, 2026)))}});
    op->Set("ssop", subs);
    opers->Append(Dict({{"id", Int(6000000)}, {"stat", Int(9)}}));   // refused, the rest read
    opers->Append(op);
    const SInt16 localId = SInt16(IdAt(jointPosition));
    ReadCompte(upload, Dict({{"oper", opers}}), localId, 5000002, *b);

    SInt64 newOp = 0, key = 0;
    ASSERT_TRUE(sync->DistantToLocal(localId, "oper", 6000001, newOp));
    EXPECT_FALSE(sync->DistantToLocal(localId, "oper", 6000000, key));
    Operation stored;
    UInt32 storedId = 0;
    ASSERT_TRUE(b->FindOperationByDataID(DataID(newOp), stored, storedId));
    EXPECT_EQ(U8(stored.libelle), "Avec deux");
    // Sent without "mois": the month of its date, its sub-operations' too.
    EXPECT_EQ(stored.mois, 12);
    SousOperation sop;
    UInt32 sopId = 0;
    int read = 0;
    for (bool more = b->FirstSousOperationOf(stored, sop, sopId); more; more = b->NextSousOperationOf(stored, sop, sopId)) {
        EXPECT_EQ(sop.mois, 12) << U8(sop.libelle);
        ++read;
    }
    EXPECT_EQ(read, 2);
    ASSERT_TRUE(sync->DistantToLocal(localId, "ssop", 7000001, key));
    EXPECT_EQ(key, newOp * 100 + 1);
    ASSERT_TRUE(sync->DistantToLocal(localId, "ssop", 7000002, key));
    EXPECT_EQ(key, newOp * 100 + 2);
    std::ifstream log(GroupFolder() + "/log.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("oper"), std::string::npos);
}
