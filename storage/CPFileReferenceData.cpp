#include "storage/CPFileReferenceData.h"

#include "core/files/CPFileOperations.h"

namespace {

void PutU16(std::string& out, UInt16 v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v & 0xFF));
}

void PutText(std::string& out, const std::string& text)
{
    PutU16(out, UInt16(text.size()));
    out += text;
}

struct Reader {
    const unsigned char* p;
    size_t left;

    bool U8(UInt8& v)
    {
        if (left < 1)
            return false;
        v = *p++;
        --left;
        return true;
    }
    bool U16(UInt16& v)
    {
        if (left < 2)
            return false;
        v = UInt16((p[0] << 8) | p[1]);
        p += 2;
        left -= 2;
        return true;
    }
    bool U32(UInt32& v)
    {
        UInt16 hi = 0, lo = 0;
        if (!U16(hi) || !U16(lo))
            return false;
        v = (UInt32(hi) << 16) | lo;
        return true;
    }
    bool Text(std::string& out)
    {
        UInt16 n = 0;
        if (!U16(n) || n > left || n > CPFileReferenceData::kMaxPathBytes)
            return false;
        out.assign(reinterpret_cast<const char*>(p), n);
        if (out.find('\0') != std::string::npos)
            return false;
        p += n;
        left -= n;
        return true;
    }
};

// Usable as a path below a base: not empty, not absolute, not climbing out.
bool IsContainedRelative(const std::string& normalised)
{
    if (normalised.empty() || normalised[0] == '/')
        return false;
    return !(normalised == ".." || normalised.starts_with("../"));
}

}  // namespace

std::string CPNormalizePath(std::string_view path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
            // dropped
        } else if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);   // a relative path keeps its leading ".."
        } else {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            out += '/';
        out += parts[k];
    }
    return out;
}

bool CPPathIsInside(std::string_view folder, std::string_view path, std::string& rest)
{
    if (folder.empty() || path.empty() || folder[0] != '/' || path[0] != '/')
        return false;
    std::string prefix(folder);
    if (prefix.back() != '/')
        prefix += '/';
    if (path.size() <= prefix.size() || !path.starts_with(prefix))
        return false;
    rest.assign(path.substr(prefix.size()));
    return true;
}

std::string CPFileReferenceBaseFolder(const CPFileSpec* base)
{
    if (base == nullptr || CPIsEmptyFileSpec(*base))
        return {};
    CPFileSpec folder = *base;
    if (CPFileExists(*base) && !CPGetParentFolder(*base, folder))
        return {};
    return CPNormalizePath(StringWithFileSpec(folder));
}

CPFileReferenceData CPFileReferenceData::Make(std::string_view baseFolder, std::string_view filePath)
{
    CPFileReferenceData data;
    data.absolutePath = CPNormalizePath(filePath);
    const std::string base = baseFolder.empty() ? std::string() : CPNormalizePath(baseFolder);
    std::string rest;
    if (!base.empty() && CPPathIsInside(base, data.absolutePath, rest)) {
        data.form = kRelative;
        data.basePath = base;
        data.relativePath = rest;
    }
    return data;
}

CPFileReferenceData CPFileReferenceData::Make(const CPFileSpec* base, const CPFileSpec& file)
{
    return Make(CPFileReferenceBaseFolder(base), StringWithFileSpec(file));
}

std::string CPFileReferenceData::Encode() const
{
    std::string out;
    PutU16(out, UInt16(kMarker >> 16));
    PutU16(out, UInt16(kMarker & 0xFFFF));
    PutU16(out, kFormatVersion);
    out.push_back(char(form));
    out.push_back(0);
    const bool relative = form == kRelative;
    PutText(out, relative ? basePath : std::string());
    PutText(out, relative ? relativePath : std::string());
    PutText(out, absolutePath);
    return out;
}

bool CPFileReferenceData::Decode(const void* bytes, size_t size, CPFileReferenceData& out)
{
    if (bytes == nullptr)
        return false;
    Reader r{static_cast<const unsigned char*>(bytes), size};
    UInt32 marker = 0;
    UInt16 version = 0;
    UInt8 form = 0, reserved = 0;
    if (!r.U32(marker) || marker != kMarker || !r.U16(version) || version != kFormatVersion)
        return false;
    if (!r.U8(form) || (form != kRelative && form != kAbsolute) || !r.U8(reserved))
        return false;
    CPFileReferenceData data;
    data.form = Form(form);
    if (!r.Text(data.basePath) || !r.Text(data.relativePath) || !r.Text(data.absolutePath))
        return false;
    if (data.form == kAbsolute) {
        data.basePath.clear();
        data.relativePath.clear();
    }
    out = std::move(data);
    return true;
}

std::vector<std::string> CPFileReferenceData::Candidates(std::string_view currentBaseFolder) const
{
    std::vector<std::string> paths;
    if (form == kRelative && !currentBaseFolder.empty()) {
        const std::string base = CPNormalizePath(currentBaseFolder);
        const std::string rel = CPNormalizePath(relativePath);
        if (!base.empty() && base[0] == '/' && IsContainedRelative(rel))
            paths.push_back(base == "/" ? "/" + rel : base + "/" + rel);
    }
    if (!absolutePath.empty() && absolutePath[0] == '/') {
        std::string abs = CPNormalizePath(absolutePath);
        if (abs != "/" && (paths.empty() || paths.front() != abs))
            paths.push_back(std::move(abs));
    }
    return paths;
}

bool CPFileReferenceData::Find(const CPFileSpec* currentBase, CPFileSpec& out, bool* outFormerPlace) const
{
    if (outFormerPlace)
        *outFormerPlace = false;
    const std::vector<std::string> paths = Candidates(CPFileReferenceBaseFolder(currentBase));
    for (size_t i = 0; i < paths.size(); ++i) {
        CPFileSpec spec;
        if (StringToFileSpec(paths[i], spec) && CPFileExists(spec)) {
            out = spec;
            // Two candidates: the first was the place under the current base.
            if (outFormerPlace)
                *outFormerPlace = i > 0;
            return true;
        }
    }
    return false;
}
