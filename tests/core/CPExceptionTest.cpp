#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CPException.h"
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
