#include "cocoa/dialogs/CocoaOpenFileDelegate.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/CPServices.h"

CocoaOpenFileDelegate::CocoaOpenFileDelegate(QObject* parent) : QSortFilterProxyModel(parent) {}

CocoaOpenFileDelegate::CocoaOpenFileDelegate(const std::vector<OSType>& types, QObject* parent)
    : QSortFilterProxyModel(parent), mTypes(types)
{
}

void CocoaOpenFileDelegate::setTypes(const std::optional<std::vector<OSType>>& types)
{
    mTypes = types;
    mAnswers.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool CocoaOpenFileDelegate::shouldEnableURL(const QString& path) const
{
    if (auto it = mAnswers.constFind(path); it != mAnswers.constEnd())
        return *it;
    CPGetServices().Log("shouldEnableURL : " + path.toStdString());
    bool enable = true;
    const QFileInfo info(path);
    if (mTypes && info.exists() && !info.isDir()) {
        // A path the framework cannot name is not read: it stays enabled.
        CPFileSpec spec{};
        const OSType kind = StringToFileSpec(path.toStdString(), spec) ? CPGetFileTypeOrKind(spec) : 0;
        if (SInt32(kind) > 0)
            enable = std::find(mTypes->begin(), mTypes->end(), kind) != mTypes->end();
    }
    mAnswers.insert(path, enable);
    return enable;
}

void CocoaOpenFileDelegate::installOn(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    setParent(&dialog);
    dialog.setProxyModel(this);
}

Qt::ItemFlags CocoaOpenFileDelegate::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files || !index.isValid())
        return flags;
    if (!shouldEnableURL(files->filePath(mapToSource(index))))
        flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return flags;
}

namespace {

// The panel's size column: "1 octet", "512 octets", "4,9 ko".
QString FrenchSize(qint64 bytes)
{
    const QLocale french(QLocale::French, QLocale::France);
    if (bytes < 1024)
        return french.toString(bytes) + (bytes < 2 ? QStringLiteral(" octet") : QStringLiteral(" octets"));
    return french.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QVariant CocoaOpenFileDelegate::data(const QModelIndex& index, int role) const
{
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && index.isValid() && role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3)) {
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 1)
            return info.isDir() ? QString() : FrenchSize(info.size());
        return QLocale(QLocale::French, QLocale::France).toString(info.lastModified(), QLocale::ShortFormat);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool CocoaOpenFileDelegate::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files)
        return QSortFilterProxyModel::lessThan(left, right);
    const QFileInfo a = files->fileInfo(left);
    const QFileInfo b = files->fileInfo(right);
    if (a.isDir() != b.isDir())
        return a.isDir() == (sortOrder() == Qt::AscendingOrder);
    switch (left.column()) {
    case 1:
        if (a.size() != b.size())
            return a.size() < b.size();
        break;
    case 3:
        if (a.lastModified() != b.lastModified())
            return a.lastModified() < b.lastModified();
        break;
    case 2:
        if (const int order = QString::localeAwareCompare(files->type(left), files->type(right)); order != 0)
            return order < 0;
        break;
    default:
        break;
    }
    return QString::localeAwareCompare(a.fileName(), b.fileName()) < 0;
}
