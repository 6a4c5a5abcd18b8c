#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "core/CPException.h"
#include "core/CPStatus.h"
#include "tests/support/ScriptedServices.h"

namespace {

const char* const kGeneric = "Une erreur est intervenue\u00A0!";

} // namespace

TEST(CPException, Construction)
{
    CPException codeOnly(-108);
    EXPECT_EQ(codeOnly.GetCode(), -108);
    EXPECT_EQ(codeOnly.GetMessage().ToUTF8(), kGeneric);

    CPException fromList(-108, 258, 2);
    EXPECT_EQ(fromList.GetCode(), -108);
    EXPECT_EQ(fromList.GetMessage().ToUTF8(), "Une erreur de mémoire est intervenue\u00A0!");

    CPException listOnly(258, 9);
    EXPECT_EQ(listOnly.GetCode(), 1);
    EXPECT_EQ(listOnly.GetMessage().ToUTF8(), "Date incorrecte\u00A0!");
    EXPECT_EQ(CPException::FromList(258, 11).GetCode(), 1);

    CPException message(PString("Fichier absent").Data());
    EXPECT_EQ(message.GetCode(), 1);
    EXPECT_EQ(message.GetMessage().Bytes(), "Fichier absent");

    CPException both(42, PString("Texte").Data());
    EXPECT_EQ(both.GetCode(), 42);
    EXPECT_EQ(both.GetMessage().Bytes(), "Texte");

    EXPECT_NO_THROW(CPThrowIfError(noErr));
    try {
        CPThrowIfError(memFullErr, 258, 2);
        FAIL() << "no exception";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), memFullErr);
    }
}

class CPCatcherTest : public ServicesTest {};

TEST_F(CPCatcherTest, ShowsEachKindOfFailure)
{
    struct Case {
        std::function<void()> body;
        const char* alert;  // nullptr: nothing shown
    } cases[] = {
        {[] { throw CPException(-108, 258, 2); }, "Erreur : -108, Une erreur de mémoire est intervenue\u00A0!"},
        {[] { throw CPException(PString("Fichier absent !").Data()); }, "Erreur : 1, Fichier absent\u00A0!"},
        {[] { throw CPException(0, PString("silence").Data()); }, nullptr},
        {[] { throw SInt16(5); }, "Erreur : 5, Une erreur est intervenue\u00A0!"},
        {[] { throw SInt16(0); }, nullptr},
        {[] { throw 7; }, "Erreur : 7, Une erreur est intervenue\u00A0!"},
        {[] { throw CPException(fnfErr); }, "Erreur : -43, Le fichier est introuvable\u00A0!"},
        {[] { CPThrowIfError(dskFulErr); }, "Erreur : -34, Le disque est plein\u00A0!"},
        {[] { throw SInt16(permErr); }, "Erreur : -54, Vous n'avez pas l'autorisation d'accéder à ce fichier\u00A0!"},
        {[] { throw int(vLckdErr); }, "Erreur : -46, Le disque est en lecture seule\u00A0!"},
        {[] { throw std::runtime_error("x"); }, kGeneric},
    };
    for (const Case& c : cases) {
        services.messages.clear();
        if (c.alert)
            services.ExpectAlert(c.alert);
        EXPECT_FALSE(CPCatchAndAlert(c.body));
        services.VerifyAllConsumed();
        if (c.alert) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0], c.alert);
        } else {
            EXPECT_TRUE(services.messages.empty());
        }
    }
    bool ran = false;
    EXPECT_TRUE(CPCatchAndAlert([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(CPException, EachSystemStatusHasItsOwnSentence)
{
    const PString name = PString::FromUTF8("relevé.ofx");
    const struct {
        SInt16 code;
        const char* named;   // "" for a code without a sentence
        const char* alone;
    } cases[] = {
        {fnfErr, "Le fichier «\u00A0relevé.ofx\u00A0» est introuvable\u00A0!", "Le fichier est introuvable\u00A0!"},
        {permErr, "Vous n'avez pas l'autorisation d'accéder au fichier «\u00A0relevé.ofx\u00A0»\u00A0!",
         "Vous n'avez pas l'autorisation d'accéder à ce fichier\u00A0!"},
        {dskFulErr, "Le disque est plein, le fichier «\u00A0relevé.ofx\u00A0» ne peut pas être écrit\u00A0!",
         "Le disque est plein\u00A0!"},
        {vLckdErr, "Le fichier «\u00A0relevé.ofx\u00A0» est sur un disque en lecture seule\u00A0!",
         "Le disque est en lecture seule\u00A0!"},
        {fLckdErr, "Le fichier «\u00A0relevé.ofx\u00A0» est verrouillé, une autre application l'utilise\u00A0!",
         "Le fichier est verrouillé, une autre application l'utilise\u00A0!"},
        {dirNFErr, "Le dossier du fichier «\u00A0relevé.ofx\u00A0» est introuvable\u00A0!", "Le dossier est introuvable\u00A0!"},
        {ioErr, "Erreur de lecture ou d'écriture du fichier «\u00A0relevé.ofx\u00A0»\u00A0!",
         "Erreur de lecture ou d'écriture sur le disque\u00A0!"},
        {1, "", ""},
        {memFullErr, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPStatusText(c.code, name.Data()).ToUTF8(), c.named) << c.code;
        EXPECT_EQ(CPStatusText(c.code).ToUTF8(), c.alone) << c.code;
    }
    // Codes that share a sentence keep their own code.
    EXPECT_NE(CPErrnoToOSErr(EACCES), CPErrnoToOSErr(EAGAIN));
}
