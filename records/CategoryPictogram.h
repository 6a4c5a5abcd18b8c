// The pictogram of a category guessed from the words of its name (the phone companion
// shows categories with pictograms).
#pragma once

#include "core/text/PString.h"
#include "records/Categorie.h"

// Sets pictogram to 0, then to the code of the first keyword found anywhere in the
// name, case and accents ignored; true when a code was set.
bool GuessCategoryPictogram(Categorie& category, ConstStr255Param name);
