// The start-up every program of the project shares, the activity and the
// figure player alike: the application object and what a desktop is told of
// the program, set up once, in the same order.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

class QApplication;

namespace lv {

// What a desktop shows of a program: its name, the id of its desktop entry
// (empty for none), and its icon, made once the application exists.
struct ProgramIdentity {
  QString name;
  QString desktopId;
  std::function<QIcon()> icon;
};

class Application {
 public:
  // Runtime::beforeApplication(), the QApplication, the program's name and
  // icon, Qt's own texts (the standard dialogs' buttons and labels) in French,
  // Qt's memory of places kept for the run only, then Runtime::initialise().
  Application(int& argc, char** argv, const ProgramIdentity& identity);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The event loop, until the program ends; its exit code.
  int exec();

 private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace lv
