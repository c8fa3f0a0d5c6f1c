/*
 * Composes the game's looping music from short written patterns. A Song holds the chords, drum
 * patterns and melody; an Arrangement turns it into a stereo clip, with Instrument playing the
 * pitched notes and Kick, Snare and Hat the drums. The parts are mixed into two channels that last
 * exactly one loop, and MixInto carries tails round to the start. AddMusic wraps the result as a
 * looping sound on the music bus, and the bank makers at the end choose the songs and gains.
 */
#include <array>
#include <map>

#include "art/sound/sound_banks.h"
#include "art/sound/synth.h"

namespace velkor {
namespace {

using namespace synth;

constexpr int StepsPerBar = 16;
// Zero doubles as the rest, so a melody cannot use MIDI note 0.
constexpr int Rest = 0;

/// MIDI notes from the root up.
using Chord = std::array<int, 3>;

/// A loop that goes through its chords, a bar each, twice: the melody joins the second time.
/// A pattern has one character for each sixteenth of a bar, and a dot for silence.
struct Song {
    float beatsPerMinute;
    std::vector<Chord> chords;
    // The patterns are read at index 0 to 15 without a check, so each needs 16 characters.
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;       ///< x closed, o open
    std::string_view bass;      ///< x the root, o an octave up
    std::string_view arpeggio;  ///< a digit counts up through the chord's notes
    // The second pass has room for eight entries per chord, so four chords take 32. A longer
    // melody would wrap onto the start of the loop.
    std::vector<int> melody;    ///< one for each eighth; a note rings on through the rests after it
    float brightness;           ///< Hz; where the synthesisers' filters open to
};

// The pitch falls from 178 Hz to within 3 Hz of 48 Hz in the first tenth of a second, which makes
// the thump.
Signal Kick() {
    Oscillator skin;
    return Generate(0.3f, [&](float time) {
        return skin.Sine(48.0f + 130.0f * std::exp(-time * 38.0f)) * Pluck(time, 0.001f, 0.085f);
    });
}

Signal Snare() {
    Noise noise;
    Oscillator skin;
    Filter wires;
    return Generate(0.3f, [&](float time) {
        return 1.4f * wires.Band(noise(), 2600.0f, 0.7f) * Pluck(time, 0.001f, 0.065f) +
               0.5f * skin.Sine(185.0f) * Pluck(time, 0.001f, 0.04f);
    });
}

// Five decays leave less than 1% of the level, so AddDrums uses the hats without a taper.
Signal Hat(float decay) {
    Noise noise;
    Filter metal;
    return Generate(5.0f * decay, [&](float time) {
        return metal.Band(noise(), 11000.0f, 1.5f) * Pluck(time, 0.001f, decay);
    });
}

/// Two saws a little out of tune, through a filter that closes as the note dies away.
struct Instrument {
    float attack;
    float decay;
    float seconds;
    float cutOff;

    // The filter follows the same envelope as the volume but never closes below the note's own
    // pitch, so the fundamental survives. At 440 Hz the saws run at about 438.2 and 441.8 Hz and
    // beat some 3.5 times a second. The second one starts at another phase, so their drops don't
    // coincide at the outset.
    Signal Play(int note) const {
        const float pitch = Note(note);
        Oscillator flat, sharp(0.3);
        Filter filter;
        return Tapered(Generate(seconds, [&](float time) {
            const float level = Pluck(time, attack, decay);
            return level * filter.Low(flat.Saw(pitch * 0.996f) + sharp.Saw(pitch * 1.004f),
                                      pitch + cutOff * level, 1.1f);
        }));
    }
};

/// Lays a song's notes on two channels. Whatever rings past the end sounds at the start, so there is no seam.
class Arrangement {
public:
    // A step is a quarter of a beat, 60 / 4 = 15 seconds divided by the tempo: about 0.144 s at
    // 104 beats per minute. Four chords make 8 bars, or 128 steps, and so a loop of about 18.5 s.
    explicit Arrangement(const Song& song)
        : _song(song), _step(15.0f / song.beatsPerMinute), _bars(2 * static_cast<int>(song.chords.size())) {
        _channels.assign(2, Signal(SampleCount(At(_bars * StepsPerBar))));
    }

    // The order matters: Pump ducks whatever is already in the channels, so the drums must come
    // after it to keep their full level.
    SoundClip Render() {
        AddHarmony();
        AddMelody();
        Pump();
        AddDrums();
        return ToClip(_channels);
    }

private:
    float At(int step) const { return _step * static_cast<float>(step); }

    /// `pan` runs from -1, left, to 1.
    void Add(const Signal& part, int step, float gain, float pan = 0.0f) {
        // A centred part has full gain on both sides. At -0.8 the left gets 1.8 times the gain and
        // the right 0.2.
        MixInto(_channels[0], part, At(step), gain * (1.0f - pan));
        MixInto(_channels[1], part, At(step), gain * (1.0f + pan));
    }

    // The echoes come three and six sixteenths later, quieter, first on the left and then on the
    // right.
    void AddEchoing(const Signal& part, int step, float gain) {
        Add(part, step, gain);
        Add(part, step + 3, gain * 0.3f, -0.8f);
        Add(part, step + 6, gain * 0.16f, 0.8f);
    }

    // Renders a note once and keeps it, as the same few come back in many bars. The key knows an
    // instrument only by its length, so two with equal lengths would share notes; the four used
    // here last 18, 2, 3 and 8 steps. References stay valid as the map grows.
    const Signal& Played(const Instrument& instrument, int note) {
        Signal& signal = _notes[{instrument.seconds, note}];
        if (signal.empty()) signal = instrument.Play(note);
        return signal;
    }

    void AddHarmony() {
        // The pad lasts two steps longer than a bar, so that one chord fades under the slow attack
        // of the next.
        const Instrument pad{0.3f, 1.3f, At(StepsPerBar + 2), _song.brightness * 0.5f};
        const Instrument bass{0.004f, 0.16f, At(2), _song.brightness * 0.22f};
        const Instrument pluck{0.002f, 0.07f, At(3), _song.brightness};
        for (int step = 0; step < _bars * StepsPerBar; ++step) {
            const Chord& chord = _song.chords[step / StepsPerBar % _song.chords.size()];
            const int inBar = step % StepsPerBar;
            // The chord's three notes start with the bar and are spread from left to right, at
            // -0.6, 0 and 0.6.
            for (int voice = 0; inBar == 0 && voice < 3; ++voice) {
                Add(Played(pad, chord[voice]), step, 0.075f, 0.6f * static_cast<float>(voice - 1));
            }
            if (const char mark = _song.bass[inBar]; mark != '.')
                Add(Played(bass, chord[0] - (mark == 'o' ? 12 : 24)), step, 0.36f);
            if (const char mark = _song.arpeggio[inBar]; mark != '.') {
                // Digits past 2 climb into the next octave. Over AMinor, '0' gives 57 + 12 = 69,
                // and '4' gives 60 + 24 = 84.
                const int rung = mark - '0';
                AddEchoing(Played(pluck, chord[rung % 3] + 12 * (1 + rung / 3)), step, 0.085f);
            }
        }
    }

    void AddMelody() {
        const Instrument lead{0.012f, 0.26f, At(8), _song.brightness};
        for (size_t eighth = 0; eighth < _song.melody.size(); ++eighth) {
            // Starts at the second pass through the chords, two steps to an eighth. With four
            // chords the first note falls on step 64.
            const int step = _bars / 2 * StepsPerBar + 2 * static_cast<int>(eighth);
            if (_song.melody[eighth] != Rest) AddEchoing(Played(lead, _song.melody[eighth]), step, 0.14f);
        }
    }

    /// Makes room for the drums on every beat.
    void Pump() {
        for (Signal& channel : _channels) {
            // Samples in a beat, kept as a fraction and taken from the real buffer length, so that
            // the last beat ends exactly where the loop does.
            const float beat = static_cast<float>(channel.size()) / static_cast<float>(_bars * 4);
            for (size_t i = 0; i < channel.size(); ++i) {
                const float beats = static_cast<float>(i) / beat;
                // The level dips to about 0.47 at 2% of the beat and is practically back to full
                // before the next one.
                channel[i] *= 1.0f - 0.6f * Pluck(beats - std::floor(beats), 0.02f, 0.16f);
            }
        }
    }

    void AddDrums() {
        const Signal kick = Tapered(Kick()), snare = Tapered(Snare()), closed = Hat(0.014f),
                     open = Hat(0.06f);
        for (int step = 0; step < _bars * StepsPerBar; ++step) {
            const int inBar = step % StepsPerBar;
            // The last three steps of each pass get a snare fill. With four chords these are steps
            // 61 to 63 and 125 to 127, and the fill's softer gain wins even where the pattern has
            // a snare.
            const bool inFill = step % (_bars / 2 * StepsPerBar) >= _bars / 2 * StepsPerBar - 3;
            if (_song.kick[inBar] != '.') Add(kick, step, 0.75f);
            if (_song.snare[inBar] != '.' || inFill) Add(snare, step, inFill ? 0.24f : 0.4f);
            if (_song.hat[inBar] != '.') Add(_song.hat[inBar] == 'o' ? open : closed, step, 0.2f, 0.3f);
        }
    }

    // Held by reference, so the song has to outlive the arrangement.
    const Song& _song;
    float _step;  ///< s
    int _bars;
    std::vector<Signal> _channels;
    std::map<std::pair<float, int>, Signal> _notes;  ///< by the instrument's length and the note
};

// F, G and B lie below C, which keeps the chords close together, between notes 53 and 71.
constexpr Chord AMinor{57, 60, 64}, C{60, 64, 67}, D{62, 66, 69}, DMinor{62, 65, 69}, EMinor{64, 67, 71};
constexpr Chord F{53, 57, 60}, G{55, 59, 62}, B{59, 63, 66};

Song MenuSong() {
    constexpr int _ = Rest;
    return {.beatsPerMinute = 104,
            .chords = {AMinor, F, C, G},
            .kick = "x.....x.x.......",
            .snare = "....x.......x...",
            .hat = "..x...x...x...xx",
            .bass = "x..x..x.x..x..o.",
            .arpeggio = "0.2.3.2.1.2.4.2.",
            .melody = {76, _, _, 74, 72, _, 69, _, 72, _, _, 69, 77, _, 76, _,
                       76, _, _, 79, 76, _, 72, _, 74, _, _, 71, 67, _, _,  _},
            .brightness = 1900};
}

// Eight chords, so the loop lasts 16 bars, about 27.4 s, and the melody has 64 entries. Its last
// eight spell out the closing B chord.
Song RaceSong() {
    constexpr int _ = Rest;
    return {.beatsPerMinute = 140,
            .chords = {EMinor, EMinor, C, D, EMinor, G, AMinor, B},
            .kick = "x...x...x...x...",
            .snare = "....x.......x...",
            .hat = "x.o.x.oxx.o.x.ox",
            .bass = "x.xox.xox.xox.ox",
            .arpeggio = "0.20.20.1.21.2.3",
            .melody = {76, _,  _,  79, _,  _, 83, _,  81, _, 79, _, 78, 79, 76, _, 76, _, _,  79, _,  _,
                       84, _,  83, _,  81, _, 78, _,  74, _, 76, _, _,  79, _,  _, 83, _, 86, _,  83, _,
                       81, 79, 83, _,  84, _, _,  83, _,  _, 81, _, 78, _,  75, _, 78, _, 83, _},
            .brightness = 3200};
}

Song VictorySong() {
    constexpr int _ = Rest;
    return {.beatsPerMinute = 122,
            .chords = {C, F, DMinor, G},
            .kick = "x...x...x...x...",
            .snare = "....x.......x...",
            .hat = "..o...o...o...o.",
            .bass = "x.o.x.o.x.o.x.o.",
            .arpeggio = "0123.3.20123.4.3",
            .melody = {72, _, 76, 79, _, 84, _, _,  81, _, 77, 81, _, 84, _, _,
                       86, _, 84, 81, _, 77, _, 81, 79, _, _,  83, _, 86, _, _},
            .brightness = 2800};
}

// The name becomes a Play and a Stop event through AddSound. Render has already evened out the
// peak, so `gain` sets the level between songs.
void AddMusic(SoundBankContent& bank, const std::string& name, const Song& song, float gain) {
    AddSound(bank, name,
             {.layers = {{Arrangement(song).Render(), gain}},
              .bus = SoundBus::Music,
              .loops = true,
              .fadeInSeconds = 0.4f,
              .fadeOutSeconds = 0.8f});
}

}  // namespace

SoundBankContent MakeMenuMusicBank() {
    SoundBankContent bank;
    AddMusic(bank, "MenuMusic", MenuSong(), 0.45f);
    // The same song as in the podium bank, rendered separately for each under its own event names.
    AddMusic(bank, "MatchEndMusic", VictorySong(), 0.45f);
    return bank;
}

SoundBankContent MakeTrackMusicBank() {
    SoundBankContent bank;
    AddMusic(bank, "TrackMusic", RaceSong(), 0.36f);
    return bank;
}

SoundBankContent MakePodiumMusicBank() {
    SoundBankContent bank;
    AddMusic(bank, "PodiumMusic", VictorySong(), 0.45f);
    return bank;
}

}  // namespace velkor
