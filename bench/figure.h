#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace Mirrorling::Bench {

template <class Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

/// Prints one line of `scripts/bench`: name, ours, reference, ratio.
inline void PrintFigure(const char* name, double ours, double reference, const char* unit) {
    std::printf("%s %.4g%s %.4g%s %.3f\n", name, ours, unit, reference, unit, ours / reference);
}

/// Times both sides in turns, so that a change in the machine's load meets them alike, and prints the medians.
template <class Ours, class Reference>
void Compare(const char* name, int rounds, Ours&& ours, Reference&& reference) {
    std::vector<double> oursTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        oursTimes.push_back(Seconds(ours) * 1000);
        referenceTimes.push_back(Seconds(reference) * 1000);
    }
    PrintFigure(name, Median(oursTimes), Median(referenceTimes), "ms");
}

}  // namespace Mirrorling::Bench
