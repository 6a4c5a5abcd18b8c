// zeb_fuzz_seeds <folder>: the seeds of every fuzz target, written by the project's own
// writers into <folder>/<target>/. Texts no writer of the project makes (QIF, the
// expressions) are typical inputs of their readers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "core/streams/CPCSVStream.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilesPack.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/formats/CPPlistObject.h"
#include "core/files/CPResourceManager.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPMacRoman.h"
#include "core/formats/CPXMLItem.h"
#include "exchange/CPComptaFiles.h"
#include "exchange/MacAppleiCalCalendar.h"
#include "fuzz/FuzzAccounts.h"
#include "ui/printing/CPPrintFormat.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "records/Categorie.h"
#include "records/Operation.h"
#include "records/Titre.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPImExStructure.h"
#include "storage/CPStreamResourceStorage.h"
#include "shell/AccountsContainer.h"
#include "statements/ZEBStatementLineStore.h"
#include "tests/records/SelectionAccount.h"
#include "tests/statements/OFXFixtures.h"
#include "tests/statements/StatementFiles.h"

namespace fs = std::filesystem;

namespace {

std::string gOut;
int gFailures = 0;

void Seed(const std::string& target, const std::string& name, std::string_view bytes)
{
    fs::create_directories(gOut + "/" + target);
    FuzzWriteFile(gOut + "/" + target + "/" + name, bytes);
}

std::string Contents(CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, GetHandleSize(h)) : std::string();
}

// Mac Roman text as UTF-16, low byte first, after its byte-order mark (a spreadsheet's
// "Unicode text"): each character of the text below U+FFFF.
std::string UTF16WithMark(const std::string& macRoman)
{
    const std::string utf8 = CPMacRomanToUTF8(macRoman);
    std::string out = "\xFF\xFE";
    for (size_t at = 0; at < utf8.size();) {
        char32_t u = 0;
        if (!CPDecodeUTF8(utf8, at, u))
            break;
        out += char(u & 0xFF);
        out += char((u >> 8) & 0xFF);
    }
    return out;
}

void Step(const char* what, const std::function<void()>& make)
{
    try {
        make();
    } catch (SInt16 code) {
        std::fprintf(stderr, "seeds %s: code %d\n", what, code);
        ++gFailures;
    } catch (const CPException& e) {
        std::fprintf(stderr, "seeds %s: %s\n", what, e.GetMessage().ToUTF8().c_str());
        ++gFailures;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "seeds %s: %s\n", what, e.what());
        ++gFailures;
    }
}

ConstStr255Param P(const char* s)
{
    static Str255 buffers[8];
    static int next = 0;
    StringPtr b = buffers[next++ % 8];
    b[0] = UInt8(std::strlen(s));
    std::memcpy(b + 1, s, b[0]);
    return b;
}

Operation MakeOperation(const char* label, double amount, OpStatus status)
{
    Operation op;
    Operation::Init(op);
    std::memcpy(op.libelle, P(label), size_t(P(label)[0]) + 1);
    op.montant = amount;
    op.status = status;
    op.date = CPGetCurrentDate();
    return op;
}

// An account with operations, sub-operations and categories; its bundle and exports.
void Accounts()
{
    const std::string folder = FuzzFreshFolder("seed-account");
    const std::string path = folder + "/Compte.zebcompte";
    FuzzWriteEmptyAccount(path);
    Seed("account", "empty", FuzzReadBundle(path));
    {
        auto account = FuzzOpenAccount(path);
        for (const char* c : {"Loyer", "Alimentation"}) {
            Categorie record{};
            Str255 name;
            std::memcpy(name, P(c), size_t(P(c)[0]) + 1);
            account->GetCategories()->AddRecord(account->GetCategories()->UniqueID(), name, record, nullptr);
        }
        const char* labels[] = {"Loyer", "Salaire", "Courses", "Électricité"};
        const double amounts[] = {-650, 2100.5, -84.37, -42.25};
        for (int i = 0; i < 4; ++i) {
            Operation op = MakeOperation(labels[i], amounts[i], i % 2 ? kOpEngage : kOpPointe);
            UInt32 id = 0;
            account->AddOperation(op, id);
            if (i == 2) {
                for (double part : {-50.0, -34.37}) {
                    SousOperation sop;
                    SousOperation::Init(sop);
                    sop.montant = part;
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                }
            }
        }
        // The quotes file of two securities, one with its codes.
        for (int i = 0; i < 2; ++i) {
            Titre titre;
            Titre::Init(titre);
            if (i == 0)
                std::memcpy(titre.codeISIN, P("FR1"), 4);
            titre.coursAchat = 12.5 + i;
            titre.coursVente = 1234.75 + i;
            Str255 name;
            std::memcpy(name, P(i ? "Titre B" : "Titre A"), 8);
            account->GetTitres()->AddRecord(account->GetTitres()->UniqueID(), name, titre, nullptr);
        }
        if (account->ExportSecuritiesList(CPFileSpecFromString(folder + "/cours.txt")))
            Seed("quotes", "written", FuzzReadFile(folder + "/cours.txt"));
        else
            ++gFailures;
        // Balances as pages show them.
        Seed("web_balance", "comma", "Solde : 1.234,56 EUR");
        Seed("web_balance", "point", "-987.10");
        Seed("web_balance", "none", "Solde indisponible");
        Seed("web_balance", "dollars", "$1,234.50");
        Seed("web_balance", "grouped", "-1 234 567,89 \xDB");
        Seed("web_balance", "doubt", "1,234");
        Seed("web_balance", "leading", ",50");
        FuzzGetServices().savePath = folder + "/compte.xmd";
        account->ExportXMD(false);
        FuzzGetServices().savePath = folder + "/compte-older.xmd";
        account->ExportXMD(true);
        FuzzGetServices().savePath.clear();
    }
    Seed("account", "operations", FuzzReadBundle(path));
    for (const char* x : {"compte.xmd", "compte-older.xmd"}) {
        const std::string text = FuzzReadFile(folder + "/" + x);
        Seed("account_xmd", x, text);
        Seed("xmd", x, text);
        Seed("list_import", x, text);
    }
    Seed("resource_fork", "account.rsrc", FuzzReadFile(path + ".rsrc"));
}

// A group with one account beside it; its bundle and exports.
void Groups()
{
    const std::string folder = FuzzFreshFolder("seed-group");
    const std::string path = folder + "/Famille";
    FuzzWriteEmptyAccount(folder + "/Compte.zebcompte");
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(path), false))
            throw SInt16(-1);
        container.CloseGroup();
    }
    Seed("group", "empty", FuzzReadBundle(path));
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(path), false))
            throw SInt16(-1);
        ZEBUserPreferences& group = *container.Group();
        group.GetAccounts().AddAccount(CPFileSpecFromString(folder + "/Compte.zebcompte"), 0);
        group.GetAccounts().OpenAccount(1);
        FuzzGetServices().savePath = folder + "/groupe.xmd";
        group.ExportXMD(true, false);
        FuzzGetServices().savePath = folder + "/groupe-older.xmd";
        group.ExportXMD(false, true);
        FuzzGetServices().savePath = folder + "/groupe.xml";
        group.ExportXML();
        FuzzGetServices().savePath.clear();
        container.CloseAllAccounts();
        container.CloseGroup();
    }
    Seed("group", "with-account", FuzzReadBundle(path));
    Seed("resource_fork", "group.rsrc", FuzzReadFile(path + ".rsrc"));
    for (const char* x : {"groupe.xmd", "groupe-older.xmd"}) {
        const std::string text = FuzzReadFile(folder + "/" + x);
        Seed("group_xmd", x, text);
        Seed("xmd", x, text);
    }
    Seed("xml", "groupe.xml", FuzzReadFile(folder + "/groupe.xml"));
}

void ResourceFiles()
{
    const std::string folder = FuzzFreshFolder("seed-rsrc");
    const std::string path = folder + "/f.rsrc";
    if (FSCreateResourceFile(path) != noErr)
        throw SInt16(ResError());
    ResFileRefNum ref = kResFileNotOpened;
    if (FSOpenResourceFile(path, fsRdWrPerm, &ref) != noErr)
        throw SInt16(ResError());
    UseResFile(ref);
    const char* names[] = {"", "Nom", "Un nom un peu plus long", ""};
    for (int i = 0; i < 4; ++i) {
        Handle h = NewHandle(UInt32(8 + i * 5));
        std::memset(*h, 'a' + i, GetHandleSize(h));
        AddResource(h, i < 2 ? 'STR ' : 'DATA', ResID(128 + i), P(names[i]));
    }
    CloseResFile(ref);
    Seed("resource_fork", "written.rsrc", FuzzReadFile(path));

    CPHandleStream stream;
    {
        CPStreamResourceStorage storage(stream);
        const char bytes[] = "donnees de l'enregistrement";
        storage.Add('CATE', 1, CPDataEncoding::Native(), P("Loyer"), bytes, 10, nullptr);
        storage.Add('CATE', 2, CPDataEncoding::Native(), P("Courses"), bytes, 20, nullptr);
        storage.Add('MODE', -3, CPDataEncoding::Native(), P("Chèque"), bytes, 5, nullptr);
        Seed("flat_resource", "three", Contents(stream));
        storage.Replace('CATE', 1, CPDataEncoding::Native(), bytes, sizeof bytes);
        storage.Remove('CATE', 2);
        Seed("flat_resource", "changed", Contents(stream));
    }
    CPHandleStream empty;
    { CPStreamResourceStorage storage(empty); }
    Seed("flat_resource", "empty", Contents(empty));
}

// An upload as a phone writes it, in both forms, and a list of peers.
void SyncUploads()
{
    auto dict = [](std::initializer_list<std::pair<const char*, CPPlistRef>> entries) {
        CPPlistRef d = CPPlistObject::NewDictionary();
        for (const auto& [key, value] : entries)
            d->Set(key, value);
        return d;
    };
    auto array = [](std::initializer_list<CPPlistRef> elements) {
        CPPlistRef a = CPPlistObject::NewArray();
        for (const CPPlistRef& e : elements)
            a->Append(e);
        return a;
    };
    auto i = [](SInt64 v) { return CPPlistObject::NewInteger(v); };
    auto r = [](double v) { return CPPlistObject::NewReal(v); };
    auto t = [](const char* v) { return CPPlistObject::NewString(v); };
    CPPlistRef parametres = dict({
        {"devi", array({dict({{"id", i(2)}, {"name", t("USD ")}, {"taux", r(0.92)}, {"base", r(1)},
                              {"monn", t("Dollar")}, {"symb", t("$")}})})},
        {"colo", array({dict({{"id", i(3)}, {"name", t("Vert")}, {"red ", i(0)}, {"gren", i(65535)}, {"blue", i(0)}})})},
        {"cate", array({dict({{"id", i(1000001)}, {"name", t("Alimentation")}, {"dep ", i(0)}, {"icon", i(4)}})})},
        {"affe", array({dict({{"id", i(5)}, {"name", t("Vacances")}, {"objt", r(300)}})})},
        {"geoloc", array({})},
    });
    CPPlistRef oper = dict({{"id", i(6000001)}, {"date", CPPlistObject::NewDate(1764763200)}, {"libl", t("Courses")},
                            {"cate", i(1000001)}, {"mont", r(-80)}, {"stat", i(1)}, {"no  ", t("1000011")},
                            {"mntO", r(-86)}, {"devO", t("USD")}, {"virCpt", i(3)}, {"virOp", i(9)}, {"virDe",
                            CPPlistObject::NewBoolean(true)}});
    oper->Set("ssop", array({dict({{"id", i(7000001)}, {"libl", t("Pain")}, {"mont", r(-30)}}),
                             dict({{"id", i(7000002)}, {"libl", t("Livre")}, {"mont", r(-50)}, {"mois", i(12)}})}));
    CPPlistRef compte = dict({
        {"id", i(1)}, {"name", t("Courant")}, {"type", i(1)}, {"banque", t("Banque")}, {"devise", t("EUR")},
        {"repP", r(10)}, {"repE", r(20)}, {"repT", r(30)},
        {"para", dict({{"mode", array({dict({{"id", i(4)}, {"name", t("Chèque")}, {"type", i(1)}, {"deb ", i(0)},
                                             {"nchq", t("1000012")}})})},
                       {"auto", array({dict({{"id", i(6)}, {"name", t("Assurance")}, {"mont", r(-12.5)},
                                             {"next", CPPlistObject::NewDate(1767614400)}, {"dlau", i(5)},
                                             {"filt", t("YYYYYYYYYYYY")}})})}})},
        {"oper", array({oper})},
    });
    CPPlistRef upload = dict({{"name", t("Famille.zebgroupe")}, {"devise", t("EUR")}, {"parametres", parametres},
                              {"comptes", array({compte})}});
    Seed("sync_upload", "upload", CPPlistToXML(*upload));
    Seed("sync_upload", "upload-binary", CPPlistToBinary(*upload));
    CPPlistRef peers = dict({{"Desktop", dict({{"name", t("")}, {"id", i(1)}, {"status", i(1)}})},
                             {"iPhone", dict({{"name", t("iPhone")}, {"id", i(2)}, {"status", i(2)}})}});
    Seed("sync_upload", "synchros", CPPlistToBinary(*peers));
    CPPlistRef groupe = dict({{"name", t("Famille.zebgroupe")}, {"months", i(12)},
                              {"accounts", array({dict({{"id", i(1)}, {"name", t("Courant")}})})}});
    Seed("sync_upload", "groupe", CPPlistToXML(*groupe));

    // The phone's events on every object and action, as events_01.plist of the desktop.
    auto event = [&](const char* action, const char* object, CPPlistRef data, SInt64 from = 2) {
        CPPlistRef e = dict({{"from", i(from)}, {"action", t(action)}, {"object", t(object)}});
        if (data)
            e->Set("data", data);
        e->Set("cpte", i(1));
        return e;
    };
    auto operation = [&](SInt64 id, const char* label) {
        return dict({{"id", i(id)}, {"libl", t(label)}, {"mont", r(-60)}, {"date", CPPlistObject::NewDate(1766620800)},
                     {"ssop", array({dict({{"id", i(7000001)}, {"libl", t("Pain")}, {"mont", r(-10)}})})}});
    };
    CPPlistRef sub = event("add", "ssop", dict({{"id", i(7000002)}, {"libl", t("Lait")}, {"mont", r(-20)}}));
    sub->Set("oper", i(6000001));
    CPPlistRef events = array({
        event("add", "devi", dict({{"id", i(1000005)}, {"name", t("CHF ")}, {"taux", r(0.95)}})),
        event("modify", "devi", dict({{"id", i(1000005)}, {"taux", r(1.05)}})),
        event("rename", "devi", dict({{"id", i(1000005)}, {"name", t("CHF2")}})),
        event("add", "colo", dict({{"id", i(3)}, {"red ", i(65535)}, {"gren", i(0)}, {"blue", i(0)}})),
        event("add", "cate", dict({{"id", i(1000006)}, {"name", t("Loisirs")}, {"dep ", i(0)}})),
        event("add", "affe", dict({{"id", i(1000007)}, {"name", t("Vacances")}})),
        event("modify", "cpte", dict({{"id", i(1)}, {"banque", t("Banque Postale")}})),
        event("add", "mode", dict({{"id", i(3000001)}, {"name", t("Virement")}, {"type", i(3)}})),
        event("add", "auto", dict({{"id", i(4000001)}, {"name", t("Loyer")}, {"mont", r(-650)}})),
        event("add", "oper", operation(6000001, "Courses")), sub,
        event("modify", "oper", operation(6000001, "Courses du samedi")),
        event("rename", "oper", operation(6000001, "x")),
        event("add", "geoloc", dict({{"id", i(1)}, {"lati", r(48.85)}, {"long", r(2.35)}})),
        event("delete", "devi", dict({{"id", i(1000005)}})),
        event("delete", "oper", dict({{"id", i(6000001)}})),
        event("add", "oper", operation(6000009, "Du bureau"), 1),
        event("add", "inconnu", dict({{"id", i(1)}})),
    });
    Seed("sync_events", "every-object", CPPlistToXML(*dict({{"events", events}})));
    Seed("sync_events", "every-object-binary", CPPlistToBinary(*dict({{"events", events}})));
    CPPlistRef stops = array({event("add", "oper", operation(6000002, "Avant")), t("pas un dictionnaire"),
                              event("add", "oper", operation(6000003, "Apres"))});
    stops->At(0)->Set("done", CPPlistObject::NewBoolean(true));
    Seed("sync_events", "stops-at-a-text", CPPlistToXML(*dict({{"events", stops}})));
    // Files that cannot be read whole, set aside: cut in either form, one past the largest
    // property list read; and texts holding U+0000.
    const std::string whole = CPPlistToXML(*dict({{"events", events}}));
    const std::string binary = CPPlistToBinary(*dict({{"events", events}}));
    Seed("sync_events", "cut", whole.substr(0, whole.size() / 2));
    Seed("sync_events", "cut-binary", binary.substr(0, binary.size() - 9));
    std::string huge = whole;
    huge.resize(size_t(kCPPlistMaxFileSize) + 1, ' ');
    Seed("sync_events", "huge", huge);
    const std::string nul("\0", 1);
    auto text = [](const std::string& v) { return CPPlistObject::NewString(v); };
    CPPlistRef withNul = array({event("add", "cate", dict({{"id", i(1000016)}, {"name", text("Loi" + nul + "sirs")}})),
                                event("add", "oper", operation(6000011, "Pain")),
                                event("add", "geoloc", dict({{"id", i(2)}, {"name", text("Gare" + nul)}}))});
    withNul->At(1)->Get("data")->Set("libl", text("Pain" + nul + "Lait"));
    Seed("sync_events", "nul-texts", CPPlistToBinary(*dict({{"events", withNul}})));
}

void Texts()
{
    auto root = CPPlistObject::NewDictionary();
    root->Set("nom", CPPlistObject::NewString("Compte courant é"));
    root->Set("solde", CPPlistObject::NewReal(-12.5));
    root->Set("n", CPPlistObject::NewInteger(42));
    root->Set("ok", CPPlistObject::NewBoolean(true));
    root->Set("date", CPPlistObject::NewDate(1710504000));
    root->Set("data", CPPlistObject::NewData({1, 2, 3, 250}));
    auto list = CPPlistObject::NewArray();
    list->Append(CPPlistObject::NewString("a"));
    list->Append(CPPlistObject::NewDictionary());
    root->Set("liste", list);
    const std::string plist = CPPlistToXML(*root);
    Seed("plist", "dict", plist);
    Seed("plist", "binary", CPPlistToBinary(*root));
    SyncUploads();
    Seed("xml", "plist", plist);

    auto doc = CPXMLItem::NewDocument();
    auto zeb = CPXMLItem::NewElement("zeb");
    zeb->SetAttribute("version", "2");
    auto op = CPXMLItem::NewElement("operation");
    op->children.push_back(CPXMLItem::NewText("Loyer & charges <mars>"));
    zeb->children.push_back(op);
    zeb->children.push_back(std::make_shared<CPXMLItem>(CPXMLItemKind::Comment, "", "note"));
    doc->children.push_back(std::make_shared<CPXMLItem>(CPXMLItemKind::ProcessingInstruction, "style", "a=\"b\""));
    doc->children.push_back(zeb);
    Seed("xml", "tree", CPXMLSerialize(*doc));
    Seed("xml", "tidy", "<a><b attr=x>texte &nbsp; & <c></a>");

    CPHandleStream tab;
    {
        CPTabCrStream t(tab);
        t.WriteField(P("Date"), false);
        t.WriteField(P("Libell\x8E"), false);
        t.WriteField(P("Montant"), true);
        t.WriteField(P("05/02/2024"), false);
        t.WriteField(P("Loyer"), false);
        t.WriteField(P("-650,00"), true);
    }
    Seed("tab", "written", Contents(tab));
    // What the budget grid copies: a column (its title line first) and a row.
    CPHandleStream budgetColumn;
    {
        CPTabCrStream t(budgetColumn, true);
        for (const char* field : {"Janvier 24", "-100,00", "-20", "0"})
            t.WriteField(P(field), true);
    }
    Seed("budget_paste", "column", Contents(budgetColumn));
    CPHandleStream budgetRow;
    {
        CPTabCrStream t(budgetRow, true);
        for (const char* field : {"Courses", "-100", "-100", "", "1 200,50"})
            t.WriteField(P(field), false);
        t.WriteField(P("x"), true);
    }
    Seed("budget_paste", "row", Contents(budgetRow));
    Seed("list_import", "written", Contents(tab));
    // The same in UTF-16 with its mark, and cut inside its last line.
    Seed("list_import", "utf16-mark.txt", UTF16WithMark(Contents(tab)));
    Seed("list_import", "cut.txt", Contents(tab).substr(0, Contents(tab).size() - 3));
    Seed("list_import", "titles",
         "Libell\x8E\tMontant\tNo pi\x8D" "ce\tDate\tNbr de sous-op\x8Erations\r\n"
         "Courses\t-100\t1234567\t05/02/2024\t2\r\nAlimentation\t-70\t\t05/02/2024\t\r\n"
         "Hygi\x8Fne\t-30\t\t05/02/2024\t\r\n");
    CPHandleStream csv;
    {
        CPCSVStream c(csv, ';', true);
        c.WriteField(P("Nom"), false);
        c.WriteField(P("Texte; avec \"guillemets\""), true);
        c.WriteField(P("Loyer"), false);
        c.WriteField(P("650,5"), true);
    }
    Seed("csv", "written", std::string(1, '\0') + Contents(csv));

    const char* qif =
        "!Type:Bank\r\nD05/02/2024\r\nT-650.00\r\nPLoyer\r\nMmars\r\nN1234\r\nLLogement\r\n^\r\n"
        "D01/02/2024\r\nT2,100.50\r\nPSalaire\r\nSRevenus\r\n$2000\r\nSPrime\r\n$100.50\r\n^\r\n";
    Seed("qif", "bank", qif);
    Seed("list_import", "bank.qif", qif);
    // In UTF-8 with its byte-order mark.
    Seed("qif", "utf8-mark.qif", QIFWithByteOrderMark());
    Seed("list_import", "utf8-mark.qif", QIFWithByteOrderMark());
    Seed("qif", "invest",
         "!Type:Invst\nD2/5'24\nNBuy\nYAction\nI12.5\nQ10\nT125\nO1.5\n^\n!Account\nNCompte\nTBank\n^\n");

    for (const char* e : {"1+2*3", "ABS(-5)+MAX(1;2;3)", "TVA(100;20,6)", "Jour(DebM(Date(1;2;2024)))",
                          "((1+2)/(3-3))", "2^10-ENT(3,7)", "10/02/2024", "2*-3", "150+*2", "150+", "150*/2",
                          "2**3", "15O", "*5", "MIN(4;2+)", "12,3,4", "1,5.25"})
        Seed("expression", e[0] == '(' ? "parens" : std::to_string(std::hash<std::string>()(e) % 100000), e);

    // Page formats as the print format flattens them: A4 portrait, letter landscape.
    CPPageFormatRecord a4;
    a4.paperID = 0;
    a4.width = 595;
    a4.height = 842;
    a4.left = a4.top = a4.right = a4.bottom = 28;
    const std::vector<char> portrait = CPPrintFormat::Flatten(a4);
    Seed("page_format", "a4", std::string(portrait.begin(), portrait.end()));
    CPPageFormatRecord letter;
    letter.paperID = 2;
    letter.width = 612;
    letter.height = 792;
    letter.landscape = true;
    letter.left = letter.right = 36;
    letter.top = letter.bottom = 18;
    const std::vector<char> landscape = CPPrintFormat::Flatten(letter);
    Seed("page_format", "letter-landscape", std::string(landscape.begin(), landscape.end()));
}

void Archives()
{
    const std::string folder = FuzzFreshFolder("seed-archive");
    fs::create_directories(folder + "/tree/dossier");
    FuzzWriteFile(folder + "/tree/a.txt", "premier fichier");
    FuzzWriteFile(folder + "/tree/dossier/b.txt", "second fichier, dans un dossier");
    CPWritePackFile(CPFileSpecFromString(folder + "/tree"), CPFileSpecFromString(folder + "/pack"), 'ZEBM',
                    'PACK');
    Seed("files_pack", "tree", FuzzReadFile(folder + "/pack"));
    if (!CPZipFolder(CPFileSpecFromString(folder + "/tree"), CPFileSpecFromString(folder), P("a.zip")))
        throw SInt16(-1);
    Seed("zip", "tree", FuzzReadFile(folder + "/a.zip"));
}

// Line stores written by the store's own writer, then the rewrite of one.
void LineStores()
{
    const std::string folder = FuzzFreshFolder("seed-store");
    const CPFileSpec file = CPFileSpecFromString(folder + "/Courant (Tel)");
    const CPDate date = CPMakeDate(5, 2, 2024);
    ZEBStatementLineStore::AppendBalance(file, date, 1234.56, 2);
    ZEBStatementLineStore::AppendLine(file, 'OPER', date, P("(PRLV EDF)"), -80, P(""), P(""), 2);
    ZEBStatementLineStore::AppendLine(file, 'OPER', date, P("CHEQUE 1234567"), -50, P(""), P("note"), 2);
    ZEBStatementLineStore::AppendLine(file, 'ECCB', date, P("{CB GARE}"), -9.5, P("[4970 1111]"), P(""), 2);
    ZEBStatementLineStore::AppendLine(file, 'ECCB', CPMakeDate(1, 1, 2024), P("CB"), -3, P("4970"), P(""), 2);
    std::string store = FuzzReadFile(folder + "/Courant (Tel)");
    Seed("statement_store", "written", store + "XXXX\ta\tb\r");
    Seed("statement_store", "reversed", "REPO\t01/02/24\tA\t-1,00\t\t\nBCCE\t2024-02-03\tB\t2\t[]\t\r\nDLOS\t1\t2\n");
    Seed("statement_store", "filter-date",
         "OPER\t01/02/24\tA\t-1,00\t\t\r" + ZEBStatementLineStore::FilterDateRecord(CPMakeDate(1, 2, 2024)) +
             "FILT\t\tx\rFILT\r");
    // A step left halfway: its witness, a line before it, the lines after it.
    Seed("statement_store", "step",
         "OPER\t01/02/24\tA\t-1,00\t\t\r" + ZEBStatementLineStore::IntentRecord({"A", "3", "0123456789abcdef"}) +
             ZEBStatementLineStore::SideRecord('AVAN', "OPER\t02/02/24\tB\t-2,00\t\t\r") +
             ZEBStatementLineStore::SideRecord('APRE', "ECCB\t02/02/24\t{B}\t-2,00\t[4970]\t\r") +
             ZEBStatementLineStore::IntentRecord({"T"}) + "APRE\tOPER\t03/02/24\tC\r" + "AVAN\r");
    ZEBInternetLines lines;
    ZEBStatementPurgeList purge;
    ZEBStatementLineStore::Read(store, lines, purge, date, nullptr);
    std::string rewritten;
    if (!ZEBStatementLineStore::Rewrite(store, lines, 2, rewritten))
        throw SInt16(-1);
    Seed("statement_store", "rewritten", rewritten);
}

// Bank lines as the statement readers write them: label, number and note.
void StatementLabels()
{
    const std::pair<const char*, const char*> labels[] = {
        {"date", "PAIEMENT 14/03/2024 PARIS\t\t"},
        {"short-date", "VIR 05/03\t\tloyer"},
        {"cheque", "CHEQUE 1000002\t1000002\t"},
        {"compact", "RETRAIT DU 0302 GARE\t\t"},
        {"rule", "PRLV SEPA\t\tCLIENT EDF 01.03.24"},
        {"card", "CB CARREFOUR\t497011112222333344\t"},
    };
    for (const auto& [name, text] : labels)
        Seed("statement_labels", name, text);
}

// Statement files as the tests make them: OFX in its forms and what banks send that holds no
// statement to read, QIF, and a text no probe takes.
void StatementFiles()
{
    const std::pair<const char*, std::string> ofx[] = {
        {"sgml-crlf.ofx", OFXBankSGML("\r\n")}, {"sgml-cr.ofx", OFXBankSGML("\r")},
        {"xml.ofx", OFXBankXML("\n")},          {"xml-one-line.ofx", OFXBankXML("", 300)},
        {"two.ofx", OFXTwoStatements()},        {"card.ofx", OFXCard()},
        {"no-balance.ofx", OFXNoBalance()},
        {"card-xml.ofx", OFXCardXML()},
        {"savings.ofx", OFXSavings()},
        {"two-other-accounts.ofx", OFXTwoOtherAccounts()},
        {"cdata-sgml.ofx", OFXCData(false)},
        {"cdata-xml.ofx", OFXCData(true)},
        {"entities-sgml.ofx", OFXEntities(false)},
        {"entities-xml.ofx", OFXEntities(true)},
        {"references.ofx",
         ofxfixtures::SGML({ofxfixtures::BankStatement(
                               "00012345678",
                               {{"DEBIT", "20240316", "-1.00", "L&apos;&quot;CAF&#xE9;&quot; &#x20AC; &#X45; &#xD800;",
                                 "&amp;<![CDATA[&amp;]]>&nbsp; &#99999999999; &#; & amp;", ""}},
                               "1.00", false)},
                           "\r\n")},
        {"investment.ofx", OFXInvestment(false)},
        {"investment-cash.ofx", OFXInvestment(true)},
        {"signon-error.ofx", OFXSignOnError()},
        {"statement-error.ofx", OFXStatementError()},
        {"bare-signon.ofx", OFXBareSignOn()},
        {"account-list.ofx", OFXAccountList()},
        {"no-date.ofx", OFXBrokenField("no-date")},
        {"no-amount.ofx", OFXBrokenField("no-amount")},
        {"dollar.ofx", OFXBrokenField("dollar")},
        {"month-20.ofx", OFXBrokenField("month-20")},
        {"two-lists.ofx", OFXTwoLists()},
        {"windows-1252.ofx", OFXWindows1252()},
        {"empty-balance-sgml.ofx", OFXEmptyBalance(false)},
        {"empty-balance-xml.ofx", OFXEmptyBalance(true)},
        {"dollars-us.ofx", OFXInCurrency("USD")},
        {"lost-character-xml.ofx", OFXLostCharacter(true)},
        {"lost-character-unnamed.ofx", OFXLostCharacter(false)},
        {"long-error.ofx", OFXStatementErrorSaying(std::string(40, 'w') + " " + std::string(300, 'x'))},
    };
    for (const auto& [name, bytes] : ofx) {
        Seed("ofx", name, bytes);
        Seed("statement", name, bytes);
    }
    Seed("statement", "bank.qif",
         "!Type:Bank\r\nD15/03/2024\r\nT-12,34\r\nPCarrefour\r\nMcourses\r\n^\r\n"
         "D16/03/2024\r\nT-50,00\r\nPCh\xE8que\r\nN7654321\r\n^\r\n");
    Seed("statement", "account.qif",
         "!Account\nN0012345678\n$250,5\n^\n!Type:Bank\nD12/25/2023\nT-2\nPB\nSA\n$-1\nSB\n$-1\n^\n");
    Seed("statement", "other.csv", "Date;Libell\xE9;Montant\r\n01/03/2024;X;-1\r\n");
    // Text in the encoding its mark names: UTF-8, UTF-16 of both orders.
    Seed("statement", "utf8-mark.qif", QIFWithByteOrderMark());
    const std::string dateOp = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
                               "01/03/2024;01/03/2024;CAF\xC3\x89 CR\xC3\x88ME;Divers;-1,00;0012345;COMPTE;100,00\r\n";
    Seed("statement", "utf8-mark.csv", "\xEF\xBB\xBF" + dateOp);
    // Each byte of a Latin-1 text a unit.
    const std::string latin1 = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
                               "01/03/2024;01/03/2024;CAF\xC9 CR\xC8ME;Divers;-1,00;0012345;COMPTE;100,00\r\n";
    for (const bool little : {true, false}) {
        std::string utf16 = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char c : latin1)
            utf16 += little ? std::string{c, '\0'} : std::string{'\0', c};
        Seed("statement", little ? "utf16-mark.csv" : "utf16-big-endian-mark.csv", utf16);
    }
    // The bank layouts, one typical file each.
    Seed("statement", "ancien-solde.txt",
         "RELEVE\r\n\r\n0012345 COMPTE\r\n\r\nAncien Solde : 1000,00\r\nx\r\nSolde au 15/03/2024 1 234,56\r\n\r\n"
         "Date operation;Date de Valeur;Libelle;Montant;Devise\r\n----\r\n15/03/2024;15/03/2024; CB ;-12,50;USD\r\n");
    Seed("statement", "date-op-label.txt",
         "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
         "15/03/2024;15/03/2024;CB SHOP;Courses;-12,50;1;C;987,50\r\n16/03/2024;16/03/2024;B;X;-1;1;C;n/a\r\n");
    Seed("statement", "debit-credit.txt",
         "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9" "bit (EUR);Cr\xE9" "dit (EUR)\r\n"
         "15/03/2024;CB SHOP;15/03/2024;12,50;;\r\n16/03/2024;VIR;16/03/2024;;100,00;\r\n");
    Seed("statement", "categorie.txt",
         "Date operation\tDate de comptabilisation\tCategorie operation\tLibelle operation\tLibelle simplifie\t"
         "Montant operation\tPointage operation\r\n2023-11-05\t2023-11-06\tC\tCB SHOP\tS\t-12,50\t0\r\n");
    Seed("statement", "encours.txt",
         "Num Compte\t0012345\nLibell\xE9\tEncours carte VISA\nCarte\t4970\nDate\tLibell\xE9\tMontant\n"
         "10/03/2024\tAMAZON\t29,99\n");
    Seed("statement", "compte.txt",
         "Num\xE9ro Compte;0012345\r\nLibell\xE9;COMPTE\r\nDevise;EUR\r\nPeriode;mars\r\nSolde;1 234,56 EUR\r\n"
         "Info;x\r\nDate;Libell\xE9;Montant;Devise\r\n15/03/2024;CB SHOP;-12,50;EUR\r\n");
    Seed("statement", "cybermut.txt",
         "CyberMUT->CMI\r\nB\r\nE\r\n[CCourant\r\nC0012345\r\n$EUR\r\nI100\r\n|\r\nD15/03/2024\r\nLCB\r\nM-30\r\n]\r\n"
         "[Encours\r\nE4970\r\n|\r\nD17/03/2024\r\nLCB GARE\r\nM-5\r\n$USD\r\nN-6\r\n]\r\n");
    std::string code = "Code Enregistrement;;;;;;;;;;;;;;;;;;;\r\n7;;;;EUR;;;0012345;;01/03/2024;;;;;;;;1000,00;;\r\n"
                       "4;;;;EUR;;;;;02/03/2024;;;CB SHOP;;1234567890;;;-12,50;;\r\n5;;;;;;;;;;;;MAGASIN;;;;;;;\r\n"
                       "Fin du Relev\xE9;;;;;;;;;;;;;;;;;;;\r\n";
    Seed("statement", "code.csv", code);
    Seed("statement", "nature.csv",
         "BANQUE;\r\nFR76 0012345 COMPTE;M X\r\nCTE PART;\r\nSolde au;14/03/2024\r\nSolde;1 234,56;EUR\r\n\r\n"
         "Date;Nature de l'op\xE9ration;D\xE9" "bit;Cr\xE9" "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n"
         "15/03/2024;CB SHOP;-12,50;;EUR;15/03/2024;CB\r\nTotal\r\n");
    Seed("statement", "devise.txt",
         "Compte\t0012345\r\nDevise du Compte : EUR\r\nSolde au 31/12/2009\t1 234,56\t\r\nOp\xE9ration du\tx\r\n"
         "Date d'op\xE9ration\tDate de valeur\tLibell\xE9\tDEBIT\tCREDIT\r\n02/12/2009\t02/12/2009\tCB\t12,50\t\r\n");
    Seed("statement", "date-heure.csv",
         "date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9" "criture;montant;solde compte;"
         "description du type d'op\xE9ration;compte b\xE9n\xE9" "ficiaire;BIC B\xE9n\xE9" "ficiaire;nom;rue;"
         "code postal;domicile;Pays;communication1;communication2;\r\n"
         "02/03/2024;10:00;02/03/2024;02/03/2024;-1,250,00;100,00;Virement;FR;BIC;DUPONT;r;75;P;FR;a;b;\r\n");
    Seed("statement", "info.csv",
         "\r\nCompte;0012345\r\n\r\nDATE OPERATION;MONTANT;DEVISE;LIBELLE;INFO COMPLEMENTAIRE;DATE VALEUR\r\n"
         "15/03/2024;-12,50;EUR;CB  SHOP;\"REF\r\n12\";15/03/2024\r\n;x;y\r\n16/03/2024;1;EUR;A;;16/03/2024\r\n");
    Seed("statement", "texte.csv",
         "Date;Texte comptable;Devise;Montant;Valeur;Solde\r\n02.03.2024;CB SHOP;EUR;-1'234.50;02.03.2024;100.00\r\n");
    Seed("statement", "rubrique.csv",
         "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;Montant;Solde;\r\n"
         "1;C;D;EUR;1;02/03/2024;CB;02/03/2024;-10,00;100,00;\r\n");
    Seed("statement", "rubrique2.csv",
         "Num\x8Ero de compte;Nom rubrique;Nom;Devise;Num\x8Ero extrait;Date;Description;Date valeur;Montant;Solde\r\n"
         "1;C;D;EUR;1;02/03/2024;CB;02/03/2024;-10,00;100,00;x;y\r\n");
    Seed("statement", "communication.csv",
         "Num\xE9ro du compte :;BE12;C;\r\nDate valeur;R\xE9" "f\xE9rence de l'op\xE9ration;Description;"
         "Montant de l'op\xE9ration;Devise;Date d'op\xE9ration;Compte de contrepartie;Nom de la contrepartie :;"
         "Communication 1 :;Communication 2 :\r\n14/03/2024;123;PAIEMENT;-1.234,56;EUR;15/03/2024;;DUPONT;c;d\r\n");
    Seed("statement", "mouvement3.csv",
         "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;"
         "Montant dans la devise du compte;Devise du compte;Montant dans la devise de contre-valeur;"
         "Devise de contre-valeur;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;"
         "Date de comptabilisation en budget\r\n"
         "1;C;1;15/03/2024;15/03/2024;-1\xCA" "234,50;EUR;;;R;CB  SHOP;PARIS;;15/03/2024\r\n");
    Seed("statement", "relation.csv",
         "Date d'\xE9valuation;Portefeuille;;;;;;;;;;;;;;;;Sous-montant;;;\r\n"
         ";;;;;CHF;;;;05.03.2021;;;;;ACHAT;MAGASIN;;;1'234.50;;10'000.00\r\n"
         "Cat\xE9gorie de placement comptes liste des mouvements du;;;;;;;;;;;;;;;;;;;;\r\n");
    Seed("statement", "relation-carte.csv",
         "\r\nCompte/numero de carte;date d'achat;texte comptable;a;b;c;d;e;f;g\r\n"
         "4444444444444444444444444;14.03.2021;CB;;;EUR;;12.50;;15/03/2021\r\n\r\nTotal\r\n");
    Seed("statement", "underscore.txt",
         "Num_ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n"
         "1;12.03.2021;12.03.2021;CB;SHOP;;-12,50;EUR\r\n");
    Seed("statement", "partie-adverse.csv",
         "Num\xE9ro de compte;Nom du compte;Compte partie adverse;Num\xE9ro de mouvement;Date comptable;"
         "Date valeur;Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message\r\n"
         "1;C;BE99;1;15/03/2024;15/03/2024;-1.234,56;EUR;CB  SHOP;;MSG;plus\r\n");
    Seed("statement", "paiement-court.csv",
         "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Montant,Num\xC3\xA9ro de re\xC3\xA7u,Solde,\r\n"
         "05/03/2024,10:00,CET,DUPONT,Don,T,EUR,\"10,00\",123,,\r\n\r\n06/03/2024,1,C,M,P,T,EUR,-2.5,1,,\r\n");
    {
        std::string titles = "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Hors taxe,Commission,Net,"
                             "De l'adresse email,A l'adresse email,Num\xC3\xA9ro de transaction,Statut de l'autre partie,"
                             "Adresse de livraison,Etat de l'adresse,Titre de l'objet,Num\xC3\xA9ro d'objet,"
                             "Montant de la livraison et du traitement,Montant de l'assurance,TVA,Nom Option 1,"
                             "Valeur Option 1,Nom Option 2,Option 2 Valeur,Site d'ench\xC3\xA8res,Pseudo de l'acheteur,"
                             "URL de l'objet,Date de cl\xC3\xB4ture,x,y,z,Num\xC3\xA9ro d'avis de r\xC3\xA9" "ception,Solde,"
                             "Num\xC3\xA9ro de t\xC3\xA9l\xC3\xA9phone \xC3\xA0 contacter,Objet\r\n";
        std::string line = "05/03/2024,,,DUPONT,Paiement,,EUR,\"25,00\",\"-1,05\",,,,,,,,Livre,,,,,,,,,ebay,moi,,,,,,,"
                           "\"100,00\",,\r\n";
        Seed("statement", "paiement-long.csv", titles + line + line);
    }
    Seed("statement", "customer.csv",
         "0012345;x;y;Customer number: 1;\r\nS\r\n\r\nP;1\r\nDate;T;L;D;C;E\r\n03/15/2024;x;[CB];-1.234,56;;EUR\r\n"
         "03/16/2024;x;[V];;1,234.56;EUR\r\nAccount balance;;;;1.000,00;EUR\r\n");
    Seed("statement", "comma.csv",
         "\r\nCompte\r\nACME,C,x,2011/03/25,1,CB  SHOP,x,-12.50,,,,,,100.00\r\n"
         "Compte\r\nacme,c,x,2011/03/27,2,VIR,x,20,,,,,,120.00\r\n");
    {
        auto record = [](const char* code, const char* date, const char* label, const char* amount) {
            std::string r(120, ' ');
            r.replace(0, 2, code);
            r.replace(2, 5, "30004");
            r.replace(16, 4, "EUR2");
            r.replace(21, 11, "00012345678");
            r.replace(34, 6, date);
            r.replace(48, std::strlen(label), label);
            r.replace(90, 14, amount);
            return r + "\r";
        };
        Seed("statement", "cfonb.txt",
             record("01", "010324", "", "0000000100000{") + record("04", "020324", "CB", "0000000000012J") +
                 record("05", "020324", "MAGASIN", "0000000000000{") + record("04", "030324", "VIR", "00000000001005") +
                 record("07", "030324", "", "0000000098765E"));
    }
    Seed("statement", "carte-differe.csv",
         "Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n15/03/2024;CB SHOP;-45,90 EUR;Diff\xE9r\xE9;4970\r\n");
    Seed("statement", "extrait.csv",
         "Extrait;Date;Date valeur;Compte;Description;Montant;Devise\r\n1;15.03.2021;15.03.2021;1;'LOYER';-500,00;EUR\r\n");
    Seed("statement", "extrait2.csv",
         "Extrait;Date;Date Valeur;Compte;Description;Mopntant;Solde;Devise;Plus\r\n"
         "1;15/03/2021;15/03/2021;1;LOYER\xE6MARS;-500,00;0;EUR;x;y\r\n");
    Seed("statement", "hsbc-premier.csv",
         "HSBC Bank - HSBC PREMIER - Transactions,x\r\ny\r\nStatus,Date,Original Description,Split Type,Category,"
         "Currency,Amount,User Description,Memo,Classification\r\nC,03/15/2011,CB,,,GBP,\"-1234.56\",,,\r\n"
         "C,03/16/2011,\"A, B\",,,GBP,1,,,\r\n");
    Seed("statement", "hsbc2xls.csv", "HSBC2XLS;x\r\n15/03/2024;CB;1,234.50;\r\n16/03/2024;VIR;;$20.00\r\n");
    Seed("statement", "account-balance.csv",
         "Account name:,MR SMITH,\r\nAccount balance:,\xA3" "1000.00\r\nAvailable balance:,\xA3" "900.00\r\n"
         "Date,Transactions,Debits,Credits,Balance\r\n\r\n3 MAY 2010,TESCO,\xA3" "12.50,,\xA3" "987.50\r\n"
         "4 may 2010,REFUND,,$7.00,\xDB 1 234.56\r\n");
    Seed("statement", "date-posted.txt",
         "Account#\tDate-Posted\tEffective-Date\tAmount\tType\tCheque#\tDescription\tMemo\r\n"
         "123\t14/03/2024\t15/03/2024\t1,250.75\t000123456\t  SHOP  \r\n");
    {
        std::string utf16;
        for (unsigned char c : std::string("Account Number\tTransaction Date\tEffective Date\tAmount\tCheque #\t"
                                           "Description\tX\r\n1\t14/03/2024\t15/03/2024\t-1,234.50\t42\tCAF\xC9\tZ\r\n")) {
            utf16 += char(c);
            utf16 += '\0';
        }
        Seed("statement", "transaction-date.txt", utf16);
        utf16.pop_back();   // an odd count of bytes
        Seed("statement", "transaction-date-odd.txt", utf16);
    }
    Seed("statement", "date-posted2.txt",
         "Account#      Date-Posted Effective-Date   Amount        Cheque#    Description\r\n"
         "123           14/03/2024  15/03/2024  -1,234.50         000123456  PHARMACIE\r\n");
    Seed("statement", "peoples-bank.txt",
         "Transaction Details of People's Bank Account\r\nAccount No : 1\r\nAccount Name : X\r\nPeriod : P\r\n"
         "\r\n\r\nDate\tDr/Cr\tAmount\tBalance\tReference\tDescription\tBranch\r\n"
         "2010-03-15\tD\t1,250.00\t5,000.00\tREF\tSHOP\tLONDON\r\n\r\nTotal 1250\r\n");
    Seed("statement", "mouvement1.csv",
         "Num\xE9ro de mouvement;Date comptable;Date valeur;D\xE9tail du mouvement;"
         "Montant total du mouvement dans la devise du compte\n1;15/03/2024;15/03/2024;CB   SHOP;-1.000,50\n");
}

void Criteria()
{
    for (CPDataEncoding format : {CPDataEncoding::BigEndian(), CPDataEncoding::Native()}) {
        SelectionAccount account(format);
        SelectionAccount::AddNamed(account.categories, 1, "Loyer");
        SelectionAccount::AddNamed(account.modes, 1, "Chèque");
        ZEBSelectionMask mask;
        mask.libelleMode = 4;
        std::memcpy(mask.libelle, P("Loyer"), 6);
        mask.montantMode = 2;
        mask.montantMin = -100;
        mask.montantMax = 100;
        mask.sousOps = true;
        CPArray ids(sizeof(ResID), 4);
        ResID one = 1;
        ids.AddItem(&one);
        // Packed members: set by value.
        Handle categories = nullptr, modes = nullptr;
        ZEBSelectionMask::SetIdList(categories, ids);
        ZEBSelectionMask::SetIdList(modes, ids);
        mask.categories = categories;
        mask.modes = modes;
        Handle out = nullptr;
        if (!mask.EncodeForAccount(out, format, account) || !out)
            throw SInt16(-1);
        Seed("tagged_records", format.byteOrder > 1 ? "big" : "native", std::string(*out, GetHandleSize(out)));
        DisposeHandle(out);
    }
}

// Charts of accounts and journal entries in every layout that has a reader.
void ComptaFiles()
{
    const CPComptaCompteStructure structure;
    const CPImExStructure columns(&structure, true);
    const CPComptaCompte accounts[] = {CPComptaCompte(P("512"), P("Banque")),
                                       CPComptaCompte(P("41100000"), P("Soci\x8Et\x8E, cr\x8E" "ances"))};
    for (UInt8 layout : {1, 3, 4, 6}) {
        CPHandleStream out;
        CPComptaWriteAccountsHeader(layout, out, &columns);
        for (const CPComptaCompte& a : accounts)
            CPComptaWriteAccount(a, layout, out, &columns);
        Seed("compta", "accounts-" + std::to_string(layout), Contents(out));
    }
    CPComptaEcriture debit;
    debit.movement = 123456;
    debit.date = CPMakeDate(5, 3, 2024);
    std::memcpy(debit.journal, P("BQ"), 3);
    debit.account = CPComptaCompte(P("512"), P("Banque"));
    std::memcpy(debit.label, P("Loyer"), 6);
    debit.debit = 12.5;
    std::memcpy(debit.currency, P("EUR"), 4);
    std::memcpy(debit.voucher, P("P12"), 4);
    CPComptaEcriture credit = debit;
    credit.Reverse();
    std::memcpy(credit.journal, P("ACH"), 4);
    std::memcpy(credit.currency, P("FRF"), 4);
    credit.voucher[0] = 0;
    for (UInt8 layout : {1, 2, 9, 11}) {
        CPHandleStream out;
        CPComptaWriteEntriesHeader(layout, out, nullptr);
        for (const CPComptaEcriture& e : {debit, credit})
            CPComptaWriteEntry(e, layout, out, nullptr);
        Seed("compta", "entries-" + std::to_string(layout), Contents(out));
    }
}

// Scripts of the interpreter: every built-in command, jumps, elements and nesting.
void Scripts()
{
    Seed("script", "commands",
         "SCRIPT\tVERS=1.0\rREM\tune note, a=\"b\rSET\tNAME=X,VALUE=\"0123456789\",OFFSETL=3,OFFSETR=2\r"
         "SET\tNAME=N,VALUE=\"1 234,50\",AS=NUMBER\rSET\tNAME=D,VALUE=le 15/03/2024,AS=DATE\r"
         "SET\tNAME=I,VALUE=<I>,INCREMENT=1\rSET\tNAME=J,VALUE=5,DECREMENT=2\rSET\tNAME=T,VALUE=ab[cd,FROM=[,TO=d\r"
         "SET\tNAME=L,VALUE=abcdef,LENGTH=4,SHORTEN=1\rWAIT\tTIME=1\rALERT\tMESSAGE=Attention\r"
         "CONFIRM\tMESSAGE=Continuer ?,OK=a,CANCEL=b\rYESORNOT\tMESSAGE=Oui ?,OK=a,CANCEL=b\r"
         "ASK\tMESSAGE=Code ?,VAR=C,DEFAULT=x,OK=a,CANCEL=b\rLABEL\tNAME=a\rLABEL\tNAME=b\r"
         "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=1.0850\rBEEP\r");
    Seed("script", "loop",
         "SET\tNAME=I,VALUE=0\r\nLABEL\tNAME=top\r\nSET\tNAME=I,VALUE=<I>,INCREMENT=1\r\n"
         "GOTO\tTEST=INF,VALUE1=<I>,VALUE2=10,LABEL=top,FALSE=out\r\nLABEL\tNAME=out\r\n"
         "GOTO\tTEST=CONTAINS,VALUE1=Bonjour,VALUE2=jour,TRUE=end\r\nLABEL\tNAME=end");
    Seed("script", "elements",
         "SET\tNAME=N,VALUE=3\rSET\tNAME=X;N,VALUE=trois\rSET\tNAME=X;2;2,VALUE=d\rSET\tNAME=Y,VALUE=<X;LAST>\r"
         "SET\tNAME=Z,VALUE=<X;END><X;2;2><X;0>\rSET\tNAME=W,VALUE=\"a\\\"b<c>\",INDEX=4\r");
    Seed("html", "bank",
         "<html><head><script>var s='<form>';</script></head><body><!-- <table> -->"
         "<form name=login action=\"/cgi/login\" method=post><input type=hidden name=t value=\"a b\">"
         "<input name=user><input type=password name=pw><input type=checkbox name=c checked>"
         "<select name=acct><option value=1>Courant</option><option selected>Livret</option></select>"
         "<input type=image src=go.png></form><frameset><frame name=f src=\"f.html?x=1&y\"></frameset>"
         "<table><tr><th>Date</th><th>Montant</th></tr><tr><td>15/03/2024</td><td>12,50 <b>EUR</b></td></tr>"
         "<tr><td><font face=Arial color=red>a<br>b</font></td><td><span>x</span><i>y</i><li>z</li></td></tr>"
         "</table><a href=\"../next?p=2&q\" target=_top onclick='go()'>suite</a><img src=i.png alt=Logo>"
         "</body></html>");
    Seed("html", "broken", "</td></tr><td <a href=x <option value=1>One<option>Two</option><script><form>");
    Seed("set_cookie", "cookies",
         "SID=abc; Path=/; Domain=.bank.example; Secure; HttpOnly\n"
         "LANG=\"fr\"; Max-Age=3600; Version=1\n"
         "SID=gone; Max-Age=0; Path=/; Domain=.bank.example\n"
         "A = b ; Expires=Wed, 21 Oct 2026 07:28:00 GMT; $Port=80; Comment=x; B=2\n");
    Seed("workspace_reply", "update",
         "{\"status\":\"success\",\"data\":{\"has_update\":true,\"message\":\"Mise \\u00e0 jour\",\"link\":\"l\"}}");
    Seed("workspace_reply", "quote", "{\"status\":\"success\",\"data\":{\"name\":\"Titre\",\"price\":\"12.5\",\"url\":\"u\"}}");
    Seed("workspace_reply", "refused", "{\"result\":\"error\",\"error\":\"x\",\"status\":\"error\",\"message\":[1,2]}");
    Seed("script", "nested", "SET\tNAME=N,VALUE=<N>,INCREMENT=1\rINCLUDE\tFILE=s\rDO\tFOLDER=CACHE,SCRIPT=s\r");
}

// Calendar files: one the calendar writes, one of another program.
void Calendars()
{
    const std::string home = FuzzFreshFolder("calendars");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    {
        MacAppleiCalCalendar calendar(PString("Seeds"), PString("X-ZEBID"));
        calendar.Open();
        std::unique_ptr<CPCalendarEvent> event;
        calendar.NewEvent(event);
        event->SetTitle(PString("Loyer, charges; eau\\gaz\rsuite"));
        event->SetNotes(PString("Compte : Courant\rMontant : 1 200,40 \xDB"));
        event->Save();
        std::unique_ptr<CPCalendarToDo> toDo;
        calendar.NewToDo(toDo);
        toDo->SetTitle(PString("Soldes"));
        toDo->Save();
        calendar.Close();
    }
    ::unsetenv("XDG_DATA_HOME");
    Seed("icalendar", "written", FuzzReadFile(home + "/zebmoney/Calendars/Seeds.ics"));
    Seed("icalendar", "foreign",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\nEND:VTIMEZONE\r\n"
         "BEGIN:VEVENT\r\nUID:a1\r\nSUMMARY:Loyer\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\n"
         "X-ZEBID:a1\r\nEND:VEVENT\r\nbegin:vtodo\nuid:b\nsummary:x\n  suite\nend:vtodo\n"
         "BEGIN:VJOURNAL\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n");
}

// Template documents of every kind.
void Templates()
{
    Seed("doc_template", "mac", "Cher \xC7PRENOM#NOM\xC8, \xC7#MONTANT\xC8 \xC7\xC0Votre r\x8E" "f\x8E" "rence ?\xC8 \xC7\xC8");
    Seed("doc_template", "windows", std::string("\xAB\0N\0O\0M\0\xBB\0 \xABX\xBB", 14));
    Seed("doc_template", "xml",
         "<w:t>\xC2\xAB" "SOCIETE\xC2\xBB</w:t><w:t a=\"\xC2\xAB\">\xC2\xAB" "NO</w:t><w:t>M\xC2\xBB \xC2\xAB" "FIN");
    Seed("doc_template", "utf8",
         "Op\xC3\xA9ration du \xC2\xAB" "OP DATE\xC2\xBB : \xC2\xAB" "OP LIB\xC2\xBB, \xC2\xAB Une citation \xC2\xBB "
         "\xC2\xAB\xC2\xBF" "Votre r\xC3\xA9" "f\xC3\xA9rence ?\xC2\xBB \xC2\xAB" "XNOM\xC2\xBB \xC2\xAB" "FIN\n");
    Seed("doc_template", "rtf",
         "{\\rtf1\\ansi\\deff0 Op\\'e9ration du \\u171\\'abOP DATE\\u187\\'bb \\'abOP {\\b LIB}\\'bb "
         "\\'ab\\'bfVotre r\\'e9f\\'e9rence ?\\'bb \\'abNOM\\par \\'bb \\u171 ?FIN}");
    Seed("doc_template", "rtf-mac", "{\\rtf1\\mac\\deff0 \\'c7NOM\\'c8 \\'abNOM\\'bb}");
    Seed("doc_template", "pages",
         "<sf:p>&#xAB;NOM&#xBB; &amp; &#xAB;R&#xC9;F&#xBB;</sf:p><sf:a v=\"\xC7VILLE\xC8\" w=\"&#xAB;\"/>&#xAB;FIN");
}

// Document scripts using every drawing command.
void DocumentScripts()
{
    Seed("doc_maker", "all",
         "STYLE\tNAME=Titre,FONT=Geneva,SIZE=14,FACE=BIU,COLOR=Red,VAR=S\r"
         "COLUMN\tNAME=A,WIDTH=REMAINING,TITLE=Date,CONTENT=<D>,TITLE_STYLE=Titre,CONTENT_HJUSTIF=left\r"
         "COLUMN\tNAME=B,WIDTH=60,TITLE=N,CONTENT=<NOPAGE>\r"
         "TEXT\tTEXT=Bonjour <S>,STYLE=titre,HPOS=100,VPOS=200,COLOR=\"255,0,128\",HJUSTIF=CENTER\r"
         "DOC\tFILE=page.pdf,HNBR=INF,VNBR=2,HALIGN=RIGHT,HPOS=10,WIDTH=0\r"
         "PICT\tFOLDER=,FILE=image.png,HNBR=3,VALIGN=CENTER\r"
         "TABLE\tCOLUMN=A,COLUMN=B,LINES=3,LSEP=OUI,CSEP=NON,BKGCOLOR=GRAY,PENWIDTH=1.5,FIRSTLINE=CONTINUE\r"
         "NEWPAGE\rTABLE\tCOLUMN=A,LINES=2,FIRSTLINE=CONTINUE,HJUSTIF=RIGHT\r");
    Seed("doc_maker", "pages", "NEWPAGE\rDO\tSCRIPT=doc.txt\r");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeb_fuzz_seeds <folder>\n");
        return 2;
    }
    gOut = argv[1];
    fs::create_directories(gOut);
    FuzzInit();
    Step("accounts", Accounts);
    Step("groups", Groups);
    Step("resource files", ResourceFiles);
    Step("texts", Texts);
    Step("archives", Archives);
    Step("criteria", Criteria);
    Step("line stores", LineStores);
    Step("statement files", StatementFiles);
    Step("statement labels", StatementLabels);
    Step("accounting files", ComptaFiles);
    Step("scripts", Scripts);
    Step("calendars", Calendars);
    Step("templates", Templates);
    Step("document scripts", DocumentScripts);
    return gFailures ? 1 : 0;
}
