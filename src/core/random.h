#pragma once

#include <cstdint>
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

private:
    std::mt19937_64 gen_;
};

} // namespace bingo
