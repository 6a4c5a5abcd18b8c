#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/formats/CPXMLDocument.h"
#include "core/formats/CPXMLItem.h"
#include "core/formats/CPXMLWriter.h"
#include "core/text/PString.h"
#include "tests/support/ScriptedServices.h"

namespace {

std::string Contents(const CPHandleStream& s)
{
    Handle h = s.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

std::string HandleBytes(Handle h)
{
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

PString Mac(const std::string& utf8) { return PString::FromUTF8(utf8); }

PString Raw(const std::string& bytes)
{
    PString p;
    CPSetPString(p.Data(), bytes);
    return p;
}

// The binary body of the mail tests: every byte value, then some more.
std::string BodyBytes()
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char((i * 7) & 0xFF);
    return bytes;
}

// A mail document as the template files hold it.
std::string WriteMail(const PString& subject, const std::string& body)
{
    CPHandleStream out;
    CPXMLWriterDocument document(out, PString("mail"));
    CPXMLWriterAttribute version(&document, PString("version"), PString("2"), true, false);
    CPXMLWriterValue subjectValue(&document, PString("subject"), subject, true, false);
    Handle h = CPNewHandleFromBytes(body.data(), UInt32(body.size()));
    CPXMLWriterValue bodyValue(&document, PString("body"), h, true, true, false);
    CPDisposeHandle(&h);
    document.WriteElement();
    return Contents(out);
}

Handle NewHandleWith(const std::string& bytes)
{
    return CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
}

} // namespace

class XMLReader : public ServicesTest {};

TEST_F(XMLReader, MailTemplateRoundTripsIdentically)
{
    const PString subject = Mac("Relevé n° 3 & <solde> \"à jour\"\rligne 2");
    const std::string body = BodyBytes();
    const std::string xml = WriteMail(subject, body);

    Handle h = NewHandleWith(xml);
    CPXMLDocument document(h);
    CPDisposeHandle(&h);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> mail;
    ASSERT_TRUE(document.FindChild(PString("MAIL"), mail));
    EXPECT_EQ(mail->NodeKind(), kCPXMLElementKind);
    PString text, version;
    ASSERT_TRUE(mail->ChildText(PString("subject"), text));
    EXPECT_EQ(text, subject);
    ASSERT_TRUE(mail->AttributeNamed(PString("VERSION"), version));
    EXPECT_EQ(version.ToStdString(), "2");
    Handle decoded = mail->ChildHandle(PString("Body"), true);
    EXPECT_EQ(HandleBytes(decoded), body);
    CPDisposeHandle(&decoded);

    // What was read writes the same bytes again.
    EXPECT_EQ(WriteMail(text, body), xml);
}

TEST_F(XMLReader, WriterLaysOutAndEscapes)
{
    CPHandleStream out;
    {
        CPXMLWriterDocument document(out, PString("groupe"));
        CPXMLWriterNode* account = new CPXMLWriterNode(&document, PString("compte"), true, true);
        new CPXMLWriterAttribute(account, Mac("libellé"), PString("a\"b<c>&\td"), true, true);
        new CPXMLWriterValue(account, PString("solde"), SInt16(2), true, true, -1234.5);
        new CPXMLWriterValue(account, PString("nombre"), SInt32(42), true, true);
        new CPXMLWriterValue(account, PString("note"), Raw("x & y < z > \"q\"\r\x01"), true, true);
        new CPXMLWriterValue(account, PString("vide"), PString(""), true, true);
        new CPXMLWriterValue(account, PString("TVA "), PString("t"), true, true);
        new CPXMLWriterValue(account, PString("No ch\x8Fque"), PString("n"), true, true);
        new CPXMLWriterNode(&document, PString("fin"), true, true);
        document.WriteElement();
    }
    EXPECT_EQ(Contents(out),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<groupe>\n"
              "    <compte libellé=\"a&quot;b&lt;c&gt;&amp;&#9;d\">\n"
              "        <solde>-1234,50</solde>\n"
              "        <nombre>42</nombre>\n"
              "        <note>x &amp; y &lt; z &gt; &quot;q&quot;&#13;</note>\n"
              "        <vide></vide>\n"
              "        <TVA>t</TVA>\n"
              "        <No_chèque>n</No_chèque>\n"
              "    </compte>\n"
              "    <fin></fin>\n"
              "</groupe>\n");

    CPXMLDocument document(Contents(out), false);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> groupe, compte;
    ASSERT_TRUE(document.FindChild(PString("groupe"), groupe));
    ASSERT_TRUE(groupe->FindChild(PString("compte"), compte));
    PString name, value;
    ASSERT_TRUE(compte->AttributeAt(1, name, value));
    EXPECT_EQ(name.ToUTF8(), "libellé");
    EXPECT_EQ(value.ToStdString(), "a\"b<c>&\td");
    ASSERT_TRUE(compte->ChildText(PString("note"), value));
    EXPECT_EQ(value.ToStdString(), "x & y < z > \"q\"\r");  // the control character is dropped
    SInt32 n = 0;
    EXPECT_TRUE(compte->ChildInt(PString("nombre"), n));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(compte->ChildCount(), 6u);
}

TEST_F(XMLReader, WalksByPositionNameAndKind)
{
    CPXMLDocument document(std::string("<?xml version=\"1.0\"?>\n<!-- modèle -->\n"
                                       "<mail a=\"1\" B='2'>\n"
                                       "  <to>x@y.fr</to>\n"
                                       "  <!-- note -->\n"
                                       "  <TO>z@y.fr</TO>\n"
                                       "  <sujet>Été</sujet>\n"
                                       "  <n>  17 </n>\n"
                                       "</mail>\n"),
                           false);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    EXPECT_EQ(document.ChildCount(), 2u);  // the comment and the root
    EXPECT_EQ(document.CountChildrenOfKind(kCPXMLElementKind), 1u);
    std::unique_ptr<CPXMLNode> mail;
    ASSERT_TRUE(document.ChildOfKindAt(kCPXMLElementKind, 1, mail));
    EXPECT_FALSE(document.ChildOfKindAt(kCPXMLElementKind, 2, mail));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->ChildCount(), 5u);
    EXPECT_EQ(mail->CountChildrenNamed(PString("to")), 2u);
    EXPECT_EQ(mail->CountChildrenOfKind(kCPXMLOtherKind), 1u);
    EXPECT_EQ(mail->CountChildrenNamedOfKind(kCPXMLElementKind, PString("To")), 2u);
    std::unique_ptr<CPXMLNode> second;
    ASSERT_TRUE(mail->ChildNamedOfKindAt(kCPXMLElementKind, PString("to"), 2, second));
    PString text;
    EXPECT_TRUE(second->StringValue(text));
    EXPECT_EQ(text.ToStdString(), "z@y.fr");
    EXPECT_FALSE(mail->ChildNamedAt(PString("to"), 3, second));
    EXPECT_TRUE(mail->ChildText(Mac("SUJET"), text));
    EXPECT_EQ(text.ToUTF8(), "Été");
    OSType kind = 1;
    EXPECT_TRUE(mail->ChildKind(PString("n"), kind));
    EXPECT_EQ(kind, kCPXMLElementKind);
    SInt32 n = 0;
    EXPECT_TRUE(mail->ChildInt(PString("n"), n));
    EXPECT_EQ(n, 17);
    EXPECT_FALSE(mail->ChildText(PString("absent"), text));
    EXPECT_EQ(mail->ChildHandle(PString("absent"), false), nullptr);
    EXPECT_EQ(mail->AttributeCount(), 2u);
    PString value;
    EXPECT_TRUE(mail->AttributeNamed(PString("b"), value));
    EXPECT_EQ(value.ToStdString(), "2");
    PString name;
    EXPECT_TRUE(mail->ChildTextAt(2, name, text));  // the comment
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(text.ToStdString(), " note ");
    EXPECT_TRUE(mail->StringValue(text));
    EXPECT_EQ(text.ToUTF8(), "x@y.frz@y.frÉté  17 ");

    std::unique_ptr<CPXMLDocument> copy;
    EXPECT_FALSE(document.ChildAsDocument(copy));
    ASSERT_TRUE(mail->ChildAsDocument(copy));
    EXPECT_TRUE(copy->FindChild(PString("mail"), second));
    EXPECT_EQ(second->ChildCount(), 5u);
    EXPECT_NE(second->Item(), mail->Item());
}

TEST_F(XMLReader, PositionsOutsideTheChildrenAnswerFalse)
{
    CPXMLDocument document(std::string("<a x=\"1\"><b>t</b></a>"), false);
    std::unique_ptr<CPXMLNode> a, child;
    ASSERT_TRUE(document.FindChild(PString("a"), a));
    PString name, text;
    SInt32 n;
    for (UInt32 index : {0u, 2u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(a->ChildAt(index, child)) << index;
        EXPECT_FALSE(a->ChildTextAt(index, name, text)) << index;
        EXPECT_FALSE(a->ChildIntAt(index, name, n)) << index;
        EXPECT_EQ(a->ChildHandleAt(index, name, false), nullptr) << index;
        EXPECT_FALSE(a->AttributeAt(index == 2 ? 2 : index, name, text)) << index;
        EXPECT_FALSE(a->ChildOfKindAt(kCPXMLElementKind, index == 2 ? 2 : index, child)) << index;
    }
    EXPECT_FALSE(child);
    EXPECT_TRUE(a->ChildAt(1, child));
    Handle h = a->ChildHandleAt(1, name, false);
    EXPECT_EQ(HandleBytes(h), "t");
    CPDisposeHandle(&h);

    // An empty tree answers nothing.
    CPXMLNode empty;
    EXPECT_EQ(empty.ChildCount(), 0u);
    EXPECT_EQ(empty.NodeKind(), kCPXMLOtherKind);
    EXPECT_FALSE(empty.StringValue(text));
    EXPECT_FALSE(empty.ChildAt(1, child));
    EXPECT_EQ(empty.ValueToHandle(false), nullptr);
    EXPECT_EQ(empty.AttributeCount(), 0u);
}

TEST_F(XMLReader, LongValuesAndBase64)
{
    std::string longText(400, 'a');
    longText += "é";
    std::string encoded = EncodeBase64ToStringWithNewlines(CPData{'Z', 'E', 'B', 0, 1, 2, 0xFF}, true);
    CPXMLDocument document("<r><long>" + longText + "</long><b64>\n  WkVC\r\n  AAEC/w==\n</b64><bad>@@@=x</bad></r>",
                           false);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> r, node;
    ASSERT_TRUE(document.FindChild(PString("r"), r));
    ASSERT_TRUE(r->FindChild(PString("long"), node));
    PString text;
    EXPECT_TRUE(node->StringValue(text));
    EXPECT_EQ(text.GetLength(), 255);
    Handle h = node->ValueToHandle(false);
    EXPECT_EQ(HandleBytes(h), std::string(400, 'a') + "\x8E");
    CPDisposeHandle(&h);
    h = r->ChildHandle(PString("b64"), true);
    EXPECT_EQ(HandleBytes(h), std::string("ZEB\0\1\2\xFF", 7));
    CPDisposeHandle(&h);
    EXPECT_EQ(r->ChildHandle(PString("bad"), true), nullptr);
    EXPECT_FALSE(encoded.empty());
}

TEST_F(XMLReader, DeclaredEncodingsAndReferences)
{
    CPXMLDocument latin(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9t\xE9</a>"), false);
    ASSERT_TRUE(latin.IsValid()) << latin.ErrorMessage();
    PString text;
    EXPECT_TRUE(latin.ChildText(PString("a"), text));
    EXPECT_EQ(text.ToUTF8(), "été");

    CPXMLDocument refs(std::string("\xEF\xBB\xBF<a>&#233;&#x20AC;&lt;&amp;&apos;<![CDATA[<&>]]>\xE2\x82\xAC&#x1F600;</a>"),
                       false);
    ASSERT_TRUE(refs.IsValid()) << refs.ErrorMessage();
    EXPECT_TRUE(refs.ChildText(PString("a"), text));
    EXPECT_EQ(text.ToUTF8(), "é€<&'<&>€?");

    CPXMLDocument other(std::string("<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>"), false);
    EXPECT_FALSE(other.IsValid());
    EXPECT_NE(other.ErrorMessage().find("EBCDIC"), std::string::npos);
}

TEST_F(XMLReader, MalformedTextIsRefusedWithItsPlace)
{
    struct Case {
        std::string text;
        std::string fault;  // part of the message
    } cases[] = {
        {"", "aucun élément racine"},
        {"pas du XML", "hors de l'élément racine"},
        {"<a>", "fin du texte"},
        {"<a></b>", "</a> attendue"},
        {"</a>", "sans balise ouvrante"},
        {"<a><b></a></b>", "</b> attendue"},
        {"<a/><b/>", "plusieurs éléments racines"},
        {"<a/>texte", "hors de l'élément racine"},
        {"<a x=1/>", "sans guillemets"},
        {"<a x=\"1\" x=\"2\"/>", "répété"},
        {"<a x=\"<\"/>", "interdit dans la valeur"},
        {"<a x=\"1\"y=\"2\"/>", "espace attendu"},
        {"<a>&nbsp;</a>", "entité inconnue : &nbsp;"},
        {"<a>& b</a>", "sans référence"},
        {"<a>&#0;</a>", "référence de caractère incorrecte"},
        {"<a>&#xD800;</a>", "référence de caractère incorrecte"},
        {"<a>\x01</a>", "caractère interdit U+0001"},
        {"<a>\xC3</a>", "UTF-8 incorrect"},
        {"<a>\xFF\xFE</a>", "UTF-8 incorrect"},
        {"<a><!-- x -- y --></a>", "interdit dans un commentaire"},
        {"<a><!-- x </a>", "commentaire non terminé"},
        {"<a><![CDATA[x</a>", "CDATA non terminée"},
        {"<a>]]></a>", "]]>"},
        {"<a><?xml version=\"1.0\"?></a>", "déclaration XML mal placée"},
        {"<?xml version=\"2.0\"?><a/>", "version XML"},
        {"<a><1/></a>", "« < » inattendu"},
        {"<a b", "non terminée"},
        {"\xFF\xFE<\0a\0/\0>\0", "UTF-16"},
    };
    for (const Case& c : cases) {
        CPXMLDocument document(c.text, false);
        EXPECT_FALSE(document.IsValid()) << c.text;
        EXPECT_NE(document.ErrorMessage().find(c.fault), std::string::npos)
            << c.text << " -> " << document.ErrorMessage();
        EXPECT_NE(document.ErrorMessage().find("ligne"), std::string::npos);
        std::unique_ptr<CPXMLNode> node;
        EXPECT_FALSE(document.FindChild(PString("a"), node));
        EXPECT_EQ(document.ChildCount(), 0u);
    }
    CPXMLDocument placed(std::string("<a>\n  <b>\n</a>"), false);
    EXPECT_EQ(placed.ErrorMessage(), "XML incorrect (ligne 3, colonne 1) : balise fermante </b> attendue au lieu de </a>");
    CPXMLDocument none(static_cast<Handle>(nullptr));
    EXPECT_FALSE(none.IsValid());
}

TEST_F(XMLReader, HostileTextIsNeverExpandedNorFetched)
{
    // Entities declared in the document type are not expanded: their use is refused.
    const std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n"
                               " <!ENTITY lol \"lol\">\n"
                               " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                               " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                               "]>\n<lolz>&lol3;</lolz>";
    CPXMLDocument bomb(laughs, false);
    EXPECT_FALSE(bomb.IsValid());
    EXPECT_NE(bomb.ErrorMessage().find("entité inconnue : &lol3;"), std::string::npos) << bomb.ErrorMessage();

    const std::string external = "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r>&xxe;</r>";
    CPXMLDocument xxe(external, false);
    EXPECT_FALSE(xxe.IsValid());
    CPXMLDocument xxeTidy(external, true);
    ASSERT_TRUE(xxeTidy.IsValid());
    PString text;
    EXPECT_TRUE(xxeTidy.ChildText(PString("r"), text));
    EXPECT_EQ(text.ToStdString(), "&xxe;");

    // A document type without entity use is read over.
    CPXMLDocument typed(std::string("<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\" [ <!-- ] > --> ]><r>ok</r>"),
                        false);
    ASSERT_TRUE(typed.IsValid()) << typed.ErrorMessage();
    EXPECT_TRUE(typed.ChildText(PString("r"), text));
    EXPECT_EQ(text.ToStdString(), "ok");

    // Deep nesting is refused before it can exhaust anything.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<d>";
    CPXMLDocument tower(deep, false);
    EXPECT_FALSE(tower.IsValid());
    EXPECT_NE(tower.ErrorMessage().find("trop profondément"), std::string::npos);
    CPXMLDocument towerTidy(deep, true);
    EXPECT_FALSE(towerTidy.IsValid());
}

TEST_F(XMLReader, EveryTruncationAndMutationOfADocumentIsHandled)
{
    const std::string xml = WriteMail(Mac("Sujet é & <x>"), BodyBytes()) +
                            "<!-- fin -->";
    for (size_t n = 0; n < xml.size(); ++n) {
        CPXMLDocument cut(xml.substr(0, n), false);
        // Only the cut after the root's close tag (with or without the newline) is whole.
        if (cut.IsValid())
            EXPECT_GE(n, xml.find("</mail>") + 7);
        else
            EXPECT_FALSE(cut.ErrorMessage().empty());
        CPXMLDocument tidy(xml.substr(0, n), true);
        (void)tidy.ChildCount();
    }
    std::mt19937 random(12);
    for (int round = 0; round < 3000; ++round) {
        std::string mutated = xml;
        for (int k = 0; k < 3; ++k)
            mutated[random() % mutated.size()] = char(random() % 256);
        for (bool tidy : {false, true}) {
            CPXMLDocument document(mutated, tidy);
            std::unique_ptr<CPXMLNode> mail;
            if (document.FindChild(PString("mail"), mail)) {
                PString text;
                mail->ChildText(PString("subject"), text);
                Handle h = mail->ChildHandle(PString("body"), true);
                CPDisposeHandle(&h);
            } else if (!tidy && !document.IsValid()) {
                EXPECT_FALSE(document.ErrorMessage().empty());
            }
        }
    }
}

TEST_F(XMLReader, TidyRepairsCommonFaults)
{
    CPXMLDocument document(std::string("<r a=1 b><x>un & deux &nbsp; 3 < 4</y><x>\xE9t\xE9</r>"), true);
    ASSERT_TRUE(document.IsValid()) << document.ErrorMessage();
    std::unique_ptr<CPXMLNode> r, x;
    ASSERT_TRUE(document.FindChild(PString("r"), r));
    PString value;
    EXPECT_TRUE(r->AttributeNamed(PString("a"), value));
    EXPECT_EQ(value.ToStdString(), "1");
    EXPECT_TRUE(r->AttributeNamed(PString("b"), value));
    EXPECT_EQ(r->CountChildrenNamed(PString("x")), 1u);
    ASSERT_TRUE(r->FindChild(PString("x"), x));
    PString text;
    EXPECT_TRUE(x->ChildTextAt(1, value, text));
    EXPECT_EQ(text.ToStdString(), "un & deux &nbsp; 3 < 4");
    std::unique_ptr<CPXMLNode> inner;
    ASSERT_TRUE(x->FindChild(PString("x"), inner));
    EXPECT_TRUE(inner->StringValue(text));
    EXPECT_EQ(text.ToUTF8(), "été");
}

class XMLWriter : public ServicesTest {};

TEST_F(XMLWriter, DocumentWithoutRootTakesItsFirstNode)
{
    CPHandleStream out;
    CPXMLWriterDocument document(out, PString(""));
    document.Begin();
    CPXMLWriterNode node(&document, PString("seul"), true, false);
    node.Build();
    CPXMLWriterValue value(&node, PString("v"), PString("1"), true, false);
    node.BuildChildren();
    document.WriteToStream();
    EXPECT_EQ(Contents(out), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<seul>\n    <v>1</v>\n</seul>\n");
    // A second write has nothing left to write.
    document.WriteToStream();
    EXPECT_EQ(out.GetLength(), Contents(out).size());
    EXPECT_EQ(Contents(out).find("<?xml", 1), std::string::npos);
}

TEST_F(XMLWriter, ObjectsLeaveTheirParentsAndParentsDeleteWhatTheyOwn)
{
    CPHandleStream out;
    auto* document = new CPXMLWriterDocument(out, PString("r"));
    document->Begin();
    auto* built = new CPXMLWriterNode(document, PString("built"), true, false);
    built->Build();
    delete built;  // its element stays in the tree
    EXPECT_EQ(document->ChildCount(), 0u);

    CPXMLWriterNode kept(document, PString("kept"), true, false);
    auto* owned = new CPXMLWriterNode(document, PString("owned"), true, true);
    auto* ownedValue = new CPXMLWriterValue(owned, PString("v"), PString("1"), true, true);
    CPXMLWriterAttribute* attribute = new CPXMLWriterAttribute(&kept, PString("a"), PString("1"), true, false);
    EXPECT_EQ(document->ChildCount(), 2u);
    EXPECT_EQ(owned->ChildAt(1), ownedValue);
    EXPECT_EQ(kept.AttributeAt(1), attribute);
    EXPECT_EQ(kept.AttributeAt(2), nullptr);
    delete attribute;  // takes itself out of its tag
    EXPECT_EQ(kept.AttributeCount(), 0u);

    const long before = CPLiveHandleCount();
    Handle h = NewHandleWith("abc");
    auto* data = new CPXMLWriterValue(&kept, PString("d"), h, false, false, true);
    CPDisposeHandle(&h);
    delete data;  // with its copy of the handle
    EXPECT_EQ(CPLiveHandleCount(), before);

    document->WriteToStream();
    EXPECT_EQ(Contents(out), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n    <built></built>\n</r>\n");
    delete document;  // deletes "owned" and its value; lets "kept" go
    EXPECT_EQ(kept.GetParent(), nullptr);
    EXPECT_EQ(kept.ChildCount(), 0u);
}

// Whatever the tolerant reading accepts, the writer writes XML the strict reading takes:
// one declaration, first; names in UTF-8; one root; each attribute once.
TEST_F(XMLReader, TolerantTreesAreWrittenWellFormed)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<?xml?><a>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a></a>"},
        {std::string("<a\x87>", 4), ""},
        {"<a></a><a>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a></a>"},
        {"<r x=1 x=2/>", ""},
        {"<?XML a?><?xml-stylesheet href=\"s\"?><r/>", ""},
    };
    for (const auto& [input, expected] : cases) {
        const CPXMLParseResult tolerant = CPXMLParse(input, true);
        ASSERT_TRUE(tolerant.document) << input;
        const std::string written = CPXMLSerialize(*tolerant.document, false);
        const CPXMLParseResult strict = CPXMLParse(written, false);
        EXPECT_TRUE(strict.document) << input << " -> " << written << ": " << strict.error;
        if (!expected.empty()) {
            EXPECT_EQ(written, expected) << input;
        }
        EXPECT_EQ(written.find("<?xml ", 1), std::string::npos) << written;
    }
    // A stylesheet instruction is not the declaration: it stays.
    const CPXMLParseResult sheet = CPXMLParse("<?xml-stylesheet href=\"s\"?><r/>", false);
    ASSERT_TRUE(sheet.document);
    EXPECT_NE(CPXMLSerialize(*sheet.document, false).find("<?xml-stylesheet href=\"s\"?>"), std::string::npos);
}
