#include "player/file_follower.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace lv::player {

namespace {

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

}  // namespace

FileFollower::FileFollower(const QString& path, std::optional<QString> current, Changed changed)
    : path_(path), changed_(std::move(changed)), text_(std::move(current)) {
  unreadable_ = !text_;
  seen_ = stamp();
  clock_ = &lv::clock();
  looker_ = clock_->startTimer(kLookMs, [this] { look(); });
  watcher_ = std::make_unique<QFileSystemWatcher>();
  // The folder too: a file renamed over the one followed is told there.
  QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, [this] { look(); });
  QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, [this] { look(); });
  watch();
}

FileFollower::~FileFollower() {
  if (clock_) {
    clock_->stopTimer(looker_);
    if (settler_) clock_->stopTimer(settler_);
  }
}

void FileFollower::watch() {
  const QString folder = QFileInfo(path_).absolutePath();
  if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
  if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) watcher_->addPath(path_);
}

FileFollower::Stamp FileFollower::stamp() const {
  struct stat st {};
  Stamp s;
  if (::stat(fileNameBytes(path_).constData(), &st) != 0) return s;
  s.exists = true;
  s.size = static_cast<long long>(st.st_size);
  s.modified = nanoseconds(st.st_mtim);
  s.changed = nanoseconds(st.st_ctim);
  s.device = static_cast<unsigned long long>(st.st_dev);
  s.inode = static_cast<unsigned long long>(st.st_ino);
  return s;
}

void FileFollower::look() {
  const Stamp now = stamp();
  // A file's times move in steps of a few milliseconds: one written twice
  // within a step, at the same size, keeps its stamp. While it is that
  // fresh it is read again each time, to compare its text.
  const long long real = QDateTime::currentMSecsSinceEpoch() * 1000000LL;
  const bool fresh = now.exists && real - now.modified < 2000000000LL;
  if (now == seen_ && !fresh) return;
  if (settling_ && now == waiting_) return;
  // Read once the change has stood a moment: an editor writes in pieces.
  waiting_ = now;
  settling_ = true;
  if (settler_) clock_->stopTimer(settler_);
  settler_ = clock_->startTimer(kSettleMs, [this] { settled(); });
}

void FileFollower::settled() {
  clock_->stopTimer(settler_);
  settler_ = 0;
  const Stamp now = stamp();
  if (!(now == waiting_)) {
    // Still changing: wait for it to stand.
    waiting_ = now;
    settler_ = clock_->startTimer(kSettleMs, [this] { settled(); });
    return;
  }
  settling_ = false;
  seen_ = now;
  watch();
  FileError error;
  std::optional<QString> text = readFigureFile(path_, &error);
  if (text ? text == text_ && !unreadable_ : unreadable_ && error.message == lastError_) return;
  text_ = text;
  unreadable_ = !text;
  lastError_ = text ? QString() : error.message;
  changed_(text, error);
}

}  // namespace lv::player
