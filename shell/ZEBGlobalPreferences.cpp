#include "shell/ZEBGlobalPreferences.h"

#include <algorithm>
#include <cstring>

#include <QByteArray>
#include <QSettings>
#include <QString>

#include "core/CPFileOperations.h"
#include "core/CPMacRoman.h"
#include "core/CPMemory.h"
#include "core/CPServices.h"
#include "storage/CPFileReferenceData.h"

namespace {
constexpr const char* kRecentKey = "ZEBRecentDocuments";
constexpr const char* kLastGroupPath = "ZEBLastGroup:Path";
constexpr const char* kLastGroupReference = "ZEBLastGroup:Reference";

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

PString P(const char* text) { return PString::FromUTF8(text); }
} // namespace

ZEBGlobalPreferences::ZEBGlobalPreferences() : ZEBGlobalPreferences(DefaultPath()) {}

ZEBGlobalPreferences::ZEBGlobalPreferences(const std::string& path)
    : mPath(path), mSettings(std::make_unique<QSettings>(Q(path), QSettings::IniFormat))
{
}

ZEBGlobalPreferences::~ZEBGlobalPreferences() = default;

std::string ZEBGlobalPreferences::DefaultPath()
{
    CPFileSpec folder{};
    std::string base = CPGetPreferencesFolder(folder) ? StringWithFileSpec(folder) : std::string();
    if (base.empty())
        base = HomeFolder() + "/.config";
    return base + "/zebmoney/preferences.ini";
}

std::string ZEBGlobalPreferences::HomeFolder()
{
    CPFileSpec home{};
    return CPGetHomeFolder(home) ? StringWithFileSpec(home) : std::string();
}

std::string ZEBGlobalPreferences::KeyOf(ConstStr255Param key)
{
    return StringWithPString(key);
}

void ZEBGlobalPreferences::Save()
{
    mSettings->sync();
    if (mSettings->status() != QSettings::NoError)
        CPLog("preferences: cannot write " + mPath);
}

bool ZEBGlobalPreferences::HasKey(ConstStr255Param key)
{
    return mSettings->contains(Q(KeyOf(key)));
}

bool ZEBGlobalPreferences::GetBool(ConstStr255Param key, bool defaultValue, bool& out)
{
    QVariant v = mSettings->value(Q(KeyOf(key)));
    out = defaultValue;
    if (!v.isValid())
        return false;
    QString text = v.toString();
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        return false;
    return true;
}

void ZEBGlobalPreferences::SetBool(ConstStr255Param key, bool value)
{
    mSettings->setValue(Q(KeyOf(key)), value ? "true" : "false");
    Save();
}

bool ZEBGlobalPreferences::GetLong(ConstStr255Param key, SInt32 defaultValue, SInt32& out)
{
    QVariant v = mSettings->value(Q(KeyOf(key)));
    out = defaultValue;
    if (!v.isValid())
        return false;
    bool ok = false;
    qlonglong n = v.toString().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX)
        return false;
    out = SInt32(n);
    return true;
}

void ZEBGlobalPreferences::SetLong(ConstStr255Param key, SInt32 value)
{
    mSettings->setValue(Q(KeyOf(key)), QString::number(value));
    Save();
}

bool ZEBGlobalPreferences::GetDouble(ConstStr255Param key, double& out, double defaultValue)
{
    QVariant v = mSettings->value(Q(KeyOf(key)));
    out = defaultValue;
    if (!v.isValid())
        return false;
    bool ok = false;
    float f = v.toString().toFloat(&ok);
    if (!ok)
        return false;
    out = double(f);
    return true;
}

void ZEBGlobalPreferences::SetDouble(ConstStr255Param key, double value)
{
    // Kept as a 32-bit float; nine digits give that float back exactly.
    mSettings->setValue(Q(KeyOf(key)), QString::number(double(float(value)), 'g', 9));
    Save();
}

bool ZEBGlobalPreferences::GetString(ConstStr255Param key, ConstStr255Param defaultValue, StringPtr out)
{
    QVariant v = mSettings->value(Q(KeyOf(key)));
    if (!v.isValid()) {
        CPCopyPString(defaultValue ? defaultValue : PString().Data(), out);
        return false;
    }
    QByteArray utf8 = v.toString().toUtf8();
    PString text = PString::FromUTF8(std::string_view(utf8.constData(), size_t(utf8.size())));
    text.CopyTo(out);
    return true;
}

void ZEBGlobalPreferences::SetString(ConstStr255Param key, ConstStr255Param value)
{
    mSettings->setValue(Q(KeyOf(key)), Q(StringWithPString(value)));
    Save();
}

void ZEBGlobalPreferences::SetHandle(ConstStr255Param key, Handle value)
{
    QByteArray bytes;
    if (value && *value)
        bytes = QByteArray(*value, qsizetype(GetHandleSize(value)));
    mSettings->setValue(Q(KeyOf(key)), bytes);
    Save();
}

Handle ZEBGlobalPreferences::GetHandle(ConstStr255Param key)
{
    QVariant v = mSettings->value(Q(KeyOf(key)));
    if (!v.isValid())
        return nullptr;
    QByteArray bytes = v.toByteArray();
    Handle h = NewHandle(UInt32(bytes.size()));
    if (h && bytes.size() > 0)
        std::memcpy(*h, bytes.constData(), size_t(bytes.size()));
    return h;
}

// --- Settings ---------------------------------------------------------------------

bool ZEBGlobalPreferences::GetCheckNewVersion()
{
    bool value = true;
    GetBool(P("ZEBCheckNewVersion:DoIt"), true, value);
    return value;
}

void ZEBGlobalPreferences::SetCheckNewVersion(bool value) { SetBool(P("ZEBCheckNewVersion:DoIt"), value); }

SInt16 ZEBGlobalPreferences::GetCheckDelay()
{
    SInt32 value = 7;
    GetLong(P("ZEBCheckNewVersion:Delay"), 7, value);
    return SInt16(value);
}

void ZEBGlobalPreferences::SetCheckDelay(SInt16 days) { SetLong(P("ZEBCheckNewVersion:Delay"), days); }

bool ZEBGlobalPreferences::GetWelcomeSound()
{
    bool value = true;
    GetBool(P("ZEBWelcomeSound"), true, value);
    return value;
}

void ZEBGlobalPreferences::SetWelcomeSound(bool value) { SetBool(P("ZEBWelcomeSound"), value); }

bool ZEBGlobalPreferences::GetHasUserAgent()
{
    bool value = false;
    GetBool(P("ZEBWebViewHasUserAgent"), false, value);
    return value;
}

void ZEBGlobalPreferences::SetHasUserAgent(bool value) { SetBool(P("ZEBWebViewHasUserAgent"), value); }

SInt16 ZEBGlobalPreferences::GetUserAgentBrowser()
{
    SInt32 value = 1;
    GetLong(P("ZEBWebViewUserAgentBrowser"), 1, value);
    return SInt16(value);
}

void ZEBGlobalPreferences::SetUserAgentBrowser(SInt16 browser)
{
    SetLong(P("ZEBWebViewUserAgentBrowser"), browser);
}

// --- Documents --------------------------------------------------------------------

void ZEBGlobalPreferences::RememberGroup(const CPFileSpec& file)
{
    std::string path = StringWithFileSpec(file);
    std::string reference = CPFileReferenceData::Make(HomeFolder(), path).Encode();
    mSettings->setValue(kLastGroupPath, Q(path));
    mSettings->setValue(kLastGroupReference, QByteArray(reference.data(), qsizetype(reference.size())));
    Save();
}

bool ZEBGlobalPreferences::GetLastGroup(CPFileSpec& out)
{
    QByteArray bytes = mSettings->value(kLastGroupReference).toByteArray();
    CPFileReferenceData data;
    if (!CPFileReferenceData::Decode(bytes.constData(), size_t(bytes.size()), data)) {
        QByteArray path = mSettings->value(kLastGroupPath).toString().toUtf8();
        if (path.isEmpty())
            return false;
        data = CPFileReferenceData::Make(std::string_view(), std::string_view(path.constData(), size_t(path.size())));
    }
    CPFileSpec home{};
    CPGetHomeFolder(home);
    if (data.Find(&home, out))
        return true;
    StringToFileSpec(data.absolutePath, out);
    return false;
}

std::vector<std::string> ZEBGlobalPreferences::ReadRecent()
{
    std::vector<std::string> out;
    int count = mSettings->beginReadArray(kRecentKey);
    for (int i = 0; i < count && out.size() < kMaxRecent; ++i) {
        mSettings->setArrayIndex(i);
        QByteArray bytes = mSettings->value("reference").toByteArray();
        CPFileReferenceData data;
        if (CPFileReferenceData::Decode(bytes.constData(), size_t(bytes.size()), data))
            out.emplace_back(bytes.constData(), size_t(bytes.size()));
    }
    mSettings->endArray();
    return out;
}

void ZEBGlobalPreferences::WriteRecent(const std::vector<std::string>& references)
{
    mSettings->remove(kRecentKey);
    mSettings->beginWriteArray(kRecentKey, int(references.size()));
    for (size_t i = 0; i < references.size(); ++i) {
        mSettings->setArrayIndex(int(i));
        mSettings->setValue("reference", QByteArray(references[i].data(), qsizetype(references[i].size())));
    }
    mSettings->endArray();
    Save();
}

void ZEBGlobalPreferences::AddRecentDocument(const CPFileSpec& file)
{
    std::string path = CPNormalizePath(StringWithFileSpec(file));
    std::vector<std::string> list = ReadRecent();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::string& bytes) {
                                  CPFileReferenceData data;
                                  return CPFileReferenceData::Decode(bytes.data(), bytes.size(), data) &&
                                         CPNormalizePath(data.absolutePath) == path;
                              }),
               list.end());
    list.insert(list.begin(), CPFileReferenceData::Make(HomeFolder(), path).Encode());
    if (list.size() > kMaxRecent)
        list.resize(kMaxRecent);
    WriteRecent(list);
}

void ZEBGlobalPreferences::RemoveRecentDocument(size_t index)
{
    std::vector<std::string> list = ReadRecent();
    if (index >= list.size())
        return;
    list.erase(list.begin() + std::ptrdiff_t(index));
    WriteRecent(list);
}

size_t ZEBGlobalPreferences::CountRecentDocuments()
{
    return ReadRecent().size();
}

bool ZEBGlobalPreferences::GetRecentDocument(size_t index, CPFileSpec& out)
{
    std::vector<std::string> list = ReadRecent();
    CPFileReferenceData data;
    if (index >= list.size() || !CPFileReferenceData::Decode(list[index].data(), list[index].size(), data))
        return false;
    CPFileSpec home{};
    CPGetHomeFolder(home);
    if (data.Find(&home, out))
        return true;
    out = CPFileSpec{};
    StringToFileSpec(data.absolutePath, out);
    return false;
}
