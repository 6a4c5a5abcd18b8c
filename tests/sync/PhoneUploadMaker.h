// A group uploaded by a phone, as the phone leaves it in "Groupes": synchros.plist with
// the desktop and one phone, the phone's folder, and an upload without accounts.
#pragma once

#include <filesystem>
#include <string>

#include "core/formats/CPPlistObject.h"

// True when both files are written.
inline bool MakePhoneUpload(const std::string& groupes, const std::string& id, const std::string& phoneName)
{
    const std::string upload = groupes + "/" + id;
    std::filesystem::create_directories(upload + "/Synchros/P");
    std::filesystem::create_directories(upload + "/Upload");
    CPPlistRef peers = CPPlistObject::NewDictionary();
    CPPlistRef desktop = CPPlistObject::NewDictionary();
    desktop->Set("id", CPPlistObject::NewInteger(1));
    CPPlistRef phone = CPPlistObject::NewDictionary();
    phone->Set("id", CPPlistObject::NewInteger(2));
    phone->Set("name", CPPlistObject::NewString(phoneName));
    peers->Set("Desktop", desktop);
    peers->Set("P", phone);
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("comptes", CPPlistObject::NewArray());
    return CPPlistWriteFile(upload + "/Synchros/synchros.plist", *peers)
           && CPPlistWriteFile(upload + "/Upload/data.plist", *root);
}
