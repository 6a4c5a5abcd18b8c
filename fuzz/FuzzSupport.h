// Shared pieces of the fuzz targets and of the seed maker: quiet services with a pinned
// clock, a scratch folder of the process, files written and read whole, and the bundle
// form of a document (data file and ".rsrc" side file in one input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/CPFileSpec.h"
#include "core/CPServices.h"

// Answers every question with its cancel button, shows nothing, logs nothing.
class FuzzServices : public CPHeadlessServices {
public:
    void Alert(CPAlertKind, const PString&) override {}
    bool Ask(CPAlertKind, const PString&, const PString&, const PString&) override { return false; }
    int Ask3(CPAlertKind, const PString&, const PString&, const PString&, const PString&) override { return 3; }
    bool AskText(const PString&, PString&, bool) override { return false; }
    bool ChooseItem(const PString&, const std::vector<PString>&, int&) override { return false; }
    bool OpenInDesktop(CPDesktopAction, const std::string&) override { return false; }
    bool LaunchApplication(const std::string&) override { return false; }
    void Log(const std::string&) override {}
    std::chrono::system_clock::time_point Now() override;
    // File panels answer these paths when they are set, else cancel.
    bool ChooseOpenFile(const CPFilePanelRequest&, std::string& path) override;
    bool ChooseSaveFile(const CPFilePanelRequest&, std::string& path, bool& replacing) override;
    std::string openPath, savePath;
};
FuzzServices& FuzzGetServices();

// Installs the services (once) and TZ=Europe/Paris.
void FuzzInit();

// The scratch folder of this process (made once, under /dev/shm when there is one),
// and a sub-folder of it emptied on every call.
const std::string& FuzzScratch();
std::string FuzzFreshFolder(const std::string& name);

void FuzzWriteFile(const std::string& path, std::string_view bytes);
std::string FuzzReadFile(const std::string& path);

// A document in one input: a big-endian 32-bit length, the data file, then the side
// file. A length past the end takes what is there.
std::pair<std::string_view, std::string_view> FuzzSplitBundle(const uint8_t* data, size_t size);
std::string FuzzMakeBundle(std::string_view dataFile, std::string_view sideFile);
// Writes a bundle as <path> and <path>.rsrc (no side file when it is empty).
void FuzzWriteBundle(const std::string& path, const uint8_t* data, size_t size);
// The bundle of a document on disk.
std::string FuzzReadBundle(const std::string& path);
