/*
 * Turns note and hit strings into sound. ParseNotes and RenderDrums read the text and throw when
 * its bars do not add up; RenderPart and RenderDrums then mix each sound at its step into two
 * buses, one dry and one feeding the effects. Mix joins the buses with echo and reverb.
 * RenderLoopedPiece and RenderOneShot drive all this for a section and set the final level, the
 * first also making the end of the loop run into its start.
 */
#include "Sequencer.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace soundgen {

namespace {

// The send bus holds the same sounds as the dry one, scaled by each part's send, and is what the
// echo and the reverb hear.
struct Buses {
    Samples dry;
    Samples send;
};

[[noreturn]] void Fail(const std::string& what, const std::string& message) {
    throw std::runtime_error(what + ": " + message);
}

// barIndex counts from 0, but the message counts bars from 1.
void CheckBar(int stepsInBar, int stepsPerBar, int barIndex, const std::string& what) {
    if (stepsInBar != stepsPerBar)
        Fail(what, "bar " + std::to_string(barIndex + 1) + " has " + std::to_string(stepsInBar) +
                       " steps, not " + std::to_string(stepsPerBar));
}

// Catches what CheckBar cannot: seven correct bars in an eight-bar section fail here, with 112
// steps for 8 bars of 16.
void CheckLength(int steps, int stepsPerBar, int bars, const std::string& what) {
    if (steps != stepsPerBar * bars)
        Fail(what, std::to_string(steps) + " steps for " + std::to_string(bars) + " bars of " +
                       std::to_string(stepsPerBar));
}

// Worked out from the start of the section, not from the step before, so rounding to whole frames
// does not add up over a piece.
std::size_t StartFrame(const Tempo& tempo, int step) {
    return Frames(tempo.StepTime(step));
}

void RenderPart(const Tempo& tempo, const Part& part, int bars, const std::string& what,
                Buses& buses) {
    for (const NoteEvent& note :
         ParseNotes(part.notes, part.stepsPerToken, tempo.StepsPerBar(), bars, what)) {
        const double start = tempo.StepTime(note.step);
        // The length is the gap between two swung step times, so a note's gate follows the swing.
        // The release comes on top of it, in RenderNote.
        const double held = (tempo.StepTime(note.step + note.steps) - start) * part.gate;
        const Samples sound = RenderNote(part.patch, note.midi, held, part.velocity);
        const std::size_t at = StartFrame(tempo, note.step);
        MixInto(buses.dry, sound, at, part.gain);
        // The send is taken after the gain: a gain of 1.8 and a send of 0.3 feed the effects at
        // 0.54, so turning a part up turns up its echo as well.
        MixInto(buses.send, sound, at, part.gain * part.send);
    }
}

// Zero stands for "not a hit"; RenderDrums relies on it to reject unknown letters.
float HitVelocity(char c) {
    switch (c) {
    case 'X': return 1.0f;
    case 'x': return 0.75f;
    case 'o': return 0.4f;
    default: return 0.0f;
    }
}

void RenderDrums(const Tempo& tempo, const DrumPart& part, int bars, const std::string& what,
                 Buses& buses) {
    // Keyed by hit letter and take, so a part renders at most six sounds, however many hits it
    // has.
    std::map<std::pair<char, int>, Samples> cache;
    int step = 0;
    int stepsInBar = 0;
    int barIndex = 0;
    for (char c : part.hits) {
        if (c == ' ')
            continue;
        if (c == '|') {
            CheckBar(stepsInBar, tempo.StepsPerBar(), barIndex, what);
            stepsInBar = 0;
            ++barIndex;
            continue;
        }
        if (c != '.' && HitVelocity(c) == 0.0f)
            Fail(what, std::string("unknown hit '") + c + "'");
        if (c != '.') {
            // Two takes of each hit, one on even beats and one on odd, so
            // repeats are not quite identical and a bar sounds the same
            // wherever it comes.
            const int take = (step / tempo.stepsPerBeat) % 2;
            // try_emplace adds an empty entry only when the key is new, and only then is the drum
            // rendered. The seed depends on the drum and the take but not on the letter, so a soft
            // and a hard hit of one take share it.
            auto [it, fresh] = cache.try_emplace({c, take});
            if (fresh)
                it->second = RenderDrum(part.drum, HitVelocity(c),
                                        static_cast<std::uint32_t>(part.drum) * 7919u + 17u +
                                            static_cast<std::uint32_t>(take) * 104729u);
            const std::size_t at = StartFrame(tempo, step);
            MixInto(buses.dry, it->second, at, part.gain);
            MixInto(buses.send, it->second, at, part.gain * part.send);
        }
        ++step;
        ++stepsInBar;
    }
    // The last bar needs no closing "|". If there is one, stepsInBar is already 0 and the bar has
    // been checked.
    if (stepsInBar != 0)
        CheckBar(stepsInBar, tempo.StepsPerBar(), barIndex, what);
    CheckLength(step, tempo.StepsPerBar(), bars, what);
}

Buses RenderSection(const Tempo& tempo, const Section& section, const std::string& name) {
    Buses buses;
    const std::size_t length = Frames(tempo.BarSeconds() * section.bars);
    buses.dry.assign(length, 0.0f);
    buses.send.assign(length, 0.0f);
    for (std::size_t i = 0; i < section.parts.size(); ++i)
        RenderPart(tempo, section.parts[i], section.bars, name + " part " + std::to_string(i + 1),
                   buses);
    for (std::size_t i = 0; i < section.drums.size(); ++i)
        RenderDrums(tempo, section.drums[i], section.bars,
                    name + " drum part " + std::to_string(i + 1), buses);
    // Sounds that ring past the last bar can leave the buses longer than the section. Mix reads
    // both by the same index, so they must end up equally long.
    const std::size_t size = std::max(buses.dry.size(), buses.send.size());
    buses.dry.resize(size, 0.0f);
    buses.send.resize(size, 0.0f);
    return buses;
}

// The dry bus, the echoes of the send bus, and the room around both.
Samples Mix(const Buses& buses, const MixSettings& mix) {
    Samples out = buses.dry;
    Samples echoed = buses.send;
    if (mix.echoMix > 0.0f && mix.echoSeconds > 0.0) {
        Echo(echoed, mix.echoSeconds, mix.echoFeedback, mix.echoMix);
        // Echo leaves the send signal in its output, so it is taken off again here; otherwise it
        // would be heard twice, since the dry bus already has it.
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += echoed[i] - buses.send[i];
    }
    if (mix.room.wet > 0.0f) {
        // The reverb is fed the send with its echoes, so the echoes sound in the same room.
        const Samples room = ReverbOnly(echoed, mix.room);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += room[i];
    }
    return out;
}

void Append(Samples& to, const Samples& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

double Tempo::StepTime(int step) const {
    const int beat = step / stepsPerBeat;
    const int within = step % stepsPerBeat;
    double position = within;
    if (stepsPerBeat == 4 && swing != 0.0) {
        // Map the beat's quarters 0, 2, 4 onto 0, 2 + swing, 4, straight
        // lines between them.
        const double middle = 2.0 + swing;
        // With a swing of 0.6, steps 0, 1, 2 and 3 of a beat land at 0, 1.3, 2.6 and 3.3. The next
        // beat still starts at 4, so swing never changes a bar's length.
        position =
            within < 2 ? within * middle / 2.0 : middle + (within - 2) * (4.0 - middle) / 2.0;
    }
    return (beat * stepsPerBeat + position) * StepSeconds();
}

// The " | " it puts between bars suits notes and drum hits alike, since RenderDrums skips spaces.
std::string JoinBars(std::initializer_list<std::string> bars) {
    std::string text;
    for (const std::string& bar : bars)
        text += (text.empty() ? "" : " | ") + bar;
    return text;
}

std::string RepeatBar(const std::string& bar, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i == 0 ? "" : " | ") + bar;
    return text;
}

// Returns a MIDI note number: "C4" is 12 * 5 + 0 = 60 and "Eb4" is 12 * 5 + 4 - 1 = 63. Only
// capital letters are notes, with at most one "#" or "b" and then an octave in digits.
int ParseNoteName(const std::string& name, const std::string& what) {
    // Octaves start at C, so A and B are the highest of theirs: A4 is 69, above C4 at 60.
    static const int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        Fail(what, "'" + name + "' is not a note");
    int pitch = kPitchClass[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        // May leave 0 to 11, which is harmless to the sum below: "Cb4" gives 59, the same as "B3".
        pitch += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= name.size())
        Fail(what, "'" + name + "' has no octave");
    int octave = 0;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9')
            Fail(what, "'" + name + "' is not a note");
        octave = octave * 10 + (name[at] - '0');
    }
    return 12 * (octave + 1) + pitch;
}

// Each token takes stepsPerToken steps. A name starts a note, names joined by "+" start a chord,
// "-" lengthens what is sounding and "." ends it.
std::vector<NoteEvent> ParseNotes(const std::string& notes, int stepsPerToken, int stepsPerBar,
                                  int bars, const std::string& what) {
    std::vector<NoteEvent> events;
    // Indices and not pointers, because events may move in memory as it grows.
    std::vector<std::size_t> sounding; // the events of the last chord
    std::istringstream tokens(notes);
    std::string token;
    int step = 0;
    int stepsInBar = 0;
    int barIndex = 0;
    while (tokens >> token) {
        // A bar line leaves the sounding notes alone, so a "-" that opens a bar carries the last
        // chord over from the bar before.
        if (token == "|") {
            CheckBar(stepsInBar, stepsPerBar, barIndex, what);
            stepsInBar = 0;
            ++barIndex;
            continue;
        }
        if (token == "-") {
            if (sounding.empty())
                Fail(what, "'-' with no note before it");
            for (std::size_t i : sounding)
                events[i].steps += stepsPerToken;
        } else if (token == ".") {
            // After a rest there is nothing to lengthen, so a "-" that follows one is an error.
            sounding.clear();
        } else {
            sounding.clear();
            std::size_t from = 0;
            // The <= lets a trailing "+" through as an empty name, which ParseNoteName rejects.
            // Without one, from ends up past the size and the loop stops.
            while (from <= token.size()) {
                const std::size_t plus = std::min(token.find('+', from), token.size());
                sounding.push_back(events.size());
                events.push_back(
                    {step, stepsPerToken, ParseNoteName(token.substr(from, plus - from), what)});
                from = plus + 1;
            }
        }
        step += stepsPerToken;
        stepsInBar += stepsPerToken;
    }
    if (stepsInBar != 0)
        CheckBar(stepsInBar, stepsPerBar, barIndex, what);
    CheckLength(step, stepsPerBar, bars, what);
    return events;
}

LoopedPiece RenderLoopedPiece(const Tempo& tempo, const Section* intro, const Section& loop,
                              const MixSettings& mix) {
    const std::size_t period = Frames(tempo.BarSeconds() * loop.bars);
    Buses loopBuses = RenderSection(tempo, loop, "loop");
    // What rings beyond the loop's end is folded back onto its start, where it will be heard when
    // the loop comes round. This must come before the doubling below, which needs buses exactly
    // one period long.
    WrapInto(loopBuses.dry, period);
    WrapInto(loopBuses.send, period);

    // Mixed over two periods, the second is what the loop sounds like when
    // it repeats.
    Buses twice = loopBuses;
    Append(twice.dry, loopBuses.dry);
    Append(twice.send, loopBuses.send);
    Samples mixed = Mix(twice, mix);
    LoopedPiece piece;
    piece.loop.assign(mixed.begin() + static_cast<std::ptrdiff_t>(period), mixed.end());

    const float peak = Peak(piece.loop);
    // A silent loop has a peak of 0 and is left as it is. The intro gets this same gain further
    // down, so the level does not jump between the two.
    const float gain = peak > 0.0f ? mix.peak / peak : 1.0f;
    Scale(piece.loop, gain);

    if (intro != nullptr) {
        // The effects only hear the past, so the intro's last samples are
        // the same whatever follows; its notes ring on into the loop's start
        // as the loop's own last bar does.
        const std::size_t length = Frames(tempo.BarSeconds() * intro->bars);
        Buses buses = RenderSection(tempo, *intro, "intro");
        Samples introMixed = Mix(buses, mix);
        // The ringing past the last bar line is cut off, because the loop's start already holds
        // the tail of its own last bar.
        piece.intro.assign(introMixed.begin(),
                           introMixed.begin() + static_cast<std::ptrdiff_t>(length));
        Scale(piece.intro, gain);
        // The gain was set by the loop's peak, so the intro may come out louder than mix.peak and
        // gets a limiter of its own.
        SoftLimit(piece.intro, 0.92f);
    }
    return piece;
}

Samples RenderOneShot(const Tempo& tempo, const Section& section, const MixSettings& mix,
                      double tailSeconds) {
    Buses buses = RenderSection(tempo, section, "piece");
    const std::size_t length = Frames(tempo.BarSeconds() * section.bars + tailSeconds);
    // The buses are set to bars plus tail before mixing, so echo and reverb run on through the
    // tail.
    buses.dry.resize(length, 0.0f);
    buses.send.resize(length, 0.0f);
    Samples out = Mix(buses, mix);
    Normalise(out, mix.peak);
    // The fade is never longer than the tail, so it does not reach back into the bars: a tail of
    // 0.7 s gets 0.4 s, one of 0.2 s gets 0.2 s.
    FadeOut(out, std::min(0.4, tailSeconds));
    return out;
}

} // namespace soundgen
