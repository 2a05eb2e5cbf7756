// Writes the game's sound effects as small WAV files: a reproducible recipe instead of recordings.
// Usage: sound_maker DIR (normally assets/Audio).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/Files.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;
constexpr double kLevel = 0.35;  // moderate, so clips playing together do not saturate

struct Note {
    double start;      // seconds
    double length;     // seconds
    double frequency;  // hertz
};

// Soft bell-like tones: a sine with one overtone and an exponential decay.
std::vector<double> render(const std::vector<Note>& notes, double total) {
    std::vector<double> out(static_cast<std::size_t>(total * kRate), 0.0);
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kRate);
        const auto count = static_cast<std::size_t>(n.length * kRate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / 0.005);
            const double envelope = attack * std::exp(-t * 5.0 / n.length);
            out[first + i] +=
                envelope * (std::sin(2 * kPi * n.frequency * t) + 0.3 * std::sin(4 * kPi * n.frequency * t));
        }
    }
    return out;
}

void put16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}
void tag(std::vector<std::uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

std::vector<std::uint8_t> wav(const std::vector<double>& samples) {
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag(b, "RIFF");
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, dataBytes);
    double peak = 1e-9;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    for (double s : samples) put16(b, static_cast<int>(std::lround(s / peak * kLevel * 32767.0)));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_maker DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    platform::files::createDirectories(dir);
    // A rising major arpeggio for a win, a falling minor pair for a loss.
    const auto win =
        render({{0.00, 0.5, 523.25}, {0.09, 0.5, 659.25}, {0.18, 0.5, 783.99}, {0.27, 0.8, 1046.5}}, 1.1);
    const auto lose = render({{0.00, 0.45, 392.0}, {0.20, 0.7, 311.13}}, 0.95);
    bool ok = platform::files::writeAtomically(dir / "win.wav", wav(win));
    ok = platform::files::writeAtomically(dir / "lose.wav", wav(lose)) && ok;
    if (!ok) std::fprintf(stderr, "sound_maker: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
