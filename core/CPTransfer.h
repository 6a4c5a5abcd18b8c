// CPPerformTransfer: one libcurl transfer run as a network wait of the services. The
// transfer goes through libcurl's multi interface in short steps, so the interface keeps
// serving its events between them, shows what is under way and can cancel it. Every
// transfer of the program (downloads, exchanges with a site, mail) goes through here.
#pragma once

#include "core/text/PString.h"

// The handle's transfer (a CURL*, set up and not yet performed), text (Mac Roman) shown
// while it runs. libcurl's result code; CURLE_ABORTED_BY_CALLBACK with cancelled set when
// the user cancelled.
int CPPerformTransfer(void* easy, const PString& text, bool& cancelled);

// The text a transfer shows in the wait: "Connexion en cours à « host »..."
PString CPTransferWaitText(const std::string& host);
