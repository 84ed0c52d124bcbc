// A figure file followed as a teacher edits it: the player reads it again
// once it has changed on disk and stayed so for a moment, however it was
// saved (written in place, or written beside and renamed over it, as most
// editors do), and says so only when its text is not the one read last.
// The file is looked at on a timer of the runtime's clock (a test's
// simulated one moves it), and at once when the system tells of a change.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "player/figure_file.h"

class QFileSystemWatcher;

namespace lv::player {

class FileFollower {
 public:
  // The file's new text, or why it cannot be read (gone, not UTF-8…).
  using Changed = std::function<void(const std::optional<QString>& text, const FileError& error)>;

  // Follows `path`, whose text `current` was read from it (nothing: it did
  // not read).
  FileFollower(const QString& path, std::optional<QString> current, Changed changed);
  ~FileFollower();
  FileFollower(const FileFollower&) = delete;
  FileFollower& operator=(const FileFollower&) = delete;

  // How often the file is looked at without a notice from the system, and
  // how long a change must stand before the file is read: an editor's
  // save is whole by then. A change is read within the sum of the two.
  static constexpr int kLookMs = 200;
  static constexpr int kSettleMs = 50;

  // Looks at the file now.
  void look();

 private:
  struct Stamp {
    bool exists = false;
    long long size = -1, modified = -1, changed = -1;  // nanoseconds
    unsigned long long device = 0, inode = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  Stamp stamp() const;
  void settled();
  void watch();

  QString path_;
  Changed changed_;
  std::optional<QString> text_;  // as read last
  bool unreadable_ = false;      // the last look found it unreadable,
  QString lastError_;            // for this reason
  Stamp seen_;                   // when it was read last
  Stamp waiting_;                // a change waiting to stand
  bool settling_ = false;
  Clock* clock_ = nullptr;
  TimerId looker_ = 0, settler_ = 0;
  std::unique_ptr<QFileSystemWatcher> watcher_;
};

}  // namespace lv::player
