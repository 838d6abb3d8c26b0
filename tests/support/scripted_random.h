#pragma once

#include "core/random.h"

#include <cstdint>
#include <deque>

namespace bingo::test {

// A seeded source that ignores the clock, so that a test run repeats exactly.
class SeededRandom : public Mt64Random {
public:
    explicit SeededRandom(std::uint64_t seed) : Mt64Random(seed) {}
    void seedFromClock() override {}
};

// Hands out the scripted values first, then seeded values, so a test can fix the exact
// order in which an algorithm uses its values and still let the rest of the program run.
class ScriptedRandom : public SeededRandom {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : SeededRandom(seed) {}
    double next() override;
    void push(double r) { script_.push_back(r); }
    // The value whose Int(r × n) + b is exactly x.
    void pushPick(int x, int n, int b) { push((x - b + 0.5) / n); }
    std::size_t pending() const { return script_.size(); }
    std::uint64_t used() const { return used_; }

private:
    std::deque<double> script_;
    std::uint64_t used_ = 0;
};

} // namespace bingo::test
