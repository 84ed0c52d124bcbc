// The player's window: one figure file shown by the geometry component, and
// nothing else, so that a teacher sees and tries the figure as a pupil would
// (dragging, snapping, keys, messages). A file that does not read opens a
// window that lists its errors instead.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "component/component.h"

namespace lv::player {

class PlayerWindow final : public QWidget {
 public:
  // `text` must read as a figure (checked before).
  PlayerWindow(const QString& fileName, const QString& text);
  ~PlayerWindow() override;

  component::Component& component() { return *component_; }

 private:
  std::unique_ptr<component::Component> component_;
};

// A window listing a file's errors, selectable for copying.
std::unique_ptr<QWidget> createErrorWindow(const QString& fileName, const QStringList& errors);

// The first size of a window: three wide by two high, as the activity's
// figure, within three quarters of the screen's available area.
QSize initialSize(const QSize& available);

}  // namespace lv::player
