// Template filling: a copy of a word-processor or spreadsheet document in which every
// variable written between guillemets («NOM») is replaced by its value.
//
// Kinds of template, by what the file is:
// - a folder whose name ends with ".pages": its "index.xml" (expanded from
//   "index.xml.gz" in process) is scanned as XML, "&#xAB;" / "&#xBB;" outside tags and the
//   bytes C7 / C8 inside quoted attribute values; values written as ASCII with character
//   references (kind 3);
// - an OpenDocument file (a zip whose "mimetype" names an OpenDocument type): its
//   "content.xml" and "styles.xml" are scanned as UTF-8 XML (guillemets outside tags,
//   kind 2) into a new zip, "mimetype" first and stored;
// - a Word or Excel XML file (".xml", "<?xml" and progid="Word.Document" or
//   "Excel.Sheet" in its first 255 bytes): scanned as UTF-8 XML (kind 2);
// - any other zip is refused (patching compressed data byte by byte would corrupt it);
// - an RTF text ("{\rtf"): guillemets "\'ab" / "\'bb" ("\'c7" / "\'c8" under "\mac")
//   or "\u171" / "\u187", the name read through its escapes, its control words and
//   group marks kept after the value, which is escaped for RTF (kind 0);
// - ".doc" and ".xls" files: guillemets AB / BB, values in Windows-1252; a UTF-8 text
//   holding guillemets C2 AB / C2 BB: each variable replaced by its whole value (kind 0);
//   any other file: guillemets C7 / C8, values in Mac Roman; the binary ones filled in
//   place (kind 0), the length never changing.
// In binary documents, texts and RTF a name is letters, digits, '%' and '_'; one holding
// single spaces between them («OP DATE») is a variable only when the source knows it,
// so that a quotation between guillemets stays as it is written.
// Values that do not come escaped are escaped for XML documents. A name beginning with
// "¿" is a question put to the user (CPAskText); cancelling gives an empty value.
#pragma once

#include <functional>
#include <string>

#include "core/CPMemory.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "storage/CPModelObject.h"

// Document kinds handed to the callbacks.
inline constexpr SInt16 kCPDocBinaryKind = 0;
inline constexpr SInt16 kCPDocXMLKind = 2;
inline constexpr SInt16 kCPDocPagesKind = 3;

// Templates and filled documents larger than this are refused.
inline constexpr UInt64 kCPDocMaxTemplateSize = 64ull << 20;

// The value source of the classic interface: Mac Roman name and value; true when the
// variable is known.
using CPDocVariableCallback = bool (*)(ConstStr255Param name, PString& value, void* context, SInt16 kind);

// A value as a source gives it.
struct CPDocValue {
    std::string bytes;
    // true: UTF-8, already escaped for the document's markup (written as it is into XML,
    // converted for binary documents); false: Mac Roman text, escaped here for XML.
    bool utf8 = false;
};
// name: UTF-8 (character references resolved).
using CPDocValueSource = std::function<bool(const std::string& name, SInt16 kind, CPDocValue& value)>;

// Whether the bytes of a template other than Word and Excel are a UTF-8 text holding
// guillemets (no null byte, well formed throughout), filled as such.
bool CPDocIsUTF8Text(const std::string& bytes);

enum class CPDocTemplateKind { Missing, Pages, OpenDocument, WordXML, OtherXML, OtherZip, RTF, Binary };
CPDocTemplateKind CPDocGetTemplateKind(const CPFileSpec& templateFile);

// Fills the template into output (changed in place when an extension is added: ".pages",
// ".doc", ".xls", the OpenDocument template's own); true when the copy was made. A damaged
// or too large template shows "Une erreur est intervenue !" and answers false; a refused
// kind answers false without a message. Nothing is left at output on failure.
bool CPDocFillTemplate(const CPFileSpec& templateFile, CPFileSpec& output, CPDocVariableCallback callback,
                       void* context);
bool CPDocFillTemplateFrom(const CPFileSpec& templateFile, CPFileSpec& output, const CPDocValueSource& source);

// Replaces the variables of a binary document in place without changing its length (zero
// bytes stay: 16-bit text stays 16-bit); values converted to Windows-1252 when asked.
void CPDocFillTemplateInPlace(Handle h, bool toWindows, CPDocVariableCallback callback, void* context,
                              UInt8 opening, UInt8 closing);
void CPDocFillBytesInPlace(std::string& bytes, bool toWindows, const CPDocValueSource& source, UInt8 opening,
                           UInt8 closing);

// The source of variables of a script. Nothing in the program makes one: the script path
// is not run, so no current provider is ever set.
class CPDocVariablesProvider {
public:
    virtual ~CPDocVariablesProvider();
    virtual bool GetVariable(ConstStr255Param name, PString& value, SInt16 kind) = 0;
    // The template filled with this provider's variables (a script file beside the
    // template is never opened).
    virtual bool FillTemplate(const CPFileSpec& templateFile, CPFileSpec& output);

    static CPDocVariablesProvider* GetCurrent();
};

// The 'DocV' element of the scripting model: one variable, its value asked of the
// current provider (empty without one).
class CPDocVariableObject : public CPTempModelObject {
public:
    CPDocVariableObject(CPModelObject* parent, ConstStr255Param name);
    bool GetProperty(OSType property, CPModelValue& value) override;

private:
    PString mName;
};
