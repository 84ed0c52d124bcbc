// The fuzzers' oracle (fuzz/oracle.h) against faults planted in this
// program's own build of the engine (geometry/planted.h): with none planted
// it finds nothing in the corpora; with each one planted it finds it, on
// some input of the corpora, and says where.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <iostream>
#include <vector>

#include "fuzz/oracle.h"
#include "geometry/planted.h"

namespace {

using lv::geometry::planted::Fault;

// The language's corpus, then the whole figures of the others.
const std::vector<QByteArray>& corpora() {
  static const std::vector<QByteArray> inputs = [] {
    std::vector<QByteArray> out;
    for (const char* dir : {"corpus_language", "corpus_figure"}) {
      QDirIterator it(QStringLiteral(LV_CORPORA "/") + QString::fromLatin1(dir), QDir::Files);
      QStringList files;
      while (it.hasNext()) files << it.next();
      files.sort();
      for (const QString& name : files) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) out.push_back(f.readAll());
      }
    }
    return out;
  }();
  return inputs;
}

struct Planted {
  Fault fault;
  const char* name;
  Planted(Fault f, const char* n) : fault(f), name(n) { lv::geometry::planted::active = f; }
  ~Planted() { lv::geometry::planted::active = Fault::None; }
};

// The first fault the oracle finds in the corpora, with its input's number.
std::pair<QString, size_t> firstFound() {
  const auto& inputs = corpora();
  for (size_t k = 0; k < inputs.size(); ++k)
    if (QString f = lv::fuzz::inputFault(inputs[k]); !f.isEmpty()) return {f, k};
  return {{}, inputs.size()};
}

}  // namespace

TEST(PlantedFaults, NothingIsFoundInTheCorporaWithNoFaultPlanted) {
  ASSERT_GT(corpora().size(), 1000u);
  const auto [found, at] = firstFound();
  EXPECT_TRUE(found.isEmpty()) << "input " << at << ": " << found.toStdString();
}

TEST(PlantedFaults, EachFaultPlantedIsCaughtOnTheCorpora) {
  const struct {
    Fault fault;
    const char* name;
  } cases[] = {
      {Fault::WriterDropsFill, "a writer that drops « plein »"},
      {Fault::WriterPutsPointsAtOrigin, "a writer that puts every free point at (0, 0)"},
      {Fault::MidpointAtTwoFifths, "a midpoint computed at 0.4"},
      {Fault::AssignmentIgnored, "an assignment sent that changes nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Planted planted(c.fault, c.name);
    const auto [found, at] = firstFound();
    EXPECT_FALSE(found.isEmpty());
    std::cout << c.name << ": caught on input " << at << ": " << found.toStdString() << "\n";
  }
}
