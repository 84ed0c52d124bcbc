// The construction text: the description of the figure, then on a line of
// its own, indented and in italic serif, how the pupil may change it.
#pragma once

#include <QString>

namespace lv {

QString constructionText();

}  // namespace lv
