// The local folder of the Dropbox client, through which the phone synchronisation
// exchanges its files.
#pragma once

#include "core/files/CPFileSpec.h"

// The folder named by the client's configuration: its current ~/.dropbox/info.json
// ("personal", then "business", each with its "path"), else the older
// ~/.dropbox/host.db (its second line: the path in Base64 of UTF-8), answering true
// without testing that it exists. Without
// a usable configuration, the default folder in the home folder, tried as "Dropbox"
// and then "DropBox": true when it exists (out: the one found, else home/DropBox).
bool CPGetDropboxFolder(CPFileSpec& out);
