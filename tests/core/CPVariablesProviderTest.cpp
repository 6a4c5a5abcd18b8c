#include <gtest/gtest.h>

#include <string>

#include "core/CPHandle.h"
#include "core/text/CPMacRoman.h"
#include "core/text/CPVariablesProvider.h"
#include "tests/support/ScriptedServices.h"

namespace {

// «name» in UTF-8.
std::string V(const std::string& name) { return "\u00AB" + name + "\u00BB"; }

class VariablesProviderTest : public ServicesTest {
protected:
    CPStandardVariables standard;

    std::string Expand(const std::string& utf8, bool mayAsk = true, CPVariablesProvider* provider = nullptr)
    {
        PString text = PString::FromUTF8(utf8);
        CPExpandVariables(text, mayAsk, provider ? provider : &standard);
        return text.ToUTF8();
    }
};

// A provider of one variable, counting the questions it gets.
class OneVariable : public CPVariablesProvider {
public:
    explicit OneVariable(CPVariablesProvider* next) : CPVariablesProvider(next, 265, 1, 2) {}
    int asked = 0;
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override
    {
        ++asked;
        if (PString(name).ToUTF8() == "Nom") {
            PString::FromUTF8("Dupont").CopyTo(value);
            return true;
        }
        return CPVariablesProvider::GetValue(name, mayAsk, value);
    }
};

TEST_F(VariablesProviderTest, StandardVariablesKeepTheirCase)
{
    EXPECT_EQ(Expand("Le " + V("Date") + "."), "Le 10/02/24.");
    EXPECT_EQ(Expand(V("Mois") + " " + V("Ann\u00E9e")), "F\u00E9vrier 2024");
    // Names are compared with case and accents.
    EXPECT_EQ(Expand(V("date") + V("Annee")), V("date") + V("Annee"));
}

TEST_F(VariablesProviderTest, NamesWithoutValueStayAsWritten)
{
    EXPECT_EQ(Expand("a" + V("") + "b"), "a" + V("") + "b");
    EXPECT_EQ(Expand("x " + V("Inconnu") + " y"), "x " + V("Inconnu") + " y");
    // A name left open at the end is still a name; without a value it gets its
    // closing character.
    EXPECT_EQ(Expand("x \u00ABMois"), "x F\u00E9vrier");
    EXPECT_EQ(Expand("x \u00ABInconnu"), "x " + V("Inconnu"));
    EXPECT_EQ(Expand("sans variable"), "sans variable");
}

TEST_F(VariablesProviderTest, QuestionsAskWhenAllowed)
{
    services.ExpectAskText("Combien", "trois");
    EXPECT_EQ(Expand("Il y en a " + V("\u00BFCombien ?")), "Il y en a trois");
    services.ExpectAskText("Combien", "", false);
    EXPECT_EQ(Expand(V("\u00BFCombien ?")), "\u00BF");
    EXPECT_EQ(Expand(V("\u00BFCombien ?"), false), V("\u00BFCombien ?"));
}

TEST_F(VariablesProviderTest, ResultIsCutAt255)
{
    const std::string text(240, 'a');
    EXPECT_EQ(Expand(text + V("Date") + V("Date")), text + "10/02/2410/02/2");
}

TEST_F(VariablesProviderTest, ChainCountsAndNames)
{
    OneVariable own(&standard);
    EXPECT_EQ(own.CountVariables(), 6);
    VariablesInfos info;
    own.GetVariableInfo(2, info);
    EXPECT_EQ(PString(info.name).ToUTF8(), "Mois");
    EXPECT_EQ(PString(info.text).ToUTF8(), "Mois courant");
    EXPECT_EQ(info.flag, 1);
    own.GetVariableInfo(6, info);
    EXPECT_EQ(PString(info.name).ToUTF8(), "\u00BFQuestion?");
    own.GetVariableInfo(7, info);
    EXPECT_EQ(info.name[0], 0);
    EXPECT_EQ(Expand(V("Nom") + " " + V("Mois"), true, &own), "Dupont F\u00E9vrier");
    EXPECT_EQ(own.asked, 2);
}

} // namespace

namespace {
std::string ExpandHandle(const std::string& utf8, CPVariablesProvider* provider, bool mayAsk = true)
{
    std::string macRoman;
    EXPECT_TRUE(CPUTF8ToMacRoman(utf8, macRoman));
    CPStackHandle in(macRoman.data(), UInt32(macRoman.size()));
    CPStackHandle out(CPExpandVariablesInHandle(in.GetHandle(), mayAsk, provider));
    EXPECT_NE(out.GetHandle(), nullptr);
    return CPMacRomanToUTF8(std::string(*out.GetHandle(), CPGetHandleSize(out.GetHandle())));
}
} // namespace

TEST_F(VariablesProviderTest, HandlesExpandWithoutLimitAndDropAnOpenName)
{
    EXPECT_EQ(ExpandHandle(V("Mois") + " " + V("Ann\u00E9e"), &standard), "F\u00E9vrier 2024");
    // Unlike the string form, a name still open at the end is dropped, value or not.
    EXPECT_EQ(ExpandHandle("Le \u00ABDate", &standard), "Le ");
    EXPECT_EQ(ExpandHandle("Le \u00ABInconnu", &standard), "Le ");
    EXPECT_EQ(ExpandHandle("a" + V("") + "b " + V("date"), &standard), "a" + V("") + "b " + V("date"));
    // An open character inside a name belongs to the name.
    EXPECT_EQ(ExpandHandle("\u00ABx\u00ABDate\u00BB!", &standard), "\u00ABx\u00ABDate\u00BB!");
    // No 255 limit: 400 characters and a variable.
    const std::string longText(400, 'a');
    EXPECT_EQ(ExpandHandle(longText + V("Ann\u00E9e"), &standard), longText + "2024");
    // Questions only when allowed.
    EXPECT_EQ(ExpandHandle(V("\u00BFQui ?"), &standard, false), V("\u00BFQui ?"));
    CPStackHandle empty(CPExpandVariablesInHandle(nullptr, false, &standard));
    EXPECT_EQ(CPGetHandleSize(empty.GetHandle()), 0u);
}
