#include "shell/ZEBModelsFolder.h"

#include <system_error>

#include <QCoreApplication>

namespace fs = std::filesystem;

fs::path ZEBInstalledModelsFolder()
{
    std::error_code error;
    const fs::path besideProgram =
        fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share" / "zebmoney" / "Mod\u00E8les";
    for (const fs::path& candidate : {besideProgram, fs::path(ZEB_MODELS_INSTALL_DIR), fs::path(ZEB_MODELS_SOURCE_DIR)})
        if (fs::is_directory(candidate, error))
            return candidate;
    return {};
}

int ZEBFillModelsFolder(const fs::path& target, const fs::path& source)
{
    std::error_code error;
    if (source.empty() || !fs::is_directory(source, error))
        return 0;
    int copied = 0;
    fs::recursive_directory_iterator it(source, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || !fs::is_regular_file(status))
            continue;
        const fs::path relative = fs::relative(it->path(), source, error);
        if (error || relative.empty() || *relative.begin() == "..")
            continue;
        const fs::path destination = target / relative;
        if (fs::exists(fs::symlink_status(destination, error)))
            continue;
        fs::create_directories(destination.parent_path(), error);
        if (!error && fs::copy_file(it->path(), destination, fs::copy_options::skip_existing, error) && !error)
            ++copied;
        error.clear();
    }
    return copied;
}
