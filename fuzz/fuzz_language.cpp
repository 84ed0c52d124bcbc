// Arbitrary text through the figure language with nothing drawn: the reader,
// the evaluator and the writer, and the lines a component's session is sent
// on simulated time, held to what the text means (fuzz/oracle.h): read back,
// a figure keeps every object and value; every value is what its operation
// makes of its inputs; a line carried out gives its object what it says,
// one refused changes nothing; the session's text sent back changes no
// value. A fault is printed, then the target stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString fault =
      lv::fuzz::inputFault(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (!fault.isEmpty()) {
    std::fprintf(stderr, "fuzz_language: %s\n", fault.toUtf8().constData());
    std::abort();
  }
  return 0;
}
