// Showing a file selected in the desktop's file manager: the freedesktop file-manager
// interface over the session bus (org.freedesktop.FileManager1.ShowItems), else the
// file's folder opened with its default application.
#pragma once

#include <functional>

#include <QDBusMessage>
#include <QString>

// The ShowItems call for one file (its file: URI, no startup id).
QDBusMessage CocoaShowItemsMessage(const QString& path);

// Sends the call on the session bus; false when there is no bus, no file manager that
// answers it, or the call failed.
bool CocoaShowItemsInFileManager(const QString& path);

// Reveals the file: the file manager when it answers, else openFolder with the file's
// folder (QDesktopServices by default). showItems replaces the bus call in tests.
bool CocoaRevealFile(const QString& path, const std::function<bool(const QString&)>& openFolder = {},
                     const std::function<bool(const QString&)>& showItems = {});
