// How much a figure may hold and how much work one call may do. Each limit
// is far above any figure drawn by hand, and low enough that the largest
// figure they let through still reads, evaluates, runs a key's commands and
// is written back within a tenth of a second (bench/bench_limits.cpp).
#pragma once

#include <QtGlobal>

namespace lv::geometry {

// A whole figure text, and any one of its lines, in characters.
inline constexpr qsizetype kMaxTextChars = 1 << 20;
inline constexpr qsizetype kMaxLineChars = 8192;
// Objects, constructions' inner ones included.
inline constexpr int kMaxObjects = 20000;
inline constexpr int kMaxCommands = 1000;
inline constexpr int kMaxStickRules = 1000;
inline constexpr int kMaxMessages = 1000;
inline constexpr int kMaxConstructions = 50;
inline constexpr int kMaxConstructionInputs = 64;
inline constexpr int kMaxNameLength = 64;
// Objects built while reading, the trials of the constructions included,
// and their work in the units of a pass (below): what trying and applying
// constructions may add to the figure's own.
inline constexpr int kMaxBuiltObjects = 2 * kMaxObjects;
inline constexpr long kMaxReadWork = 120000;
// Names tried while cutting points written one after the other ("ABCD"),
// and lines of constructions read as they are applied, trials included,
// with their characters.
inline constexpr long kMaxNameTrials = 1000000;
inline constexpr long kMaxBodyLines = 20000;
inline constexpr long kMaxBodyChars = kMaxTextChars;

// Levels an expression may nest: parentheses, function calls, signs,
// « non » and powers each open one.
inline constexpr int kMaxExpressionDepth = 64;

// Any number read, in magnitude: beyond it a figure cannot be drawn.
inline constexpr double kMaxMagnitude = 1e9;

// Work units: an object, an input point or an expression's term costs one
// in a pass over the figure. A pass may cost at most this much (a few
// milliseconds, sticking rules' passes included).
inline constexpr long kMaxPassCost = 60000;
// What one call may spend on a key's commands, every run of each command and
// the evaluations after it counted; a call that would spend more is refused
// before it starts.
inline constexpr long long kMaxKeyWork = 5000000;
// How many times over one line sent may run a key's commands.
inline constexpr int kMaxKeyRuns = 10000;

}  // namespace lv::geometry
