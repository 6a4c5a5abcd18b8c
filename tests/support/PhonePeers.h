// A "Synchros" folder's synchros.plist for tests: the desktop (id 1) and the phones
// given by key, with ids 2, 3 and on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline void WritePhonePeers(const std::string& synchrosFolder, const std::vector<std::string>& phones)
{
    std::filesystem::create_directories(synchrosFolder);
    std::string body = "<key>Desktop</key><dict><key>id</key><integer>1</integer></dict>";
    int id = 2;
    for (const std::string& key : phones)
        body += "<key>" + key + "</key><dict><key>id</key><integer>" + std::to_string(id++) +
                "</integer><key>name</key><string>" + key + "</string></dict>";
    std::ofstream(synchrosFolder + "/synchros.plist", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body << "</dict></plist>\n";
}
