// Writes the game's clips: a reproducible recipe instead of recordings. The effects are small WAV files;
// the background music is a seamless loop, written as OGG Vorbis to stay small.
// Usage: sound_maker DIR (normally assets/Audio).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/Files.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;      // mono at half rate: the music holds nothing above 5 kHz
constexpr double kEffectLevel = 0.35;  // moderate, so clips playing together do not saturate
constexpr double kMusicLevel = 0.30;   // under the effects, which must stay audible over it

using Samples = std::vector<double>;

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// --- Effects ----------------------------------------------------------------------------------

struct Note {
    double start;      // seconds
    double length;     // seconds
    double frequency;  // hertz
};

// Soft bell-like tones: a sine with one overtone and an exponential decay.
Samples render(const std::vector<Note>& notes, double total) {
    Samples out(static_cast<std::size_t>(total * kEffectRate), 0.0);
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kEffectRate);
        const auto count = static_cast<std::size_t>(n.length * kEffectRate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kEffectRate;
            const double attack = std::min(1.0, t / 0.005);
            const double envelope = attack * std::exp(-t * 5.0 / n.length);
            out[first + i] +=
                envelope * (std::sin(2 * kPi * n.frequency * t) + 0.3 * std::sin(4 * kPi * n.frequency * t));
        }
    }
    return out;
}

// Fades the last `seconds` out, so a clip never stops on a click.
Samples withTail(Samples samples, double seconds) {
    const auto count = std::min(samples.size(), static_cast<std::size_t>(seconds * kEffectRate));
    for (std::size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(count);
    return samples;
}

// A glassy star chime: the note, a bright inharmonic partial that dies fast, and a soft octave.
Samples chime(double frequency, double length) {
    Samples out(static_cast<std::size_t>(length * kEffectRate), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double attack = std::min(1.0, t / 0.003);
        out[i] = attack * (std::exp(-t * 4.0) * std::sin(2 * kPi * frequency * t) +
                           0.35 * std::exp(-t * 12.0) * std::sin(2 * kPi * frequency * 2.76 * t) +
                           0.25 * std::exp(-t * 7.0) * std::sin(2 * kPi * frequency * 2.0 * t));
    }
    return withTail(out, 0.15);
}

// A short rounded tap: a sine whose pitch falls quickly, like a soft wooden key.
Samples tap() {
    Samples out(static_cast<std::size_t>(0.09 * kEffectRate), 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        const double frequency = 520.0 + 700.0 * std::exp(-t * 60.0);
        phase += 2 * kPi * frequency / kEffectRate;
        const double attack = std::min(1.0, t / 0.002);
        out[i] = attack * std::exp(-t * 45.0) * (std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    return withTail(out, 0.03);
}

// --- Music ------------------------------------------------------------------------------------

constexpr double kBeat = 60.0 / 84.0;  // 84 beats per minute, four to the bar
constexpr int kBars = 16;
constexpr double kLoop = kBars * 4 * kBeat;

// One bar's harmony: a bass root and four chord tones in the middle register (MIDI numbers).
struct Chord {
    int bass;
    int tones[4];
};

// C major, two phrases of eight bars; the last bar leans back into the first, so the loop has no seam.
const Chord kChords[kBars] = {
    {48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 67}},
    {48, {60, 64, 67, 71}}, {40, {55, 59, 62, 64}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 67}},
    {45, {57, 60, 64, 67}}, {40, {55, 59, 62, 64}}, {41, {53, 57, 60, 64}}, {48, {55, 60, 64, 67}},
    {38, {53, 57, 60, 62}}, {40, {55, 59, 62, 64}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 65}},
};

struct Tune {
    int bar;
    double beat;
    double beats;  // length
    int note;
};

const std::vector<Tune> kMelody = {
    {0, 0, 1.5, 76},  {0, 1.5, 0.5, 74},  {0, 2, 1, 72},     {0, 3, 1, 67},      {1, 0, 2, 69},
    {1, 2, 1, 72},    {1, 3, 1, 76},      {2, 0, 1.5, 77},   {2, 1.5, 0.5, 76},  {2, 2, 2, 72},
    {3, 0, 3, 74},    {4, 0, 1.5, 76},    {4, 1.5, 0.5, 79}, {4, 2, 1, 76},      {4, 3, 1, 74},
    {5, 0, 2, 71},    {5, 2, 1, 74},      {5, 3, 1, 76},     {6, 0, 1, 77},      {6, 1, 1, 76},
    {6, 2, 1, 74},    {6, 3, 1, 72},      {7, 0, 2, 74},     {7, 2, 2, 71},      {8, 0, 1, 72},
    {8, 1, 1, 76},    {8, 2, 2, 81},      {9, 0, 2, 79},     {9, 2, 1, 76},      {9, 3, 1, 74},
    {10, 0, 1.5, 72}, {10, 1.5, 0.5, 69}, {10, 2, 1, 72},    {10, 3, 1, 77},     {11, 0, 3, 76},
    {12, 0, 1, 74},   {12, 1, 1, 77},     {12, 2, 1.5, 81},  {12, 3.5, 0.5, 79}, {13, 0, 2, 79},
    {13, 2, 2, 76},   {14, 0, 1, 77},     {14, 1, 1, 76},    {14, 2, 1, 72},     {14, 3, 1, 69},
    {15, 0, 2, 71},   {15, 2, 2, 74},
};

// Adds a voice into the loop; whatever rings past the end wraps to the start, as it would when looping.
void addVoice(Samples& loop, double start, double length, const std::function<double(double)>& voice) {
    const auto first = static_cast<std::size_t>(std::lround(start * kMusicRate));
    const auto count = static_cast<std::size_t>(length * kMusicRate);
    for (std::size_t i = 0; i < count; ++i)
        loop[(first + i) % loop.size()] += voice(static_cast<double>(i) / kMusicRate);
}

// Rise, hold, fall: the note sounds for `held` seconds, then fades over `release`.
double envelope(double t, double attack, double held, double release) {
    if (t < attack) return t / attack;
    if (t < held) return 1.0;
    return std::max(0.0, 1.0 - (t - held) / release);
}

// A warm pad: each chord tone as a slightly detuned pair of soft sines, swelling in and out with the bar.
void addPad(Samples& loop) {
    const double bar = 4 * kBeat;
    for (int b = 0; b < kBars; ++b)
        for (int tone : kChords[b].tones) {
            const double f = midiToHz(tone);
            addVoice(loop, b * bar, bar + 1.2, [=](double t) {
                const double body = std::sin(2 * kPi * f * 0.999 * t) + std::sin(2 * kPi * f * 1.001 * t) +
                                    0.2 * std::sin(4 * kPi * f * t);
                return 0.05 * envelope(t, 0.8, bar, 1.2) * body;
            });
        }
}

// A round bass on the first and third beat.
void addBass(Samples& loop) {
    for (int b = 0; b < kBars; ++b)
        for (int half = 0; half < 2; ++half) {
            const double f = midiToHz(kChords[b].bass);
            addVoice(loop, (b * 4 + half * 2) * kBeat, 2 * kBeat, [=](double t) {
                const double body = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t);
                return 0.22 * envelope(t, 0.02, 2 * kBeat - 0.15, 0.15) * std::exp(-t * 0.6) * body;
            });
        }
}

// Plucked eighth notes walking through the chord, like a soft music box; the second phrase walks down.
void addArpeggio(Samples& loop) {
    static const int kUp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    static const int kDown[8] = {3, 2, 1, 0, 1, 2, 1, 2};
    for (int b = 0; b < kBars; ++b)
        for (int step = 0; step < 8; ++step) {
            const int index = (b < 8 ? kUp : kDown)[step];
            const double f = midiToHz(kChords[b].tones[index] + 12);
            const double accent = step % 2 == 0 ? 1.0 : 0.7;
            addVoice(loop, (b * 4 + step * 0.5) * kBeat, 1.6, [=](double t) {
                const double body = std::sin(2 * kPi * f * t) + 0.15 * std::sin(6 * kPi * f * t);
                return 0.06 * accent * std::min(1.0, t / 0.004) * std::exp(-t * 3.5) * body;
            });
        }
}

// The tune: a breathy, flute-like voice with a gentle vibrato that grows on long notes.
void addMelody(Samples& loop) {
    for (const Tune& n : kMelody) {
        const double f = midiToHz(n.note);
        const double held = n.beats * kBeat * 0.92;
        addVoice(loop, (n.bar * 4 + n.beat) * kBeat, held + 0.35, [=](double t) {
            // Frequency f * (1 + depth * sin(2 pi 5 t)), integrated into the phase.
            const double depth = 0.004 * std::min(1.0, t / 0.6);
            const double phase = 2 * kPi * f * t - f * depth / 5.0 * std::cos(2 * kPi * 5.0 * t);
            const double body = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.04 * std::sin(3 * phase);
            return 0.16 * envelope(t, 0.05, held, 0.35) * (0.85 + 0.15 * std::exp(-t * 3.0)) * body;
        });
    }
}

// A small room: four damped feedback combs and two all-passes. The loop runs through twice and the second
// pass is kept, so the reverb's tail from the end of the loop is already in its beginning.
Samples withRoom(const Samples& dry) {
    const int combs[4] = {1116 / 2, 1188 / 2, 1277 / 2, 1356 / 2};
    const int allpasses[2] = {556 / 2, 225 / 2};
    const std::size_t n = dry.size();
    Samples wet(2 * n, 0.0);
    for (int delay : combs) {
        Samples buffer(static_cast<std::size_t>(delay), 0.0);
        double low = 0.0;
        for (std::size_t i = 0; i < 2 * n; ++i) {
            double& slot = buffer[i % buffer.size()];
            const double out = slot;
            low = out * 0.6 + low * 0.4;
            slot = dry[i % n] + low * 0.82;
            wet[i] += out * 0.25;
        }
    }
    for (int delay : allpasses) {
        Samples buffer(static_cast<std::size_t>(delay), 0.0);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            double& slot = buffer[i % buffer.size()];
            const double out = slot - wet[i];
            slot = wet[i] + slot * 0.5;
            wet[i] = out;
        }
    }
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = dry[i] + 0.3 * wet[n + i];
    return out;
}

Samples music() {
    Samples loop(static_cast<std::size_t>(std::lround(kLoop * kMusicRate)), 0.0);
    addPad(loop);
    addBass(loop);
    addArpeggio(loop);
    addMelody(loop);
    return withRoom(loop);
}

// --- Files ------------------------------------------------------------------------------------

std::vector<std::int16_t> pcm(const Samples& samples, double level) {
    double peak = 1e-9;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (double s : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(s / peak * level * 32767.0)));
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

std::vector<std::uint8_t> wav(const Samples& samples) {
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag(b, "RIFF");
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kEffectRate);
    put32(b, kEffectRate * 2);
    put16(b, 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, dataBytes);
    for (std::int16_t s : pcm(samples, kEffectLevel)) put16(b, s);
    return b;
}

// Mono Ogg Vorbis with a fixed stream serial, so the same recipe gives the same bytes.
std::vector<std::uint8_t> ogg(const Samples& samples, int rate, double level) {
    std::vector<std::uint8_t> bytes;
    auto append = [&bytes](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    const std::vector<std::int16_t> data = pcm(samples, level);
    constexpr std::size_t kChunk = 4096;
    for (std::size_t done = 0; done <= data.size();) {
        const std::size_t count = std::min(kChunk, data.size() - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) buffer[0][i] = data[done + i] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end of the stream
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(page);
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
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
    ok = platform::files::writeAtomically(dir / "button.wav", wav(tap())) && ok;
    // One chime per revealed star, each a step up the C major chord.
    const double stars[3] = {midiToHz(84), midiToHz(88), midiToHz(91)};
    for (int i = 0; i < 3; ++i)
        ok = platform::files::writeAtomically(dir / ("score" + std::to_string(i + 1) + ".wav"),
                                              wav(chime(stars[i], 0.9))) &&
             ok;
    const auto background = ogg(music(), kMusicRate, kMusicLevel);
    ok = !background.empty() && platform::files::writeAtomically(dir / "background.ogg", background) && ok;
    if (!ok) std::fprintf(stderr, "sound_maker: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
