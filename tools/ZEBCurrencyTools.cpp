#include "tools/ZEBCurrencyTools.h"

#include <chrono>
#include <memory>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPServices.h"
#include "core/files/CPDocLocation.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/streams/CPHandleStreamBytes.h"
#include "core/streams/CPTabCrStream.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"
#include "web/CPWebAccess.h"

namespace {

bool AskFile(const char* message, const char* name, CPFileSpec& out)
{
    bool replacing = false;
    return CPChooseSaveFile(PString::FromUTF8(message), PString(name), nullptr, 'TEXT', out, replacing);
}

// The text of the cell at the index; false when its content cannot be read.
bool CellText(CPHtmlWebPage& page, SInt32 index, PString& out)
{
    CPHtmlWebData data(&page, index, 0);
    if (!data.Parse())
        return false;
    data.GetRunText(0, out, false);
    return true;
}

// The texts of the first three cells of the row at the current index (a missing cell
// reads empty); false when a cell cannot be read. The current index moves.
bool RowTexts(CPHtmlWebPage& page, PString texts[3])
{
    for (int i = 0; i < 3; ++i)
        texts[i] = PString();
    for (int i = 0; i < 3; ++i) {
        if (!page.FindItem(kCPHtmlData, 1, i == 0 ? kCPHtmlChildren : kCPHtmlSiblings))
            break;
        if (!CellText(page, page.GetCurrentIndex(), texts[i]))
            return false;
    }
    return true;
}

PString WithoutLineBreaks(const PString& text)
{
    PString out;
    for (int i = 1; i <= text.GetLength(); ++i)
        if (!CPIsLineEnd(text[i]))
            out += text[i];
    return out;
}

// The currency file being built in memory, its first line written; saved whole.
class CurrencyFile {
public:
    CurrencyFile() : mText(mMemory, true) { Fields(PString("Nom"), PString("Taux"), PString("Base")); }
    void Line(const PString& name, const PString& rate) { Fields(name, rate, PString("1")); }
    void Save(const CPFileSpec& file) { CPWriteWholeFile(file, CPHandleStreamBytes(mMemory)); }

private:
    void Fields(const PString& a, const PString& b, const PString& c)
    {
        mText.WriteField(a, false);
        mText.WriteField(b, false);
        mText.WriteField(c, true);
    }
    CPHandleStream mMemory;
    CPTabCrStream mText;
};

// The form at the page's current item, filled by fill, sent by its method into result.
// False when anything failed on the way.
template <class Fill>
bool Submit(CPHtmlWebPage& page, Fill&& fill, CPHtmlWebPage& result)
{
    try {
        CPHtmlParserItem form;
        page.GetItem(page.GetCurrentIndex(), form);
        CPHtmlWebSession session(page, page.GetCurrentIndex());
        fill(session);
        const std::string method = form.text3.ToStdString();
        const bool post = method.size() == 4 && (method[0] | 0x20) == 'p' && (method[1] | 0x20) == 'o' &&
                          (method[2] | 0x20) == 's' && (method[3] | 0x20) == 't';
        const bool ok = post ? session.PostPage(result) : session.GetPage(result);
        return ok && result.Parse();
    } catch (...) {
        return false;
    }
}

}  // namespace

bool FetchCurrencyTableA(ConstStr255Param address)
{
    CPHtmlWebPage page;
    CPHtmlWebSession first;
    if (!first.GetInto(address, page))
        return false;
    CPFileSpec analysis;
    if (!AskFile("Analyse du fichier HTML", "HTML", analysis))
        return false;
    page.Parse();
    page.ResetCurrentIndex();
    if (!page.FindItem(kCPHtmlForm, 2, kCPHtmlFollowing))
        return false;
    CPHtmlWebPage result;
    const bool sent = Submit(
        page,
        [](CPHtmlWebSession& form) {
            const char* const values[][2] = {{"value", "1"},    {"date", "25/10/99"}, {"date_fmt", "normal"},
                                             {"result", "1"},   {"lang", "fr"},       {"exch", "XEU"},
                                             {"exch2", ""}};
            for (const auto& v : values)
                form.SetInputValue(PString(v[0]), PString(v[1]));
            for (const char* code : {"FRF", "DEM", "USD"})
                form.AddInput(PString("Currency"), PString(code));
            form.SetInputValue(PString("expr2"), PString(""));
            form.SetInputValue(PString("format"), PString("HTML"));
            form.SetInputValue(PString("dest"), PString("Obtenir la table\""));
        },
        result);
    if (!sent)
        return false;
    result.ResetCurrentIndex();
    const bool table = result.FindItem(kCPHtmlTable, 2, kCPHtmlFollowing) &&
                       result.FindItem(kCPHtmlRow, 1, kCPHtmlChildren);
    CPFileSpec file;
    if (!AskFile("Fichier de devises :", "Devises", file))
        return false;
    CurrencyFile out;
    if (table) {
        while (result.FindItem(kCPHtmlRow, 1, kCPHtmlSiblings)) {
            const SInt32 row = result.GetCurrentIndex();
            PString texts[3];
            if (RowTexts(result, texts))
                out.Line(texts[1], texts[2]);
            result.SetCurrentIndex(row);
        }
    }
    out.Save(file);
    return true;
}

bool FetchCurrencyTableB(ConstStr255Param address)
{
    CPHtmlWebPage page;
    CPHtmlWebSession first;
    if (!first.GetInto(address, page))
        return false;
    page.Parse();
    page.ResetCurrentIndex();
    if (!page.FindItem(kCPHtmlForm, 1, kCPHtmlFollowing))
        return false;
    CPHtmlWebPage result;
    const bool sent = Submit(
        page,
        [](CPHtmlWebSession& form) {
            const char* const values[][2] = {{"currency", "EUR+Euro"}, {"historical", "false"}, {"month", "01"},
                                             {"day", "01"},            {"year", "2000"},        {"template", ""}};
            for (const auto& v : values)
                form.SetInputValue(PString(v[0]), PString(v[1]));
        },
        result);
    if (!sent)
        return false;
    CPFileSpec file;
    if (!AskFile("Fichier de devises :", "Devises", file))
        return false;
    CurrencyFile out;
    result.ResetCurrentIndex();
    // The rows are the table's children: the third one, then each next.
    if (result.FindItem(kCPHtmlTable, 2, kCPHtmlChildren) && result.FindItem(kCPHtmlRow, 3, kCPHtmlChildren)) {
        while (result.FindItem(kCPHtmlRow, 1, kCPHtmlSiblings)) {
            const SInt32 row = result.GetCurrentIndex();
            PString texts[3];
            if (RowTexts(result, texts))
                out.Line(WithoutLineBreaks(texts[0]), WithoutLineBreaks(texts[2]));
            result.SetCurrentIndex(row);
        }
    }
    out.Save(file);
    return true;
}

void RunCurrencyScript(ConstStr255Param base)
{
    auto runner = std::make_unique<CPWebAccess>(nullptr, CPDocLocation(base), CPScriptOrigin::Web);
    runner->RunNamedSource(PString("devises.txt"));
}

UInt32 SpeedTest(ZEBCompte& account)
{
    const auto start = std::chrono::steady_clock::now();
    Operation op;
    Operation::Init(op);
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id)) {
        account.GetOperation(id, op);
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool sub = account.FirstSousOperationOf(op, sop, sousId); sub;
             sub = account.NextSousOperationOf(op, sop, sousId))
            account.GetSousOperation(sousId, sop);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const UInt32 ticks = UInt32(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * 60 / 1000000);
    CPErrorAlert(SInt16(UInt16(ticks & 0xFFFF)), PString("Test de vitesse"));
    return ticks;
}

void DateSelfTest()
{
    if (CPMakeDate(1, 1, 1970) == CPMakeDate(1, 1, 1904))
        CPBeep();
    if (CPMakeDate(1, 1, 2005) == CPMakeDate(15, 5, 2005))
        CPBeep();
}
