#include "cocoa/CocoaRevealFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");
constexpr int kTimeoutMs = 3000;

} // namespace

QDBusMessage CocoaShowItemsMessage(const QString& path)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("ShowItems"));
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    message << QStringList{uri} << QString();
    return message;
}

bool CocoaShowItemsInFileManager(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Only a file manager that is running or can be started by the bus.
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    const bool registered = names->isServiceRegistered(kService).value();
    if (!registered && !names->activatableServiceNames().value().contains(kService))
        return false;
    const QDBusMessage reply = bus.call(CocoaShowItemsMessage(path), QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool CocoaRevealFile(const QString& path, const std::function<bool(const QString&)>& openFolder,
                     const std::function<bool(const QString&)>& showItems)
{
    if (path.isEmpty())
        return false;
    if (showItems ? showItems(path) : CocoaShowItemsInFileManager(path))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    if (openFolder)
        return openFolder(folder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
