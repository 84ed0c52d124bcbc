// What a screen reader says for a marked-up text: the sentence as a French
// reader would read it aloud. The codes that change font or colour say
// nothing; the drawn symbols become Unicode signs or French words; a
// carriage return ends a paragraph.
#pragma once

#include <QString>

#include "typeset/markup.h"

namespace lv::markup {

// The text as it is read aloud, blanks not yet tidied.
QString spokenText(const QString& text, Reader reader);

// Blanks tidied: a run of blanks becomes one space, or one line end when it
// holds one, so that texts can be joined as the boxes append them and tidied
// again. Leading and trailing blanks stay for the next join.
QString tidySpoken(const QString& text);

}  // namespace lv::markup
