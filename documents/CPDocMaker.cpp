#include "documents/CPDocMaker.h"

#include <cerrno>
#include <filesystem>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "documents/CPDocMakerItem.h"
#include "exchange/CPDocTemplate.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/tables/CPTableView.h"

namespace {

CPDocPDFServices& Services()
{
    static CPDocPDFServices services;
    return services;
}

bool Exact(ConstStr255Param a, const char* b) { return CPEqualStrings(a, PString(b), true); }
bool Loose(ConstStr255Param a, const char* b) { return CPEqualStrings(a, PString(b), false); }

PString Clipped(ConstStr255Param name)
{
    PString p(name);
    if (p.GetLength() > kCPDocMakerNameLength)
        p.SetLength(kCPDocMakerNameLength);
    return p;
}

void AppendClipped(PString& text, ConstStr255Param more)
{
    text += more;   // clipped at the capacity, 255
}

// Runs the item's parameters into it, draws it; the end flag.
template <class Item, class... Args>
bool DrawItem(CPDocMaker& maker, CPSimpleScriptReader& reader, bool parametersFollow, Args&&... args)
{
    Item item(maker, std::forward<Args>(args)...);
    bool end = false;
    bool more = parametersFollow;
    PString name, raw, value;
    while (more) {
        end = reader.ReadParameter(name, raw, value, more);
        item.SetParameter(name, raw, value);
        if (end)
            break;
    }
    if (CPGraphicEnv* env = maker.GetGraphicEnv())
        item.Draw(*env, maker.GetPageRect());
    return end;
}

}  // namespace

void CPDocMakerSetPDFServices(CPDocPDFServices services) { Services() = std::move(services); }

const CPDocPDFServices& CPDocMakerGetPDFServices() { return Services(); }

SInt32 CPDocMakerCountPDFPages(const std::string& path)
{
    SInt32 pages = 0;
    Rect box{0, 0, 0, 0};
    if (!Services().readInfo || !Services().readInfo(path, pages, box))
        return 0;
    return pages > 0 ? pages : 0;
}

bool CPDocMakerGetPDFPageBox(const std::string& path, SInt32 page, Rect& box)
{
    SInt32 pages = 0;
    Rect first{0, 0, 0, 0};
    if (page != 1 || !Services().readInfo || !Services().readInfo(path, pages, first) || pages < 1)
        return false;
    box = first;
    return true;
}

CPDocMaker::CPDocMaker(void* owner, const CPDocLocation& location, CPDocSource& script, const CPPrintFormat& format,
                       CPDocVariablesProvider* provider)
    : CPSimpleScriptRunner(owner, location),
      CPPrintHandler(*this, mFormat),
      mScript(script),
      mProvider(provider),
      mFormat(format)
{
}

CPDocMaker::~CPDocMaker() = default;

bool CPDocMaker::GetVariable(ConstStr255Param name, SInt64& run, PString& value, SInt64 index)
{
    if (mProvider && index == 0) {
        PString lookup(name);
        if (mLineSuffix > 0)
            lookup += CPIntToString(SInt32(mLineSuffix));
        PString answer;
        if (mProvider->GetVariable(lookup, answer, 1)) {
            value = answer;
            run = 0;
            return true;
        }
    }
    return CPSimpleScriptRunner::GetVariable(name, run, value, index);
}

PString& CPDocMaker::ExpandValue(ConstStr255Param raw, PString& out)
{
    mLineSuffix = 0;
    CPSimpleScriptRunner::ExpandValue(raw, out);
    mLineSuffix = 0;
    return out;
}

PString& CPDocMaker::ExpandLineValue(ConstStr255Param raw, SInt64 line, PString& out)
{
    mLineSuffix = line;
    try {
        CPSimpleScriptRunner::ExpandValue(raw, out);
    } catch (...) {
        mLineSuffix = 0;
        throw;
    }
    mLineSuffix = 0;
    return out;
}

void CPDocMaker::PublishPage(SInt64 run)
{
    SetVariable(run, PString("NOPAGE"), CPIntToString(mPageNumber), 0);
}

void CPDocMaker::Run(CPStream& stream, SInt64 run)
{
    PublishPage(run);
    CPSimpleScriptRunner::Run(stream, run);
}

bool CPDocMaker::DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                                bool& end)
{
    if (Exact(word, "PICT"))
        end = DrawItem<CPDocMakerPictureItem>(*this, reader, parametersFollow, run, mPageRect, GetLocation());
    else if (Exact(word, "DOC"))
        end = DrawItem<CPDocMakerDocItem>(*this, reader, parametersFollow, run, mPageRect, GetLocation());
    else if (Exact(word, "NEWPAGE")) {
        NewPage(run);
        end = false;
    } else if (Exact(word, "TEXT"))
        end = DrawItem<CPDocMakerTextItem>(*this, reader, parametersFollow, run, mPageRect);
    else if (Exact(word, "STYLE"))
        end = DoStyle(run, reader, parametersFollow);
    else if (Exact(word, "COLUMN"))
        end = DoColumn(run, reader, parametersFollow);
    else if (Exact(word, "TABLE"))
        end = DrawItem<CPDocMakerTableItem>(*this, reader, parametersFollow, run, mPageRect);
    else
        return false;
    return true;
}

void CPDocMaker::NewPage(SInt64 run)
{
    if (mPageNumber >= kCPDocMakerMaxPages)
        throw CPException(kCPGenericError);
    if (mPDF) {
        mPDF->endPage();
        mEnv = &mPDF->beginPage();
    }
    ++mPageNumber;
    PublishPage(run);
}

bool CPDocMaker::DoStyle(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    PString styleName, var, definition;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString& raw,
                                                                  const PString& value) {
        if (Exact(name, "NAME"))
            styleName = value;
        else if (Exact(name, "VAR"))
            var = value;
        else if (!name.IsEmpty()) {
            AppendClipped(definition, name);
            AppendClipped(definition, PString("="));
            AppendClipped(definition, raw);
            AppendClipped(definition, PString("\t"));
        }
    });
    if (!var.IsEmpty())
        SetVariable(run, var, Clipped(styleName), 0);
    if (!styleName.IsEmpty())
        DefineStyle(run, styleName, definition);
    return end;
}

bool CPDocMaker::DoColumn(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow)
{
    CPDocMakerColumn column;
    PString columnName, var;
    const bool end = ReadParameters(reader, parametersFollow, [&](const PString& name, const PString& raw,
                                                                  const PString& value) {
        if (Exact(name, "NAME"))
            columnName = value;
        else if (Exact(name, "VAR"))
            var = value;
        else if (Exact(name, "WIDTH"))
            column.width = Exact(raw, "REMAINING") ? -1 : CPStringToInt64(value);
        else if (Exact(name, "TITLE"))
            column.title = raw;
        else if (Exact(name, "TITLE_STYLE"))
            column.titleStyle = value;
        else if (Loose(name, "TITLE_HJUSTIF"))
            column.titleHJustif = CPDocMakerHJustif(value, column.titleHJustif);
        else if (Loose(name, "TITLE_VJUSTIF"))
            column.titleVJustif = CPDocMakerVJustif(value, column.titleVJustif);
        else if (Exact(name, "CONTENT"))
            column.content = raw;
        else if (Exact(name, "CONTENT_STYLE"))
            column.contentStyle = value;
        else if (Loose(name, "CONTENT_HJUSTIF"))
            column.contentHJustif = CPDocMakerHJustif(value, column.contentHJustif);
        else if (Loose(name, "CONTENT_VJUSTIF"))
            column.contentVJustif = CPDocMakerVJustif(value, column.contentVJustif);
    });
    if (!var.IsEmpty())
        SetVariable(run, var, Clipped(columnName), 0);
    if (!columnName.IsEmpty())
        DefineColumn(run, columnName, column);
    return end;
}

bool CPDocMaker::DefineStyle(SInt64 run, ConstStr255Param name, ConstStr255Param definition)
{
    const PString clipped = Clipped(name);
    for (auto it = mStyles.rbegin(); it != mStyles.rend(); ++it)
        if (it->run == run && CPEqualStrings(it->name, clipped, false)) {
            it->definition = definition;
            return true;
        }
    mStyles.push_back(CPDocMakerStyle{run, clipped, PString(definition)});
    return false;
}

bool CPDocMaker::FindStyle(ConstStr255Param name, SInt64& run, PString& definition) const
{
    const PString clipped = Clipped(name);
    for (auto it = mStyles.rbegin(); it != mStyles.rend(); ++it)
        if (CPEqualStrings(it->name, clipped, false)) {
            run = it->run;
            definition = it->definition;
            return true;
        }
    return false;
}

bool CPDocMaker::DefineColumn(SInt64 run, ConstStr255Param name, const CPDocMakerColumn& column)
{
    const PString clipped = Clipped(name);
    for (auto it = mColumns.rbegin(); it != mColumns.rend(); ++it)
        if (it->run == run && CPEqualStrings(it->name, clipped, false)) {
            CPDocMakerColumn replaced = column;
            replaced.run = it->run;
            replaced.name = it->name;
            *it = replaced;
            return true;
        }
    CPDocMakerColumn added = column;
    added.run = run;
    added.name = clipped;
    mColumns.push_back(added);
    return false;
}

bool CPDocMaker::FindColumn(ConstStr255Param name, CPDocMakerColumn& column) const
{
    const PString clipped = Clipped(name);
    for (auto it = mColumns.rbegin(); it != mColumns.rend(); ++it)
        if (CPEqualStrings(it->name, clipped, false)) {
            column = *it;
            return true;
        }
    return false;
}

void CPDocMaker::ApplyStyle(ConstStr255Param definition, SInt16& font, SInt16& size, UInt8& face, RGBColor& color)
{
    font = 3;
    size = 12;
    face = 0;
    color = RGBColor{0, 0, 0};
    const std::string text(reinterpret_cast<const char*>(definition + 1), CPLength(definition));
    size_t start = 0;
    while (start <= text.size()) {
        size_t tab = text.find('\t', start);
        if (tab == std::string::npos)
            tab = text.size();
        const std::string piece = text.substr(start, tab - start);
        start = tab + 1;
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            continue;
        PString name, raw, value;
        CPSetPString(name.Data(), piece.substr(0, eq));
        CPSetPString(raw.Data(), piece.substr(eq + 1));
        ExpandValue(raw, value);
        if (Loose(name, "FONT"))
            font = CPFontIDFromName(value);
        else if (Loose(name, "SIZE"))
            size = SInt16(std::clamp<SInt64>(CPStringToInt64(value), 0, 32767));
        else if (Exact(name, "FACE")) {
            for (int i = 1; i <= value.GetLength(); ++i)
                face |= value[i] == 'B' ? 1 : value[i] == 'I' ? 2 : value[i] == 'U' ? 4 : 0;
        } else if (Exact(name, "COLOR")) {
            if (!CPDocMakerParseColor(value, color))
                color = RGBColor{0, 0, 0};
        }
    }
}

void CPDocMaker::StartOutput(CPGraphicEnv* env, const Rect& page)
{
    mEnv = env;
    mPageRect = page;
    mPageNumber = 1;
    mNextLine = 1;
    mLineSuffix = 0;
}

bool CPDocMaker::MakePDF(const CPFileSpec& file)
{
    CPFileSpec target = file;
    if (!CPAppendToFileSpec(target, PString(".pdf")) || !Services().makeWriter)
        return false;
    const std::string path = StringWithFileSpec(target);
    const Rect page = mFormat.GetPageRect();
    if (page.right <= page.left || page.bottom <= page.top)
        return false;
    std::unique_ptr<CPPrintDocPeer> writer;
    try {
        writer = Services().makeWriter(path, page);
    } catch (const CPException&) {
        return false;
    }
    if (!writer)
        return false;
    struct Done {
        CPDocMaker& maker;
        ~Done()
        {
            maker.mPDF = nullptr;
            maker.mEnv = nullptr;
        }
    } done{*this};
    mPDF = writer.get();
    StartOutput(&writer->beginPage(), page);
    RunSource(mScript);
    writer->endPage();
    mEnv = nullptr;
    try {
        writer->endDocument(false);
    } catch (const CPException&) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

void CPDocMaker::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool&)
{
    mPageRect = page;
    across = 1;
    down = 1;
}

bool CPDocMaker::DrawPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv& env, const Rect& rect)
{
    struct Done {
        CPDocMaker& maker;
        ~Done() { maker.mEnv = nullptr; }
    } done{*this};
    StartOutput(&env, rect);
    RunSource(mScript);
    return true;
}
