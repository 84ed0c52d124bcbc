// Faults planted on purpose, for one build of the engine only: the one the
// test of the fuzzers' oracle makes (tests/fuzz/test_planted_faults.cpp),
// which must see each of them caught. In every other build LV_PLANTED is
// false and the code it guards is gone.
#pragma once

#ifdef LV_PLANTED_FAULTS

namespace lv::geometry::planted {

enum class Fault {
  None,
  WriterDropsFill,           // the writer forgets « plein »
  WriterPutsPointsAtOrigin,  // the writer gives every free point (0, 0)
  MidpointAtTwoFifths,       // a midpoint computed at 0.4 of its segment
  AssignmentIgnored,         // an assignment sent changes nothing
};

inline Fault active = Fault::None;

}  // namespace lv::geometry::planted

#define LV_PLANTED(fault) (::lv::geometry::planted::active == ::lv::geometry::planted::Fault::fault)

#else

#define LV_PLANTED(fault) false

#endif
