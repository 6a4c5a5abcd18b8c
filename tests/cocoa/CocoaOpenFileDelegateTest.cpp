// The open panel's per-file test over a real folder: folders, account files, files of no
// known kind and text files, with and without types.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cocoa/dialogs/CocoaOpenFileDelegate.h"

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Folder {
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    Folder()
    {
        QDir(dir.path()).mkdir("Comptes");
        Write(Path("Courant.zebcompte"), "pas un vrai compte");
        Write(Path("notes.txt"), "texte");
        Write(Path("inconnu.bin"), QByteArray(40, '\x01'));
        Write(Path("Relevé été.dat"), "");
        Write(Path("報告.txt"), "texte");
    }
};

} // namespace

TEST(CocoaOpenFileDelegate, EnablesFoldersTheTypesAndUnknownKinds)
{
    Folder folder;
    CocoaOpenFileDelegate delegate({'CPT3'});
    struct Case {
        const char* name;
        bool enabled;
    } cases[] = {
        {"Comptes", true},
        {"Courant.zebcompte", true},
        {"inconnu.bin", true},
        {"Relevé été.dat", true},
        {"notes.txt", false},
        {"absent.txt", true},
        {"報告.txt", true},   // a name the framework cannot hold is not read
    };
    for (const Case& c : cases)
        EXPECT_EQ(delegate.shouldEnableURL(folder.Path(c.name)), c.enabled) << c.name;

    CocoaOpenFileDelegate any;
    EXPECT_FALSE(any.types().has_value());
    for (const Case& c : cases)
        EXPECT_TRUE(any.shouldEnableURL(folder.Path(c.name))) << c.name;

    // Changing the types asks again.
    delegate.setTypes(std::vector<OSType>{'TEXT'});
    EXPECT_TRUE(delegate.shouldEnableURL(folder.Path("notes.txt")));
    EXPECT_FALSE(delegate.shouldEnableURL(folder.Path("Courant.zebcompte")));
}

TEST(CocoaOpenFileDelegate, DisablesRowsOfThePanel)
{
    Folder folder;
    QFileDialog dialog;
    auto* delegate = new CocoaOpenFileDelegate({'CPT3'});
    delegate->installOn(dialog);
    EXPECT_EQ(dialog.proxyModel(), delegate);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto* files = qobject_cast<QFileSystemModel*>(delegate->sourceModel());
    ASSERT_NE(files, nullptr);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder.dir.path());
    const QModelIndex root = files->index(folder.dir.path());
    files->fetchMore(root);
    for (int i = 0; i < 50 && files->rowCount(root) < 6; ++i)
        loaded.wait(100);
    ASSERT_EQ(files->rowCount(root), 6);
    auto flagsOf = [&](const char* name) {
        return delegate->flags(delegate->mapFromSource(files->index(folder.Path(name))));
    };
    EXPECT_FALSE(flagsOf("notes.txt") & Qt::ItemIsEnabled);
    EXPECT_FALSE(flagsOf("notes.txt") & Qt::ItemIsSelectable);
    EXPECT_TRUE(flagsOf("Courant.zebcompte") & Qt::ItemIsEnabled);
    EXPECT_TRUE(flagsOf("Comptes") & Qt::ItemIsEnabled);
    EXPECT_TRUE(flagsOf("inconnu.bin") & Qt::ItemIsEnabled);
}
