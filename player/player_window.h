// The player's window: one figure file shown by the geometry component, so
// that a teacher sees and tries the figure as a pupil would (dragging,
// snapping, keys, messages), and a workbench around it: the values of the
// figure's objects in a list beside it on demand (F2 or the figure's menu),
// the warnings of what will not work as meant in a band under it, and the
// file followed as it is edited: saved again, it is read again and shown,
// the view kept when its frame's window is the same, the points dragged
// given back to the file's places; a text that no longer reads shows its
// errors over the last figure that did, dimmed, until it reads again.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "component/component.h"
#include "player/figure_file.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace lv::player {

class FileFollower;

class PlayerWindow final : public QWidget {
 public:
  // The file's text, or, when it could not be read, why; `follow`: read the
  // file again whenever it changes.
  PlayerWindow(const QString& fileName, const std::optional<QString>& text, const FileError& error = {},
               bool follow = true);
  ~PlayerWindow() override;

  component::Component& component() { return *component_; }
  // Whether the file's last text reads (the figure shown is that text's).
  bool reads() const { return errors_.isEmpty(); }
  // The errors shown over the figure, "FILE:LINE:COLUMN: message"; and the
  // warnings of the figure shown, "LINE:COLUMN: attention: message".
  const QStringList& errors() const { return errors_; }
  const QStringList& warnings() const { return warnings_; }

  // The list of values beside the figure, one row an object: its name, its
  // kind, its value as the language writes it.
  void showValues(bool shown);
  bool valuesShown() const;
  QTreeWidget* valuesList() const { return values_; }

  // Called each time the file, read again, has been shown (or its errors).
  std::function<void()> onReload;

  static constexpr const char16_t* kValuesEntry = u"Valeurs des objets";

 private:
  void load(const std::optional<QString>& text, const FileError& error);
  void fillValues();
  void updateValues(const component::Session::Change& change);

  QString fileName_;
  std::unique_ptr<component::Component> component_;
  QWidget* figure_ = nullptr;  // the canvas and what lies over it
  QWidget* over_ = nullptr;    // the errors, over the figure dimmed
  QPlainTextEdit* overText_ = nullptr;
  QLabel* band_ = nullptr;  // the warnings
  QTreeWidget* values_ = nullptr;
  QSplitter* splitter_ = nullptr;  // between the figure and the values
  bool valuesPlaced_ = false;
  QAction* valuesAction_ = nullptr;
  std::vector<QTreeWidgetItem*> rows_;  // by object, null for an inner one
  QStringList errors_, warnings_;
  std::unique_ptr<FileFollower> follower_;
};

// The first size of a window: three wide by two high, as the activity's
// figure, within three quarters of the screen's available area.
QSize initialSize(const QSize& available);

}  // namespace lv::player
