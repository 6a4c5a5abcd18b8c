#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/formats/CPPlistObject.h"
#include "storage/CPPropertyList.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/storage/TestRecordDescriptor.h"

namespace {

PString Mac(const std::string& utf8) { return PString::FromUTF8(utf8); }

} // namespace

class PropertyList : public StorageTest {
protected:
    CPPropertyList list;
};

TEST_F(PropertyList, TypedValuesComeBackInTheirForms)
{
    CPPlistRef root = list.NewRoot();
    list.SetString(root, PString("texte"), Mac("Été à Noël"));
    list.SetShort(root, PString("court"), -12);
    list.SetLong(root, PString("long"), 1234567);
    list.SetDouble(root, Mac("réel"), 12.75);
    list.SetBool(root, PString("oui"), true);
    list.SetDate(root, PString("date"), CPMakeDate(5, 3, 2024) + 3600);
    list.SetDate(root, PString("aucune"), 0);
    CPPlistRef inner = list.NewDictionaryForKey(root, PString("dict"), 4);
    list.SetString(inner, PString("dedans"), PString("x"));

    PString text;
    SInt16 s = 0;
    SInt32 l = 0;
    double d = 0;
    bool b = false;
    CPDate date = 1;
    EXPECT_TRUE(list.GetString(root, PString("texte"), text));
    EXPECT_EQ(text.ToUTF8(), "Été à Noël");
    EXPECT_TRUE(list.GetShort(root, PString("court"), s));
    EXPECT_EQ(s, -12);
    EXPECT_TRUE(list.GetLong(root, PString("long"), l));
    EXPECT_EQ(l, 1234567);
    EXPECT_TRUE(list.GetDouble(root, Mac("réel"), d));
    EXPECT_EQ(d, 12.75);
    EXPECT_TRUE(list.GetBool(root, PString("oui"), b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(list.GetDate(root, PString("date"), date));
    EXPECT_EQ(date, CPMakeDate(5, 3, 2024));  // the same day at 12:00
    EXPECT_TRUE(list.GetDate(root, PString("aucune"), date));
    EXPECT_EQ(date, 0u);

    // Wrong kinds and missing keys answer false and leave the out values.
    s = 99;
    EXPECT_FALSE(list.GetShort(root, PString("dict"), s));
    EXPECT_FALSE(list.GetShort(root, PString("texte"), s));
    EXPECT_FALSE(list.GetShort(root, PString("absent"), s));
    EXPECT_EQ(s, 99);
    EXPECT_FALSE(list.GetString(root, PString("court"), text));
    EXPECT_FALSE(list.GetDate(root, PString("texte"), date));
    EXPECT_FALSE(list.GetShort(nullptr, PString("court"), s));
    EXPECT_EQ(list.GetDictionary(root, PString("dict")), inner);
    EXPECT_EQ(list.GetArray(root, PString("dict")), nullptr);
    EXPECT_EQ(list.GetDictionary(root, PString("texte")), nullptr);

    std::vector<PString> keys{PString("reste")};
    list.GetKeys(root, keys);
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[0].ToStdString(), "texte");
    EXPECT_EQ(keys[3].ToUTF8(), "réel");
    list.GetKeys(list.NewDictionary(10), keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(list.Count(nullptr), 0u);
    EXPECT_EQ(list.Count(root), 8u);
    list.RemoveKey(root, PString("dict"));
    EXPECT_FALSE(list.HasKey(root, PString("dict")));

    // Nothing can be stored inside itself.
    CPPlistRef a = list.NewArrayForKey(root, PString("liste"), 2);
    CPPlistRef sub = list.AddNewDictionary(a, 1);
    EXPECT_FALSE(list.SetObject(sub, PString("boucle"), root));
    EXPECT_FALSE(list.AddObject(a, a));
    EXPECT_TRUE(list.SetObject(root, PString("copie"), inner));
    EXPECT_TRUE(list.SetObjectForKeyOnly(root, PString("seul")));
    EXPECT_EQ(list.Count(list.GetDictionary(root, PString("seul"))), 0u);
}

TEST_F(PropertyList, ArrayElements)
{
    CPPlistRef a = list.NewArray(8);
    list.AddString(a, PString("Y"));
    list.AddString(a, PString("y"));
    list.AddString(a, PString("N"));
    list.AddBool(a, true);
    list.AddDouble(a, -7.9);
    list.AddLong(a, 70000);
    list.AddShort(a, 5);
    list.AddDate(a, CPMakeDate(29, 2, 2024));
    list.AddNewArray(a, 0);
    EXPECT_EQ(list.Count(a), 9u);

    struct Flag {
        UInt32 index;
        bool value;
    } flags[] = {{1, true}, {2, true}, {3, false}, {4, true}, {6, true}};
    for (const Flag& f : flags) {
        bool v = !f.value;
        EXPECT_TRUE(list.GetBoolAt(a, f.index, v)) << f.index;
        EXPECT_EQ(v, f.value) << f.index;
    }
    SInt64 l = 0;
    EXPECT_TRUE(list.GetLongAt(a, 5, l));
    EXPECT_EQ(l, -7);
    SInt16 s = 0;
    EXPECT_TRUE(list.GetShortAt(a, 6, s));
    EXPECT_EQ(s, SInt16(70000));
    double d = 0;
    EXPECT_TRUE(list.GetDoubleAt(a, 7, d));
    EXPECT_EQ(d, 5);
    CPDate date = 0;
    EXPECT_TRUE(list.GetDateAt(a, 8, date));
    EXPECT_EQ(date, CPMakeDate(29, 2, 2024));
    PString text;
    EXPECT_TRUE(list.GetStringAt(a, 1, text));
    EXPECT_FALSE(list.GetStringAt(a, 4, text));
    EXPECT_TRUE(list.GetAt(a, 9));
    EXPECT_EQ(list.GetAt(a, 1), nullptr);
    for (UInt32 outside : {0u, 10u}) {
        bool v;
        EXPECT_FALSE(list.GetBoolAt(a, outside, v));
        EXPECT_FALSE(list.GetStringAt(a, outside, text));
        EXPECT_EQ(list.GetObjectAt(a, outside), nullptr);
    }
    list.RemoveAt(a, 1);
    list.RemoveAt(a, 100);
    EXPECT_EQ(list.Count(a), 8u);
}

TEST_F(PropertyList, FieldFormsByType)
{
    TestRecord r = MakeTestRecord("Loyer", -650.25, CPMakeDate(1, 4, 2024), true, 3);
    CPPlistRef dict = list.NewDictionary(16);
    for (const TestField& f : kTestFields)
        if (f.offset >= 0)
            list.SetFieldFromRecord(dict, f.id, f.type, &r, f.offset);
    list.SetFieldFromRecord(dict, 'COLR', 'colr', &r, 0);  // a type without a form

    CPPlistRef o = dict->Get("POIN");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Text(), "Y");
    EXPECT_EQ(dict->Get("CODE")->Text(), "EUR ");
    EXPECT_EQ(dict->Get("LETR")->Text(), "Z");
    EXPECT_EQ(dict->Get("GENR")->IntegerValue(), 3);
    EXPECT_EQ(dict->Get("DATE")->Kind(), CPPlistKind::Date);
    EXPECT_FALSE(dict->Get("COLR"));

    struct Text {
        OSType id, type;
        const char* text;
    } texts[] = {
        {'POIN', 'bool', "Y"},     {'LIBE', 'pstr', "Loyer"}, {'MONT', 'num ', "-650,25"},
        {'DATE', 'date', "01/04/24"}, {'NOMB', 'shrt', "3"},   {'CODE', 'code', "EUR "},
        {'TOTL', 'long', "-70000"}, {'LETR', 'char', "Z"},    {'GENR', 'enum', "3"},
        {'ABSE', 'pstr', ""},
    };
    for (const Text& t : texts) {
        PString text("avant");
        list.GetFieldText(dict, t.id, t.type, text);
        EXPECT_EQ(text.ToStdString(), t.text) << PString::FromCode(t.id).ToStdString();
    }

    TestRecord back{};
    back.date = 77;
    back.amount = 1;
    for (const TestField& f : kTestFields)
        if (f.offset >= 0)
            list.ReadField(dict, f.id, f.type, &back, f.offset, f.size);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);

    // Absent values keep dates and numbers, clear the others.
    CPPlistRef empty = list.NewDictionary(0);
    for (const TestField& f : kTestFields)
        if (f.offset >= 0)
            list.ReadField(empty, f.id, f.type, &back, f.offset, f.size);
    EXPECT_EQ(back.date, r.date);
    EXPECT_EQ(back.amount, r.amount);
    EXPECT_EQ(back.count, r.count);
    EXPECT_EQ(back.flag, 0);
    EXPECT_EQ(back.label[0], 0);
    EXPECT_EQ(back.code, 0u);

    // Texts: booleans from a leading letter, dates and numbers parsed.
    CPPlistRef fromText = list.NewDictionary(4);
    list.SetFieldFromText(fromText, 'POIN', 'bool', Mac("Oui"));
    list.SetFieldFromText(fromText, 'MONT', 'num ', PString("1 234,5"));
    list.SetFieldFromText(fromText, 'DATE', 'date', PString("05/03/24"));
    list.SetFieldFromText(fromText, 'NOMB', 'shrt', PString("-4"));
    list.SetFieldFromText(fromText, 'LIBE', 'pstr', PString(std::string(40, 'x').c_str()));
    EXPECT_EQ(fromText->Get("POIN")->Kind(), CPPlistKind::Boolean);
    EXPECT_TRUE(fromText->Get("POIN")->BoolValue());
    EXPECT_EQ(fromText->Get("MONT")->RealValue(), 1234.5);
    list.ReadField(fromText, 'POIN', 'bool', &back, 44, 1);
    EXPECT_EQ(back.flag, 1);  // a stored boolean reads back as one
    list.ReadField(fromText, 'LIBE', 'pstr', &back, 0, 32);
    EXPECT_EQ(back.label[0], 31);  // cut to the field
    PString text;
    list.GetFieldText(fromText, 'DATE', 'date', text);
    EXPECT_EQ(text.ToStdString(), "05/03/24");
}

TEST_F(PropertyList, RecordsAndSets)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecordDescriptor descriptor(&set);
    const char* labels[] = {"Un", "Deux", "Trois"};
    for (ResID id = 1; id <= 3; ++id) {
        PString name(labels[id - 1]);
        set.AddRecord(ResID(10 * id), name, MakeTestRecord(labels[id - 1], id * 1.5, CPMakeDate(id, 1, 2024), id == 2, id),
                      nullptr);
    }

    CPPlistRef root = list.NewRoot();
    CPPlistRef array = list.ExportSetForKey(root, descriptor, PString("TEST"));
    ASSERT_EQ(list.Count(array), 3u);
    EXPECT_EQ(list.GetArray(root, PString("TEST")), array);
    for (UInt32 i = 1; i <= 3; ++i) {
        CPPlistRef dict = list.GetAt(array, i);
        ASSERT_TRUE(dict);
        EXPECT_EQ(dict->Count(), std::size(kTestFields) + 1);
        SInt16 id = 0;
        EXPECT_TRUE(list.GetShort(dict, PString("id"), id));
        EXPECT_EQ(id, SInt16(10 * i));
        PString name;
        EXPECT_TRUE(list.GetString(dict, PString("name"), name));
        EXPECT_EQ(name.ToStdString(), labels[i - 1]);
    }
    EXPECT_TRUE(list.GetArray(root, PString("Ressources")) == nullptr);
    list.ExportSetForKey(root, descriptor, nullptr);
    EXPECT_EQ(list.Count(list.GetArray(root, PString("Ressources"))), 3u);

    // Only the fields that changed; an import of them leaves the others.
    ResID id = 20;
    TestRecord old{};
    set.ReadRecord(id, old);
    TestRecord changed = old;
    changed.amount = 99;
    set.WriteRecord(id, changed);
    ResID oldId = 30;  // a record holding the old values, to compare with
    set.WriteRecord(oldId, old);
    CPPlistRef changes = list.NewDictionary(4);
    list.ExportRecordChanges(changes, &id, &oldId, descriptor);
    std::vector<PString> keys;
    list.GetKeys(changes, keys);
    ASSERT_EQ(keys.size(), 2u);  // the name differs too
    EXPECT_EQ(keys[0].ToStdString(), "name");
    EXPECT_EQ(keys[1].ToStdString(), "MONT");

    set.WriteRecord(oldId, old);
    list.ImportRecord(changes, &oldId, descriptor);
    TestRecord imported{};
    set.ReadRecord(oldId, imported);
    EXPECT_EQ(imported.amount, 99);
    EXPECT_EQ(imported.date, old.date);
    EXPECT_EQ(imported.count, old.count);
    EXPECT_EQ(std::memcmp(imported.label, old.label, 32), 0);
    Str255 name;
    EXPECT_EQ(PString(set.GetName(oldId, name)).ToStdString(), "Deux 1");  // names stay unique
}

TEST_F(PropertyList, FilesOpenAndSave)
{
    CPPlistRef root = list.NewRoot();
    list.SetString(root, PString("nom"), Mac("Zébulon"));
    CPPlistRef a = list.NewArrayForKey(root, PString("a"), 1);
    list.AddDate(a, CPMakeDate(10, 2, 2024));
    ASSERT_TRUE(list.Save(Spec("liste.plist")));

    CPPropertyList other;
    CPPlistRef read = other.OpenRoot(Spec("liste.plist"));
    ASSERT_TRUE(read);
    PString text;
    EXPECT_TRUE(other.GetString(read, PString("nom"), text));
    EXPECT_EQ(text.ToUTF8(), "Zébulon");
    CPDate date;
    EXPECT_TRUE(other.GetDateAt(other.GetArray(read, PString("a")), 1, date));
    EXPECT_EQ(date, CPMakeDate(10, 2, 2024));
    EXPECT_EQ(CPPlistToXML(*read), CPPlistToXML(*root));

    EXPECT_FALSE(list.Save(Spec("absent/liste.plist")));
    EXPECT_FALSE(services.logLines.empty());
    EXPECT_EQ(other.OpenRoot(Spec("absent.plist")), nullptr);
    std::ofstream(Path("bad.plist")) << "<plist><array/></plist>";  // not a dictionary
    EXPECT_EQ(other.OpenRoot(Spec("bad.plist")), nullptr);
    EXPECT_EQ(other.Root(), read);
    CPPropertyList none;
    EXPECT_FALSE(none.Save(Spec("rien.plist")));
}

TEST_F(PropertyList, XMLFileFormReadsWhatOthersWrite)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                             "<plist version=\"1.0\">\n<dict>\n"
                             "\t<key>a</key>\n\t<integer>-5</integer>\n"
                             "\t<key>b</key>\n\t<real>2.5e3</real>\n"
                             "\t<key>c</key>\n\t<true/>\n"
                             "\t<key>d</key>\n\t<date>2024-02-10T11:00:00Z</date>\n"
                             "\t<key>e</key>\n\t<data>\n\tWkVC\n\t</data>\n"
                             "\t<key>f</key>\n\t<array>\n\t\t<string>  x &amp; y  </string>\n\t\t<dict/>\n\t</array>\n"
                             "\t<key>g</key>\n\t<string></string>\n"
                             "</dict>\n</plist>\n";
    std::string error;
    CPPlistRef root = CPPlistFromXML(text, &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->Get("a")->IntegerValue(), -5);
    EXPECT_EQ(root->Get("b")->RealValue(), 2500);
    EXPECT_TRUE(root->Get("c")->BoolValue());
    EXPECT_EQ(root->Get("d")->DateValue(), 1707562800);
    EXPECT_EQ(root->Get("e")->DataValue(), (std::vector<UInt8>{'Z', 'E', 'B'}));
    EXPECT_EQ(root->Get("f")->At(0)->Text(), "  x & y  ");
    EXPECT_EQ(root->Get("f")->At(1)->Kind(), CPPlistKind::Dictionary);
    EXPECT_EQ(root->Get("g")->Text(), "");
    // What is written reads back the same.
    CPPlistRef again = CPPlistFromXML(CPPlistToXML(*root), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(CPPlistToXML(*again), CPPlistToXML(*root));

    const char* bad[] = {
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><integer>1</integer><key>a</key></dict></plist>",
        "<plist><integer>1x</integer></plist>",
        "<plist><date>hier</date></plist>",
        "<plist><dict/><dict/></plist>",
        "<liste/>",
        "<plist><dict><key>a</key><blob/></dict></plist>",
        "<plist><dict><key>a</key><string>x</dict></plist>",
    };
    for (const char* b : bad) {
        EXPECT_EQ(CPPlistFromXML(b, &error), nullptr) << b;
        EXPECT_FALSE(error.empty()) << b;
    }
}
