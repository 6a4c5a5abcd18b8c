// The statements page's registration with the page factory, for the start-up code that
// cannot see the page's module headers (shell/ZEBMainWindowCompteRelevesDisplay.h).
#pragma once

// The page of account documents under kZEBAccountRelevesPage.
void ZEBRegisterCompteRelevesPage();
void ZEBUnregisterCompteRelevesPage();
