#include <cstddef>
#include <cstring>

#include "core/streams/CPHandleStream.h"
#include "storage/CPResourceSet_T.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

#pragma pack(push, 2)
struct Budget {
    SInt32 amount;
    SInt16 month;
    SInt16 flags;
    Str31 label;
};
#pragma pack(pop)
static_assert(sizeof(Budget) == 40);
static_assert(offsetof(Budget, month) == 4);
static_assert(offsetof(Budget, label) == 8);

// A typed set as the documents make them: defaults, conversions and a dialog.
class BudgetSet : public CPResourceSet_T<Budget> {
public:
    explicit BudgetSet(CPResourceStorage* storage) : CPResourceSet_T<Budget>(storage, 'PBDG') {}

    bool acceptDialog = false;
    std::string dialogName;            // UTF-8, set by the dialog when not empty
    std::vector<ResID> addedFor;       // copied ids passed to AddRecordFor

    void InitRecord(ResID, Budget& r) override
    {
        std::memset(&r, 0, sizeof r);
        r.month = 12;
    }
    void RecordToFormat(ResID, Budget& r, const CPDataEncoding& c) override
    {
        EncodeString(r.label, c, 31);
        Swap(r, c);
    }
    void RecordFromFormat(ResID, Budget& r, const CPDataEncoding& c) override
    {
        Swap(r, c);
        DecodeString(r.label, c);
    }
    bool EditRecordTyped(StringPtr name, Budget& r) override
    {
        if (!acceptDialog)
            return false;
        if (!dialogName.empty())
            StringToPString(dialogName, name);
        r.amount += 1;
        return true;
    }
    void AddRecordFor(ResID copiedId, ResID id, StringPtr name, const Budget& r, SInt16* outPosition) override
    {
        addedFor.push_back(copiedId);
        CPResourceSet_T<Budget>::AddRecordFor(copiedId, id, name, r, outPosition);
    }

private:
    static void Swap(Budget& r, const CPDataEncoding& c)
    {
        r.amount = CPSwapIfNeeded(r.amount, c);
        r.month = CPSwapIfNeeded(r.month, c);
        r.flags = CPSwapIfNeeded(r.flags, c);
    }
};

Budget MakeBudget(SInt32 amount, const char* label)
{
    Budget b{};
    b.amount = amount;
    b.month = 3;
    b.flags = 0x0102;
    CPSetPString(b.label, PString::FromUTF8(label).ToStdString().substr(0, 31));
    return b;
}

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

std::string NameOf(CPResourceSet& set, ResID id)
{
    Str255 name = {};
    set.GetName(id, name);
    return StringWithPString(name);
}

class ResourceSetTTest : public StorageTest {};

} // namespace

TEST_F(ResourceSetTTest, RecordsSurviveTheDocumentByteExact)
{
    const CPFileSpec spec = Spec("Groupe");
    const Budget written = MakeBudget(-1234, "Dépenses");
    Document doc = Document::Create(spec);
    {
        BudgetSet set(doc.storage.get());
        EXPECT_EQ(set.GetRecordSize(), 40);
        PString name = PString::FromUTF8("Vacances été");
        set.AddRecord(77, name, written, nullptr);

        // The store holds the big-endian form.
        char raw[40];
        CPDataEncoding context;
        EXPECT_EQ(set.ReadRaw(77, context, raw, 40), 40u);
        EXPECT_EQ(context, CPDataEncoding::BigEndian());
        EXPECT_EQ(Bytes(raw, 8), std::string("\xFF\xFF\xFB\x2E\0\x03\x01\x02", 8));
    }
    doc.Close();

    doc = Document::Open(spec);
    {
        BudgetSet set(doc.storage.get());
        Budget back;
        std::memset(&back, 0x55, sizeof back);
        set.ReadRecord(77, back);
        EXPECT_EQ(Bytes(&back, sizeof back), Bytes(&written, sizeof written));
        EXPECT_EQ(NameOf(set, 77), "Vacances été");
        EXPECT_TRUE(set.SafeReadNamedRecord(PString::FromUTF8("vacances été"), nullptr, back));
        EXPECT_FALSE(set.SafeReadRecord(78, back));
    }
    doc.Close();
}

TEST_F(ResourceSetTTest, AShortStoredRecordLeavesTheRestOfTheBuffer)
{
    Document doc = Document::Create(Spec("Groupe"));
    {
        BudgetSet set(doc.storage.get());
        // 32 bytes, as an older and smaller layout wrote them.
        Budget old = MakeBudget(500, "Ancien libellé assez long");
        Budget stored = old;
        set.RecordToFormat(9, stored, CPDataEncoding::BigEndian());
        doc.storage->Add(set.GetTypeKey(), 9, CPDataEncoding::BigEndian(), PString("Ancien"), &stored, 32, nullptr);

        Budget buffer;
        std::memset(&buffer, 0xAB, sizeof buffer);
        set.ReadRecord(9, buffer);
        EXPECT_EQ(Bytes(&buffer, 32), Bytes(&old, 32));
        EXPECT_EQ(Bytes(reinterpret_cast<char*>(&buffer) + 32, 8), std::string(8, '\xAB'));
        Budget viaBase;
        std::memset(&viaBase, 0xCD, sizeof viaBase);
        set.Read(9, &viaBase, -1);
        EXPECT_EQ(Bytes(reinterpret_cast<char*>(&viaBase) + 32, 8), std::string(8, '\xCD'));
        EXPECT_EQ(viaBase.amount, 500);
    }
    doc.Close();
}

TEST_F(ResourceSetTTest, PartialConversionsTouchOnlyTheGivenBytes)
{
    Document doc = Document::Create(Spec("Groupe"));
    {
        BudgetSet set(doc.storage.get());
        Budget b = MakeBudget(0x01020304, "x");
        Budget converted = b;
        set.ToFormat(1, &converted, 10, CPDataEncoding::BigEndian());
        Budget full = b;
        set.RecordToFormat(1, full, CPDataEncoding::BigEndian());
        EXPECT_EQ(Bytes(&converted, 10), Bytes(&full, 10));
        EXPECT_EQ(Bytes(reinterpret_cast<char*>(&converted) + 10, 30), Bytes(reinterpret_cast<char*>(&b) + 10, 30));
    }
    doc.Close();
}

TEST_F(ResourceSetTTest, UserOperations)
{
    Document doc = Document::Create(Spec("Groupe"));
    {
        BudgetSet set(doc.storage.get());
        MessageLog log;
        set.AttachListener(&log);

        // The dialog refuses: nothing is stored.
        ResID id = 0;
        PString name("Essence");
        EXPECT_FALSE(set.NewRecord(&id, name, nullptr));
        EXPECT_EQ(set.Count(), 0);
        EXPECT_TRUE(log.messages.empty());

        set.acceptDialog = true;
        EXPECT_TRUE(set.NewRecord(&id, name, nullptr));
        Budget r;
        set.ReadRecord(id, r);
        EXPECT_EQ(r.month, 12);      // the set's defaults
        EXPECT_EQ(r.amount, 1);      // then the dialog
        EXPECT_EQ(NameOf(set, id), "Essence");

        // Duplicating without asking: a new id, a unique name from the caller, the copied id.
        set.acceptDialog = false;
        PString copyName("Essence");
        ResID copy = 0;
        EXPECT_TRUE(set.DuplicateRecord(id, copyName, false, &copy, nullptr));
        EXPECT_NE(copy, id);
        EXPECT_EQ(NameOf(set, copy), "Essence 1");
        EXPECT_EQ(set.addedFor, std::vector<ResID>{id});
        PString other("Gazole");
        EXPECT_FALSE(set.DuplicateRecord(id, other, true, &copy, nullptr));   // asked, refused

        // Editing: a name changed only in case or accents is kept as it was.
        set.acceptDialog = true;
        set.dialogName = "ESSÉNCE";
        Str255 edited;
        SInt16 position = 0;
        EXPECT_TRUE(set.EditRecord(id, edited, &position));
        EXPECT_EQ(NameOf(set, id), "Essence");
        EXPECT_EQ(position, 1);
        set.dialogName = "Carburant";
        EXPECT_TRUE(set.EditRecord(id, edited, nullptr));
        EXPECT_EQ(StringWithPString(edited), "Carburant");
        set.ReadRecord(id, r);
        EXPECT_EQ(r.amount, 3);
        EXPECT_FALSE(set.EditRecord(999, edited, nullptr));

        services.ExpectAskText("Veuillez indiquer le nom :", "Plein");
        PString renamed("Carburant");
        EXPECT_TRUE(set.RenameRecord(id, renamed));
        EXPECT_EQ(NameOf(set, id), "Plein");

        EXPECT_TRUE(set.WriteOrAddRecord(500, PString("Nouveau"), MakeBudget(9, "n")));
        EXPECT_TRUE(set.SafeReadRecord(500, r));
        EXPECT_EQ(r.amount, 9);
    }
    doc.Close();
}

TEST_F(ResourceSetTTest, CopyingATypedSetThroughItsStreamForm)
{
    Document doc = Document::Create(Spec("Groupe"));
    Document copy = Document::Create(Spec("Copie"));
    {
        BudgetSet set(doc.storage.get());
        BudgetSet target(copy.storage.get());
        PString a("Alimentation"), b("Banque");
        set.AddRecord(1, a, MakeBudget(10, "courses"), nullptr);
        set.AddRecord(2, b, MakeBudget(-20, "frais"), nullptr);
        set.CopyTo(target, true);
        for (ResID id : {1, 2}) {
            Budget x, y;
            set.ReadRecord(id, x);
            target.ReadRecord(id, y);
            EXPECT_EQ(Bytes(&x, sizeof x), Bytes(&y, sizeof y));
            EXPECT_EQ(NameOf(set, id), NameOf(target, id));
        }
        EXPECT_TRUE(set.IsSorted());
    }
    copy.Close();
    doc.Close();
}

TEST_F(ResourceSetTTest, UntypedCallsWithShortBuffersStayInsideThem)
{
    Document doc = Document::Create(Spec("Groupe"));
    {
        BudgetSet set(doc.storage.get());
        CPResourceSet& untyped = set;
        // Four bytes in: a whole record stored, padded with zeros.
        const SInt32 amount = 77;
        Handle h = NewHandle(4);
        std::memcpy(*h, &amount, 4);
        EXPECT_TRUE(untyped.WriteHandle(600, PString("Petit"), h));
        DisposeHandle(h);
        EXPECT_EQ(untyped.GetSize(600), 40u);
        Budget r;
        set.ReadRecord(600, r);
        EXPECT_EQ(r.amount, 77);
        EXPECT_EQ(r.month, 0);

        // Four bytes out: nothing written past them.
        char small[6] = {0, 0, 0, 0, 'g', 'g'};
        EXPECT_TRUE(untyped.SafeRead(600, small, 4));
        EXPECT_EQ(std::memcmp(small, &amount, 4), 0);
        EXPECT_EQ(small[4], 'g');
        Handle back = nullptr;
        EXPECT_TRUE(untyped.ReadHandle(600, &back));
        EXPECT_EQ(GetHandleSize(back), 40u);
        DisposeHandle(back);
    }
    doc.Close();
}
