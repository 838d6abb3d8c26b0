#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace bingo {

// The program's one source of chance. Every use takes a single value r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // Start-up seeds the source from the clock once; a test source keeps its own seed.
    virtual void seedFromClock() = 0;
};

// Int(r × n) + b: the whole part of r × n, plus b, so a value between b and b + n − 1.
int pickInt(double r, int n, int b);

// 53 random bits times 2^-53, so r never reaches 1 (a real distribution may round up to 1.0).
class Mt64Random : public RandomSource {
public:
    explicit Mt64Random(std::uint64_t seed = 0) : gen_(seed) {}
    double next() override;
    void seedFromClock() override;
    void seed(std::uint64_t s) { gen_.seed(s); }

private:
    std::mt19937_64 gen_;
};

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

} // namespace bingo
