#pragma once

// What every benchmark program shares: the settings the run passes in its environment, the
// clock that times a step in process, the statistics of repeated samples, and the table row
// each program prints.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// BINGO_BENCH_QUICK=1 asks for fewer repetitions.
inline bool quick()
{
    const char* v = std::getenv("BINGO_BENCH_QUICK");
    return v && *v && std::string(v) != "0";
}

inline int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// CLOCK_MONOTONIC in nanoseconds: the one clock every process on the machine shares.
inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

// A step timed in process, on the steady clock, in milliseconds or microseconds.
using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double us(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

inline double msSince(Clock::time_point t0)
{
    return ms(Clock::now() - t0);
}

inline double usSince(Clock::time_point t0)
{
    return us(Clock::now() - t0);
}

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Summary summarise(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

inline std::string format(const char* fmt, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// "412.3 ms (398.1–430.2)", with the number format given for all three figures.
inline std::string medianRange(const Summary& s, const char* fmt, const char* unit)
{
    return format(fmt, s.median) + " " + unit + " (" + format(fmt, s.min) + "–" + format(fmt, s.max) + ")";
}

// One row of the table: a line of seven tab-separated fields that bench/run collects from
// every benchmark program's standard output. Free text elsewhere on standard output is ignored.
//   row <TAB> name <TAB> measured <TAB> floor <TAB> ratio <TAB> goal <TAB> met
// met is "yes", "no" or "—" for a row without a goal.
inline void row(const std::string& name, const std::string& measured, const std::string& floor,
                const std::string& ratio, const std::string& goal, const std::string& met)
{
    std::printf("row\t%s\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), measured.c_str(), floor.c_str(), ratio.c_str(),
                goal.c_str(), met.c_str());
    std::fflush(stdout);
}

inline std::string yesNo(bool met)
{
    return met ? "yes" : "no";
}

} // namespace bench
