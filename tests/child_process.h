// What only a new process can be given (a screen of its own, the desktop's
// font configuration): the running test is run again alone in a child of
// this program, with the environment it needs, and does its checks there.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

namespace lv::test {

// Set in the child's environment: the test body finds itself in the child.
inline constexpr const char* kChildVariable = "LV_TEST_CHILD";

inline bool inChild() {
  const char* v = std::getenv(kChildVariable);
  return v && *v;
}

// Runs the current test alone in a child with `env` added to this process's
// environment; fails the test, with the child's output, unless the child
// ran it and it passed. Returns the child's output.
inline QString runInChild(const QProcessEnvironment& env) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = QString::fromLatin1(t->test_suite_name()) + u'.' + QString::fromLatin1(t->name());
  QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
  all.insert(env);
  all.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  QProcess p;
  p.setProcessEnvironment(all);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
  const bool ended = p.waitForFinished(120000);
  const QString out = QString::fromLocal8Bit(p.readAll());
  EXPECT_TRUE(ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
              out.contains(QStringLiteral("[  PASSED  ] 1 test")))
      << "child run of " << name.toStdString() << ":\n"
      << out.toStdString();
  return out;
}

// Runs the current test alone in a child on an offscreen screen of that
// size (pixels) and density, whose window-system events come at once.
inline void runOnScreen(int width, int height, double dpr) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("{\"synchronousWindowSystemEvents\": true, \"windowFrameMargins\": false, "
                            "\"screens\": [{\"name\": \"s0\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                            "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %3}]}")
                 .arg(width)
                 .arg(height)
                 .arg(dpr)
                 .toUtf8());
  file.close();
  QProcessEnvironment env;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  runInChild(env);
}

}  // namespace lv::test
