// The two renderers of the window's texts.
//
// EcritConsigne sets the construction text into its box: it resets the
// box's font and colour, clears it, and reads the whole markup, "$" codes,
// "&" and a leading "!" included. EcritRésumé sets an observation text into
// its box, into the cleared box or after what it shows, in the box's own
// font and colour, and prints "$", "&" and "!" as they are.
//
// Both walk the text one construct at a time; before each character they
// measure the rest of its word and start a new line when it would pass the
// box's right edge.
#pragma once

#include <QString>

#include "platform/drawing_surface.h"

namespace lv {

// A leading "!" (the text starts at the very top) is removed from hypo.
void EcritConsigne(DrawingSurface& PictHypo, QString& hypo);

// Reprise 0 clears the box and starts at its top; any other value goes on
// at the cursor. conclusion is not changed.
void EcritRésumé(DrawingSurface& PictDonc, QString& conclusion, short& Reprise);

}  // namespace lv
