// CPDocMaker: a script of the line language drawn as a document, printed or written as a
// PDF. Seven commands are added to the language: PICT, DOC and TEXT and TABLE draw an
// item on the current page at once, NEWPAGE starts the next page, STYLE and COLUMN name
// text styles and table columns for later TEXT and TABLE lines. Variables come from the
// provider first (asked with the table line's number appended inside table cells), then
// from the script. Every output (each MakePDF, print or preview) numbers its pages and
// its CONTINUE table lines from 1, and stops with "Une erreur est intervenue !" past
// kCPDocMakerMaxPages pages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/CPDocSource.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintFormat.h"
#include "ui/printing/CPPrintHandler.h"
#include "web/CPSimpleScriptRunner.h"

class CPDocVariablesProvider;

inline constexpr SInt32 kCPDocMakerMaxPages = 1000;
inline constexpr UInt8 kCPDocMakerNameLength = 32;   // longer names are clipped

struct CPDocMakerStyle {
    SInt64 run = 0;
    PString name;
    PString definition;   // NAME=raw value, each followed by a tab
};

struct CPDocMakerColumn {
    SInt64 run = 0;
    PString name;
    SInt64 width = -1;    // -1: the remaining width
    PString title;
    PString titleStyle;
    UInt8 titleHJustif = 2;   // 1 left, 2 right, 3 centre, 4 full
    UInt8 titleVJustif = 3;   // 1 top, 2 bottom, 3 centre, 4 full
    PString content;
    PString contentStyle;
    UInt8 contentHJustif = 2;
    UInt8 contentVJustif = 3;
};

// The PDF services of the platform (the Qt back end installs them; tests install their
// own): the page count and page 1's box of a PDF file, and a PDF file written page by
// page, as large as the page rect, its drawing in the page rect's coordinates. A writer
// destroyed before endDocument leaves no file.
struct CPDocPDFServices {
    std::function<bool(const std::string& path, SInt32& pages, Rect& firstPageBox)> readInfo;
    std::function<std::unique_ptr<CPPrintDocPeer>(const std::string& path, const Rect& pageRect)> makeWriter;
};
void CPDocMakerSetPDFServices(CPDocPDFServices services);
const CPDocPDFServices& CPDocMakerGetPDFServices();

// The page count of a PDF file (0 when it is none) and the box of one of its pages as
// (y, x, y + height, x + width) in whole points (only page 1 is known).
SInt32 CPDocMakerCountPDFPages(const std::string& path);
bool CPDocMakerGetPDFPageBox(const std::string& path, SInt32 page, Rect& box);

class CPDocMaker : public CPSimpleScriptRunner, public CPPrintable, public CPPrintHandler {
public:
    // script: open, not owned; provider: may be null, not owned.
    CPDocMaker(void* owner, const CPDocLocation& location, CPDocSource& script, const CPPrintFormat& format,
               CPDocVariablesProvider* provider);
    ~CPDocMaker() override;

    bool GetVariable(ConstStr255Param name, SInt64& run, PString& value, SInt64 index) override;
    PString& ExpandValue(ConstStr255Param raw, PString& out) override;
    void Run(CPStream& stream, SInt64 run) override;
    bool DoExtraCommand(SInt64 run, CPSimpleScriptReader& reader, const PString& word, bool parametersFollow,
                        bool& end) override;

    // Writes the document to file with ".pdf" appended; false (no file) when it could not
    // be written. Script errors pass through as CPException, leaving no file.
    virtual bool MakePDF(const CPFileSpec& file);
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // True when an entry of the run was replaced.
    bool DefineStyle(SInt64 run, ConstStr255Param name, ConstStr255Param definition);
    bool FindStyle(ConstStr255Param name, SInt64& run, PString& definition) const;
    bool DefineColumn(SInt64 run, ConstStr255Param name, const CPDocMakerColumn& column);
    bool FindColumn(ConstStr255Param name, CPDocMakerColumn& column) const;
    const std::vector<CPDocMakerStyle>& GetStyles() const { return mStyles; }
    const std::vector<CPDocMakerColumn>& GetColumns() const { return mColumns; }

    // Expands with the table line's number appended to the provider's variable names.
    PString& ExpandLineValue(ConstStr255Param raw, SInt64 line, PString& out);
    // A style definition read: font 3, size 12, no face, black unless it says otherwise.
    void ApplyStyle(ConstStr255Param definition, SInt16& font, SInt16& size, UInt8& face, RGBColor& color);

    CPGraphicEnv* GetGraphicEnv() const { return mEnv; }
    const Rect& GetPageRect() const { return mPageRect; }
    SInt32 GetPageNumber() const { return mPageNumber; }
    SInt32 GetNextLineNumber() const { return mNextLine; }
    void SetNextLineNumber(SInt32 line) { mNextLine = line; }
    CPDocVariablesProvider* GetProvider() const { return mProvider; }

private:
    void StartOutput(CPGraphicEnv* env, const Rect& page);
    bool DoStyle(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    bool DoColumn(SInt64 run, CPSimpleScriptReader& reader, bool parametersFollow);
    void NewPage(SInt64 run);
    void PublishPage(SInt64 run);

    CPDocSource& mScript;
    CPDocVariablesProvider* mProvider;
    CPPrintFormat mFormat;
    std::vector<CPDocMakerStyle> mStyles;
    std::vector<CPDocMakerColumn> mColumns;
    CPGraphicEnv* mEnv = nullptr;
    Rect mPageRect{0, 0, 0, 0};
    SInt64 mLineSuffix = 0;
    CPPrintDocPeer* mPDF = nullptr;
    SInt32 mPageNumber = 1;
    SInt32 mNextLine = 1;
};
