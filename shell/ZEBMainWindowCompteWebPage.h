// The bank web-site page's registration with the page factory, for the start-up code
// that cannot see the page's module headers (shell/ZEBMainWindowCompteWebDisplay.h).
#pragma once

// The page of account documents under page 2003.
void ZEBRegisterCompteWebPage();
void ZEBUnregisterCompteWebPage();
