// Synthesizes the program's sounds into WAV files of the folder given:  make_sounds OUT_DIR
// Run by the build; nothing of them is recorded or taken from elsewhere. Each is 16-bit mono
// PCM at 48 kHz, peaking a little below full scale, and made the same way on every build.

#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPeak = 0.89; // -1 dBFS: a little room below full scale
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

int frames(double seconds)
{
    return int(std::lround(seconds * kRate));
}

// The same noise on every build.
class Noise {
public:
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / double(UINT32_MAX) * 2 - 1;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

// A soft start of about a millisecond, so that no sound begins with a click.
double attack(int i, double seconds = 0.0012)
{
    return std::min(1.0, double(i) / (seconds * kRate));
}

// One snare stroke into out from frame at on: the wires' bright noise and the drum's body.
void stroke(Samples& out, int at, double level, double decay, Noise& noise)
{
    const int n = std::min(frames(decay * 7), int(out.size()) - at);
    double previous = 0, high = 0, low = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // A first-order high pass near 1.2 kHz and a low pass near 9 kHz leave the hiss of
        // the wires without the rumble or the fizz.
        const double white = noise.next();
        high = 0.86 * (high + white - previous);
        previous = white;
        low += 0.7 * (high - low);
        const double wires = low * std::exp(-t / decay);
        const double body = 0.55 * std::sin(kTau * (180 * t - 40 * t * t)) * std::exp(-t / (decay * 0.45));
        out[std::size_t(at + i)] += level * attack(i, 0.0005) * (wires + body);
    }
}

// An accented stroke, then a roll of soft strokes at 26 a second that carries on past the
// longest wait between two roulette ticks (900 ms) and dies away by 1.25 s. The roulette
// strikes it again at every tick, so the accents come as fast as the ticks.
Samples drumRoll(Noise& noise)
{
    Samples out(std::size_t(frames(1.25)));
    stroke(out, 0, 1.0, 0.07, noise);
    const double gap = 1.0 / 26;
    int k = 0;
    for (double t = 0.06; t < 1.2; t += gap, ++k) {
        const double hand = k % 2 ? 0.34 : 0.40;
        const double spread = 1 + 0.12 * noise.next();
        stroke(out, frames(t), hand * spread, 0.03, noise);
    }
    const int fadeFrom = frames(1.0);
    for (std::size_t i = std::size_t(fadeFrom); i < out.size(); ++i)
        out[i] *= 1 - double(i - std::size_t(fadeFrom)) / double(out.size() - std::size_t(fadeFrom));
    return out;
}

// A struck bell: a bright fundamental with a bell's uneven partials, each dying at its own
// rate, and the tick of the striker at the very start.
Samples chime(Noise& noise)
{
    struct Partial {
        double ratio, level, decay;
    };
    static const Partial partials[] = {
        {1.0, 1.0, 0.55}, {2.0, 0.55, 0.35}, {2.76, 0.40, 0.25}, {4.07, 0.22, 0.16}, {5.40, 0.14, 0.10}, {0.5, 0.25, 0.7},
    };
    const double f0 = 1046.5; // C6
    Samples out(std::size_t(frames(1.6)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.level * std::exp(-t / p.decay) * std::sin(kTau * f0 * p.ratio * t);
        v += 0.3 * noise.next() * std::exp(-t / 0.002);
        out[i] = attack(int(i)) * v;
    }
    const std::size_t fadeFrom = out.size() - std::size_t(frames(0.05));
    for (std::size_t i = fadeFrom; i < out.size(); ++i)
        out[i] *= 1 - double(i - fadeFrom) / double(out.size() - fadeFrom);
    return out;
}

// A brass-like note: the harmonics of a bright reed, a quick swell and a short release, and
// on the long closing notes a slow vibrato.
void brass(Samples& out, double start, double length, double f, double level)
{
    const int from = frames(start);
    const int n = frames(length);
    const double release = 0.06;
    const bool held = length > 0.5;
    double phase = 0; // in cycles of the fundamental
    for (int i = 0; i < n && from + i < int(out.size()); ++i) {
        const double t = double(i) / kRate;
        const double swell = std::min(1.0, t / 0.025);
        const double fall = std::clamp((length - t) / release, 0.0, 1.0);
        const double sway = held ? 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3) : 0;
        phase += f * (1 + sway) / kRate;
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::pow(double(h), -1.3) * std::sin(kTau * h * phase);
        const double settle = held ? std::exp(-t / 1.6) : 1;
        out[std::size_t(from + i)] += level * swell * fall * settle * v;
    }
}

// The end of a game: after a rest that lets the last number's chime strike first, a call of
// three short notes, two rising ones and a held C major chord.
Samples fanfare()
{
    const double rest = 0.45;
    Samples out(std::size_t(frames(rest + 2.35)));
    const double G4 = 392.0, C5 = 523.25, E5 = 659.25, G5 = 783.99, C4 = 261.63, E4 = 329.63, G3 = 196.0;
    for (int k = 0; k < 3; ++k)
        brass(out, rest + 0.13 * k, 0.11, G4, 0.5);
    brass(out, rest + 0.39, 0.24, C5, 0.5);
    brass(out, rest + 0.65, 0.24, E5, 0.5);
    const double held = rest + 0.91;
    for (double f : {G5, E5, C5})
        brass(out, held, 1.4, f, 0.3);
    for (double f : {C4, E4, G3})
        brass(out, held, 1.4, f, 0.22);
    return out;
}

void le(std::string& s, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Scales the sound to the peak and writes it as a canonical 44-byte-header WAV file.
bool write(const std::string& path, const Samples& sound)
{
    double peak = 0;
    for (double v : sound)
        peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? kPeak / peak : 0;
    const auto dataBytes = std::uint32_t(sound.size() * 2);
    std::string s = "RIFF";
    le(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2); // PCM
    le(s, 1, 2); // mono
    le(s, kRate, 4);
    le(s, kRate * 2, 4);
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, dataBytes, 4);
    for (double v : sound)
        le(s, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * gain * 32767)))), 2);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    return std::fclose(f) == 0 && written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Noise noise;
    const std::pair<bingo::Sound, Samples> sounds[] = {
        {bingo::Sound::Roll, drumRoll(noise)},
        {bingo::Sound::Chime, chime(noise)},
        {bingo::Sound::Fanfare, fanfare()},
    };
    for (const auto& [sound, samples] : sounds) {
        const std::string path = dir + "/" + bingo::soundFile(sound);
        if (!write(path, samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
