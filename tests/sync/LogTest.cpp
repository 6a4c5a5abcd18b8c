// The synchronisation log: the placeholders, the line's form and the appending.
#include <fstream>
#include <iterator>

#include "core/CPException.h"
#include "sync/ZEBUserSynchronizer.h"
#include "tests/core/TempFolder.h"
#include "tests/support/ScriptedServices.h"

namespace {

class FileLogSynchronizer : public ZEBUserSynchronizer {
public:
    explicit FileLogSynchronizer(std::string path) : ZEBUserSynchronizer(nullptr), mPath(std::move(path)) {}
    bool GetLogFile(CPFileSpec& out) override { return StringToFileSpec(mPath, out); }

private:
    std::string mPath;
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PString P8(const char* utf8) { return PString::FromUTF8(utf8); }

} // namespace

TEST(SyncLog, PlaceholdersAreFilledFirstOnlyInOrderAndCutAt255)
{
    struct Case {
        const char* message;
        const char* t1;
        const char* t2;
        const char* t3;
        std::string expected;
    };
    const Case cases[] = {
        {"Impossible d'obtenir l'ID local de ^1 pour ^2 !", "17", "cpte", nullptr,
         "Impossible d'obtenir l'ID local de 17 pour cpte !"},
        {"Sans rien à remplacer.", "a", "b", "c", "Sans rien à remplacer."},
        {"^1 puis ^1", "x", nullptr, nullptr, "x puis ^1"},
        {"^2 avant ^1", "un", "deux", nullptr, "deux avant un"},
        {"Absent : ^1 et ^3", nullptr, nullptr, "trois", "Absent : ^1 et trois"},
        {"Fin ^", "x", nullptr, nullptr, "Fin ^"},
        {"^1 garde ^2", "^2", "non", nullptr, "non garde ^2"},   // filled text is searched again, in order
    };
    for (const Case& c : cases) {
        PString t1 = c.t1 ? P8(c.t1) : PString(), t2 = c.t2 ? P8(c.t2) : PString(), t3 = c.t3 ? P8(c.t3) : PString();
        EXPECT_EQ(ZEBSyncFillMessage(P8(c.message), c.t1 ? t1.Data() : nullptr, c.t2 ? t2.Data() : nullptr,
                                     c.t3 ? t3.Data() : nullptr)
                      .ToUTF8(),
                  c.expected)
            << c.message;
    }
    // An inserted text ends at 255 characters.
    const std::string long250(250, 'x');
    PString filled = ZEBSyncFillMessage(P8(("Début ^1 fin" + std::string(40, '.')).c_str()), P8(long250.c_str()));
    EXPECT_EQ(filled.GetLength(), 255);
    EXPECT_EQ(filled.ToStdString(), "D\x8E" "but " + std::string(249, 'x'));
}

TEST(SyncLog, EntriesAreAppendedAsDateTabTimeTabMessageEndedByCR)
{
    ScriptedServices& services = TestServices();
    TempFolder folder;
    const std::string path = folder.Path("log.txt");
    FileLogSynchronizer sync(path);
    // 00:30 in Paris is still the day before in UTC: both fields are local.
    services.SetNow(2026, 3, 15, 0, 30, 5);
    PString t1 = P8("17"), t2 = P8("cpte");
    sync.Log(P8("Impossible d'obtenir l'ID local de ^1 pour ^2 !"), t1, t2);
    services.SetNow(2026, 3, 15, 9, 0, 0);
    sync.LogError(P8("Synchronisation en entrée."));
    EXPECT_EQ(Contents(path), "15/03/26\t00:30:05\tImpossible d'obtenir l'ID local de 17 pour cpte !\r"
                              "15/03/26\t09:00:00\tSynchronisation en entrée.\r");
}

TEST(SyncLog, WithoutALogFileNothingIsWrittenAndAFailingFileRaises)
{
    TempFolder folder;
    ZEBUserSynchronizer bare(nullptr);
    EXPECT_NO_THROW(bare.Log(P8("Rien")));
    EXPECT_NO_THROW(bare.LogError(P8("Rien")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    FileLogSynchronizer nowhere(folder.Path("absent/log.txt"));
    EXPECT_THROW(nowhere.Log(P8("Perdu")), CPException);

    // Never written through a link.
    folder.Write("ailleurs.txt", "intact");
    std::filesystem::create_symlink(folder.Path("ailleurs.txt"), folder.Path("lien.txt"));
    FileLogSynchronizer linked(folder.Path("lien.txt"));
    EXPECT_THROW(linked.Log(P8("Détourné")), CPException);
    EXPECT_EQ(Contents(folder.Path("ailleurs.txt")), "intact");
}
