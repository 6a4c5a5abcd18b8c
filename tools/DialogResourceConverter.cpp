#include "tools/DialogResourceConverter.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "core/CPAlerts.h"
#include "core/text/CPDataEncoding.h"
#include "core/CPException.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/text/CPMacRoman.h"
#include "core/formats/CPPlistObject.h"
#include "core/files/CPResourceManager.h"
#include "core/CPServices.h"
#include "core/CPStatus.h"
#include "storage/CPResourceSet.h"
#include "storage/MacResourceStorage.h"

namespace {

constexpr const char* kEOL = "\r\n";

struct Rect16 {
    SInt16 top = 0, left = 0, bottom = 0, right = 0;
    bool IsEmpty() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

SInt16 Word(const std::string& bytes, size_t at)
{
    return SInt16(UInt16((UInt8(bytes[at]) << 8) | UInt8(bytes[at + 1])));
}

Rect16 RectAt(const std::string& bytes, size_t at)
{
    return {Word(bytes, at), Word(bytes, at + 2), Word(bytes, at + 4), Word(bytes, at + 6)};
}

// A record's stored bytes, none when it is missing.
std::optional<std::string> ReadRecord(CPResourceSet& set, ResID id)
{
    if (!set.Exists(id))
        return std::nullopt;
    const UInt32 size = set.GetSize(id);
    std::string bytes(size, '\0');
    CPDataEncoding context;
    const UInt32 read = size ? set.ReadRaw(id, context, bytes.data(), SInt32(size)) : 0;
    bytes.resize(read);
    return bytes;
}

std::string NameOf(CPResourceSet& set, ResID id)
{
    Str255 name = {0};
    set.GetName(id, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// A C++ string literal of Mac Roman bytes: UTF-8, with '"', '\' and every control byte
// escaped (octal, three digits, so a following digit never joins the escape).
std::string Literal(std::string_view macRoman)
{
    std::string out = "\"";
    for (char c : CPMacRomanToUTF8(macRoman)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The log's text of item data.
std::string LogText(std::string_view macRoman)
{
    return CPMacRomanToUTF8(macRoman);
}

// The item kinds of a list: the log's label and the type written.
constexpr int kPushButtonKind = 4;
constexpr int kResourceControlKind = 7;

struct ItemKind {
    int kind;
    const char* label;
    const char* type;   // push buttons and resource controls: decided per item
};

constexpr ItemKind kItemKinds[] = {
    {0, "UserItem", "kItemTypeUserItem"},       {kPushButtonKind, "Button", ""},
    {5, "Checkbox", "kItemTypeCheckBox"},       {6, "RadioButton", "kItemTypeRadioButton"},
    {kResourceControlKind, "ResourceControl", ""}, {8, "StaticText", "kItemTypeStaticText"},
    {16, "EditText", "kItemTypeEditText"},      {32, "Icon", "kItemTypeIcon"},
    {64, "Picture", "kItemTypePicture"},
};

const ItemKind* FindKind(int kind)
{
    for (const ItemKind& k : kItemKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const char* ControlTypeName(SInt16 procID, bool first)
{
    switch (procID) {
    case 0:
        return first ? "kItemTypeDefaultButton" : "kItemTypeButton";
    case 1:
        return "kItemTypeCheckBox";
    case 2:
        return "kItemTypeRadioButton";
    case 80:
        return "kItemTypeProgressBar";
    case 256:
        return "kItemTypeList";
    case 1008:
        return "kItemTypePopUpItem";
    default:
        return "";
    }
}

void WriteHead(std::string& out)
{
    // The count argument is the list's stored count (items - 1); a missing type is 0.
    static const char* const lines[] = {
        "#include \"builtin/dialogs/ZEBCocoaDialogs.h\"",
        "#include \"builtin/dialogs/ZEBDialogFamilies.h\"",
        "#include \"ui/CPPlatform.h\"",
        "",
        "#define begin_dialog(n, c, l, w, t, h) [] { static const CPDialogDescription d = "
        "ZEBMakeDialogDescription(n, (c) + 1, l, t, w, h, true, {",
        "#define add_dialog_item(i, n, p, l, w, t, h) CPMakeDialogItemEntry(i, int16_t(p + 0), n, l, t, w, h),",
        "#define end_dialog() }); return &d; }();",
        "",
        "",
        "\tswitch (theDialogID)",
        "\t{",
    };
    for (const char* line : lines) {
        out += line;
        out += kEOL;
    }
}

void WriteGeometry(std::string& out, const Rect16& r)
{
    out += ", " + std::to_string(r.left) + ", " + std::to_string(int(r.right) - r.left) + ", " +
           std::to_string(r.top) + ", " + std::to_string(int(r.bottom) - r.top);
}

// The items of one list, after its begin_dialog line.
void ConvertItems(std::string& out, ResID ditlID, const std::string& ditl, CPResourceSet& controls)
{
    const SInt16 countField = Word(ditl, 0);
    size_t at = 2;
    for (int position = 0; position <= countField; ++position) {
        // Placeholder (4), rectangle (8), type byte, length byte.
        if (at + 14 > ditl.size()) {
            CPLog("DITL " + std::to_string(ditlID) + " : item " + std::to_string(position) + " truncated");
            return;
        }
        Rect16 rect = RectAt(ditl, at + 4);
        const UInt8 type = UInt8(ditl[at + 12]);
        const UInt8 length = UInt8(ditl[at + 13]);
        if (at + 14 + length > ditl.size()) {
            CPLog("DITL " + std::to_string(ditlID) + " : item " + std::to_string(position) + " truncated");
            return;
        }
        const std::string data = ditl.substr(at + 14, length);
        at += 14 + length + (length & 1);   // odd data: one pad byte

        const int kind = type & 0x7F;
        const int disabled = (type & 0x80) ? 1 : 0;
        const bool first = position == 0;
        const std::string text = LogText(data);
        const ItemKind* known = FindKind(kind);
        if (!known) {
            char line[160];
            std::snprintf(line, sizeof line, "Unknown %d with type %d, item type %d, control %d, disabled %d, title ",
                          position, type, kind, kind & 4, disabled);
            CPLog(line + text + " -> 0");
            CPAlert(PString::FromUTF8("Type de DialogItem inconnu !"));
            return;
        }
        char line[160];
        std::snprintf(line, sizeof line, "%s %d : %d, disabled %d, title ", known->label, position, type, disabled);
        CPLog(line + text);
        std::string typeName;
        if (known->kind == kPushButtonKind) {
            typeName = first ? "kItemTypeDefaultButton" : "kItemTypeButton";
        } else if (known->kind == kResourceControlKind) {
            std::optional<std::string> cntl;
            if (data.size() >= 2)
                cntl = ReadRecord(controls, Word(data, 0));
            // Bounds (8) ... definition id at 16 ... title at 22.
            if (cntl && cntl->size() >= 18) {
                rect = RectAt(*cntl, 0);
                std::string title;
                if (cntl->size() > 22)
                    title = cntl->substr(23, std::min<size_t>(UInt8((*cntl)[22]), cntl->size() - 23));
                CPLog("Is control with title " + LogText(title));
                typeName = ControlTypeName(Word(*cntl, 16), first);
            }
        } else {
            typeName = known->type;
        }
        if (rect.IsEmpty())
            typeName.clear();
        out += "\t\t\t\t\t\tadd_dialog_item(" + std::to_string(position + 1) + ", " + Literal(data) + ", " +
               typeName;
        WriteGeometry(out, rect);
        out += ")";
        out += kEOL;
    }
}

// Refuses what is not a resource file with a message naming it.
[[noreturn]] void RefuseFile(const std::string& path, OSErr status)
{
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string message;
    if (status == mapReadErr)
        message = "Le fichier « " + name + " » n'est pas un fichier de ressources valide : sa carte des ressources est endommagée.";
    else if (status == eofErr)
        message = "Le fichier « " + name + " » est vide : ce n'est pas un fichier de ressources.";
    else
        message = "Impossible d'ouvrir le fichier de ressources « " + name + " ».";
    throw CPException(status, PString::FromUTF8(message));
}

} // namespace

std::string ConvertDialogResourceText(SInt16 refNum)
{
    MacResourceStorage storage(refNum);
    CPResourceSet dialogs(&storage, 'DLOG', -1);
    CPResourceSet lists(&storage, 'DITL', -1);
    CPResourceSet controls(&storage, 'CNTL', -1);

    std::string out;
    WriteHead(out);
    const SInt16 count = lists.Count();
    for (SInt16 position = 1; position <= count; ++position) {
        const ResID id = lists.IdAt(position, false);
        std::string ditl = ReadRecord(lists, id).value_or(std::string());
        std::string name = NameOf(lists, id);
        Rect16 bounds{0, 0, 400, 300};
        if (std::optional<std::string> dlog = ReadRecord(dialogs, id)) {
            name = NameOf(dialogs, id);
            CPLog("DITL : " + CPMacRomanToUTF8(name));
            if (dlog->size() >= 8)
                bounds = RectAt(*dlog, 0);
        }
        const SInt16 countField = ditl.size() >= 2 ? Word(ditl, 0) : SInt16(-1);
        out += "\t\tcase " + std::to_string(id) + " :";
        out += kEOL;
        out += "\t\t\treturn begin_dialog(" + Literal(name) + ", " + std::to_string(countField);
        WriteGeometry(out, bounds);
        out += ")";
        out += kEOL;
        if (countField >= 0)
            ConvertItems(out, id, ditl, controls);
        out += "\t\t\t\t\t\tend_dialog()";
        out += kEOL;
    }
    return out;
}

void ConvertDialogResourceFile(const std::string& resourcePath, const std::string& outputPath)
{
    // A document keeps its resources in its side file; a resource file holds them itself.
    std::string path = resourcePath + kCPResourceSideSuffix;
    if (std::FILE* side = std::fopen(path.c_str(), "rb"))
        std::fclose(side);
    else
        path = resourcePath;
    ResFileRefNum refNum = kResFileNotOpened;
    const OSErr status = FSOpenResourceFile(path, fsRdPerm, &refNum);
    if (status != noErr || refNum == kResFileNotOpened)
        RefuseFile(path, status != noErr ? status : ioErr);
    std::string text;
    try {
        text = ConvertDialogResourceText(refNum);
    } catch (...) {
        CloseResFile(refNum);
        throw;
    }
    CloseResFile(refNum);
    std::string error;
    if (!CPWriteFileAtomically(outputPath, text, &error))
        throw CPException(ioErr, PString::FromUTF8("Impossible d'écrire le fichier « " + outputPath + " » : " + error));
}

void ConvertDialogResources()
{
    const OSType types[] = {'rsrc'};
    CPFileSpec resources;
    if (!CPChooseOpenFile(PString::FromUTF8("Sélectionnez un fichier de ressources :"), nullptr, types, 1, 0,
                          resources))
        return;
    const std::string path = StringWithFileSpec(resources);
    const size_t slash = path.find_last_of('/');
    std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)) + kDialogFragmentExtension;
    if (name.size() > 255)
        name.resize(255);
    const std::string message = std::string("Fichier ") + kDialogFragmentExtension + " :";
    CPFileSpec output;
    bool replacing = false;
    if (!CPChooseSaveFile(PString::FromUTF8(message), PString::FromUTF8(name), nullptr, 'TEXT', output, replacing))
        return;
    ConvertDialogResourceFile(path, StringWithFileSpec(output));
}
