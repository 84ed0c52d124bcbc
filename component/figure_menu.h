// The figure's context menu, opened by a right click, the menu key or a
// long press with a finger: the figure copied, saved as a picture or
// printed, for a worksheet.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace lv::component {

class Session;

// The menu's entries, as its users read them.
inline const QString kCopyFigure = QStringLiteral("Copier la figure");
inline const QString kSaveFigure = QStringLiteral("Enregistrer la figure…");
inline const QString kPrintFigure = QStringLiteral("Imprimer la figure…");

// Opens the menu at `globalPos` over `canvas`, which shows `session`, and
// returns at once: the figure, its keys and its animation go on while the
// menu and its dialogs are open. The pictures are those of the canvas's
// size when an entry is chosen. `byFinger`: opened by a finger still resting
// on the screen, whose lifting then chooses nothing. `more` adds a host's
// own entries after a separator.
void openFigureMenu(QWidget* canvas, const Session& session, QPoint globalPos, bool byFinger = false,
                    const std::function<void(QMenu&)>& more = {});

}  // namespace lv::component
