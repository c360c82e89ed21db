#include "tools/soundgen/SoundRecipes.h"

#include "tools/soundgen/Synth.h"

#include <cmath>

namespace gloamwick::soundgen {

namespace {

constexpr int kRate = SoundRecipes::kRate;

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundBuffer UiClick() {
    SoundBuffer b(kRate, 0.05);
    Synth s(11);
    s.Tone(b, {0.0, 0.045, 0.001, 0.035, 0.5f}, Wave::Square, 1800, 1200);
    s.Noise(b, {0.0, 0.01, 0.0005, 0.008, 0.4f}, 6000, 3000);
    b.Normalise(0.7f);
    return b;
}

SoundBuffer UiBack() {
    SoundBuffer b(kRate, 0.09);
    Synth(12).Tone(b, {0.0, 0.085, 0.002, 0.06, 0.6f}, Wave::Triangle, 700, 420);
    b.Normalise(0.7f);
    return b;
}

SoundBuffer UiConfirm() {
    SoundBuffer b(kRate, 0.16);
    Synth s(13);
    s.Tone(b, {0.0, 0.07, 0.002, 0.03, 0.5f}, Wave::Sine, Note(81), Note(81));
    s.Tone(b, {0.065, 0.09, 0.002, 0.06, 0.5f}, Wave::Sine, Note(88), Note(88));
    b.Normalise(0.7f);
    return b;
}

SoundBuffer Footstep(unsigned seed, double thumpHz) {
    SoundBuffer b(kRate, 0.11);
    Synth s(seed);
    s.Noise(b, {0.0, 0.1, 0.002, 0.08, 0.8f}, 1400, 300);
    s.Tone(b, {0.0, 0.06, 0.001, 0.05, 0.4f}, Wave::Sine, thumpHz, thumpHz * 0.6);
    b.Normalise(0.6f);
    return b;
}

// A step on hard tiles: a short bright click with little body.
SoundBuffer TileStep(unsigned seed, double clickHz) {
    SoundBuffer b(kRate, 0.08);
    Synth s(seed);
    s.Noise(b, {0.0, 0.05, 0.001, 0.04, 0.7f}, 4200, 2500);
    s.Tone(b, {0.0, 0.03, 0.001, 0.025, 0.5f}, Wave::Triangle, clickHz, clickHz * 0.8);
    b.Normalise(0.55f);
    return b;
}

// What the player carries knocking about at a step: two quick wooden taps.
SoundBuffer CarryRattle() {
    SoundBuffer b(kRate, 0.14);
    Synth s(44);
    s.Tone(b, {0.0, 0.04, 0.001, 0.035, 0.5f}, Wave::Square, 330, 300);
    s.Tone(b, {0.06, 0.05, 0.001, 0.04, 0.4f}, Wave::Square, 280, 250);
    s.Noise(b, {0.0, 0.12, 0.001, 0.08, 0.3f}, 1600, 900);
    b.Normalise(0.45f);
    return b;
}

SoundBuffer Wipe() {
    // A cloth swish that loops while the player cleans: it rises and falls back to silence.
    SoundBuffer b(kRate, 0.45);
    Synth s(21);
    s.Noise(b, {0.0, 0.45, 0.15, 0.22, 0.9f}, 1800, 4500);
    s.Noise(b, {0.05, 0.35, 0.1, 0.2, 0.4f}, 5000, 2500);
    b.Normalise(0.55f);
    return b;
}

SoundBuffer WipeBack() {
    // The cloth dragged back the other way: lower and shorter than the first swish.
    SoundBuffer b(kRate, 0.35);
    Synth s(31);
    s.Noise(b, {0.0, 0.35, 0.08, 0.2, 0.8f}, 1200, 2600);
    s.Noise(b, {0.04, 0.25, 0.06, 0.15, 0.3f}, 3500, 1800);
    b.Normalise(0.5f);
    return b;
}

SoundBuffer MopIdle() {
    // The mop held ready: a soft damp rustle that loops without a seam.
    SoundBuffer b(kRate, 1.2);
    Synth s(32);
    s.Noise(b, {0.0, 1.2, 0.0, 0.0, 0.5f, true}, 500, 500);
    s.Noise(b, {0.3, 0.5, 0.2, 0.25, 0.25f}, 900, 700);
    s.Noise(b, {0.9, 0.5, 0.2, 0.25, 0.2f, true}, 800, 1000);
    b.Normalise(0.2f);
    return b;
}

SoundBuffer Pickup() {
    SoundBuffer b(kRate, 0.22);
    Synth s(22);
    s.Tone(b, {0.0, 0.12, 0.002, 0.04, 0.35f}, Wave::Square, 520, 1040);
    s.Tone(b, {0.1, 0.12, 0.002, 0.09, 0.45f}, Wave::Sine, 1560, 1560);
    b.Normalise(0.65f);
    return b;
}

SoundBuffer Drop() {
    SoundBuffer b(kRate, 0.2);
    Synth s(23);
    s.Tone(b, {0.0, 0.16, 0.001, 0.12, 0.8f}, Wave::Sine, 160, 60);
    s.Noise(b, {0.0, 0.08, 0.001, 0.06, 0.5f}, 800, 200);
    b.Normalise(0.7f);
    return b;
}

SoundBuffer Alarm() {
    // Two tones taking turns, eight steps to the loop, so it can sound for as long as the chase.
    SoundBuffer b(kRate, 1.2);
    Synth s(24);
    for (int step = 0; step < 8; ++step) {
        const double hz = step % 2 == 0 ? 880.0 : 660.0;
        s.Tone(b, {step * 0.15, 0.15, 0.004, 0.01, 0.35f}, Wave::Square, hz, hz);
    }
    b.Normalise(0.35f);
    return b;
}

SoundBuffer Hide() {
    // A rustle of cloth or leaves: three short bursts of soft noise.
    SoundBuffer b(kRate, 0.35);
    Synth s(25);
    for (int i = 0; i < 3; ++i)
        s.Noise(b, {i * 0.1, 0.12, 0.01, 0.08, 0.7f - 0.15f * i}, 3200, 1400);
    b.Normalise(0.5f);
    return b;
}

SoundBuffer Use() {
    // A latch: click, a low clunk, click.
    SoundBuffer b(kRate, 0.3);
    Synth s(26);
    s.Noise(b, {0.0, 0.02, 0.0005, 0.015, 0.7f}, 5000, 2000);
    s.Tone(b, {0.02, 0.14, 0.002, 0.1, 0.5f}, Wave::Triangle, 220, 150);
    s.Noise(b, {0.2, 0.025, 0.0005, 0.02, 0.6f}, 4500, 1800);
    b.Normalise(0.6f);
    return b;
}

// A bar-long pattern laid over a loop; notes that ring over the end wrap to its start, so the loop
// has no seam.
struct Pattern {
    double beat; // seconds per beat
    SoundBuffer* buffer;
    Synth* synth;
    void Bass(double atBeat, int midi, double beats) const {
        synth->Tone(*buffer, {atBeat * beat, beats * beat, 0.01, 0.12, 0.45f, true}, Wave::Triangle,
                    Note(midi), Note(midi));
    }
    void Pluck(double atBeat, int midi, float amplitude) const {
        synth->Tone(*buffer, {atBeat * beat, 0.5 * beat, 0.003, 0.45 * beat, amplitude, true}, Wave::Square,
                    Note(midi), Note(midi));
    }
    void Hat(double atBeat, float amplitude) {
        synth->Noise(*buffer, {atBeat * beat, 0.05, 0.001, 0.045, amplitude, true}, 7000, 5000);
    }
};

SoundBuffer MusicMenu() {
    // Eight beats at 120 per minute in C: an unhurried pattern for the menus.
    SoundBuffer b(kRate, 4.0);
    Synth s(31);
    Pattern p{0.5, &b, &s};
    const int bass[8] = {36, 36, 43, 43, 45, 45, 41, 43};
    const int arp[16] = {60, 64, 67, 72, 59, 62, 67, 71, 57, 60, 64, 69, 53, 57, 60, 65};
    for (int i = 0; i < 8; ++i) {
        p.Bass(i, bass[i], 0.95);
        p.Hat(i + 0.5, 0.12f);
    }
    for (int i = 0; i < 16; ++i)
        p.Pluck(i * 0.5, arp[i], i % 4 == 0 ? 0.14f : 0.1f);
    b.Normalise(0.6f);
    return b;
}

SoundBuffer MusicLevel() {
    // Eight beats at 100 per minute in A minor: tiptoeing bass and sparse plucks for the levels.
    SoundBuffer b(kRate, 4.8);
    Synth s(32);
    Pattern p{0.6, &b, &s};
    const int bass[8] = {33, 0, 36, 0, 28, 31, 33, 0};
    for (int i = 0; i < 8; ++i) {
        if (bass[i] != 0) p.Bass(i, bass[i], 0.45);
        p.Hat(i + 0.5, i % 2 == 0 ? 0.1f : 0.06f);
    }
    const struct {
        double at;
        int midi;
    } plucks[] = {{0.75, 69}, {1.5, 72}, {3.25, 76}, {4.75, 69}, {5.5, 71}, {7.25, 64}};
    for (const auto& n : plucks)
        p.Pluck(n.at, n.midi, 0.12f);
    b.Normalise(0.6f);
    return b;
}

SoundBuffer MusicLevelsSixToTen() {
    // Eight beats at 110 per minute in D minor: the bass walks on, the plucks answer each other.
    SoundBuffer b(kRate, 8 * 60.0 / 110.0);
    Synth s(33);
    Pattern p{60.0 / 110.0, &b, &s};
    const int bass[8] = {38, 0, 41, 40, 38, 0, 33, 36};
    for (int i = 0; i < 8; ++i) {
        if (bass[i] != 0) p.Bass(i, bass[i], 0.6);
        p.Hat(i + 0.5, 0.08f);
    }
    const struct {
        double at;
        int midi;
    } plucks[] = {{0.5, 74}, {1.0, 77}, {2.5, 76}, {4.5, 74}, {5.0, 72}, {6.5, 69}, {7.5, 70}};
    for (const auto& n : plucks)
        p.Pluck(n.at, n.midi, 0.11f);
    b.Normalise(0.6f);
    return b;
}

SoundBuffer MusicLevelsElevenToFifteen() {
    // Eight beats at 120 per minute in E minor: a ticking off-beat over a low pedal, as the guards
    // grow many.
    SoundBuffer b(kRate, 8 * 0.5);
    Synth s(34);
    Pattern p{0.5, &b, &s};
    const int bass[8] = {28, 28, 31, 28, 26, 28, 33, 31};
    for (int i = 0; i < 8; ++i) {
        p.Bass(i, bass[i], 0.4);
        p.Hat(i + 0.25, 0.05f);
        p.Hat(i + 0.5, 0.1f);
        p.Hat(i + 0.75, 0.05f);
    }
    const struct {
        double at;
        int midi;
    } plucks[] = {{0.5, 64}, {1.5, 67}, {2.0, 71}, {3.5, 70}, {4.5, 64}, {5.5, 67}, {6.0, 72}, {7.0, 71}};
    for (const auto& n : plucks)
        p.Pluck(n.at, n.midi, 0.1f);
    b.Normalise(0.6f);
    return b;
}

SoundBuffer MusicLevelsSixteenToTwenty() {
    // Eight beats at 132 per minute in F sharp minor: a creeping half-step bass and quick hats for the
    // last and hardest levels.
    SoundBuffer b(kRate, 8 * 60.0 / 132.0);
    Synth s(35);
    Pattern p{60.0 / 132.0, &b, &s};
    const int bass[8] = {30, 31, 30, 0, 30, 31, 33, 29};
    for (int i = 0; i < 8; ++i) {
        if (bass[i] != 0) p.Bass(i, bass[i], 0.5);
        for (int h = 0; h < 4; ++h)
            p.Hat(i + h * 0.25, h == 2 ? 0.1f : 0.05f);
    }
    const struct {
        double at;
        int midi;
    } plucks[] = {{0.0, 66}, {0.75, 69}, {1.5, 73}, {3.0, 72}, {4.0, 66}, {4.75, 69}, {5.5, 74}, {7.0, 73}};
    for (const auto& n : plucks)
        p.Pluck(n.at, n.midi, 0.11f);
    b.Normalise(0.6f);
    return b;
}

SoundBuffer MusicExtras() {
    // Eight beats at 112 per minute in G with a bright sixth: the playful tune of the extra levels.
    SoundBuffer b(kRate, 8 * 60.0 / 112.0);
    Synth s(36);
    Pattern p{60.0 / 112.0, &b, &s};
    const int bass[8] = {43, 0, 50, 0, 40, 0, 48, 50};
    for (int i = 0; i < 8; ++i) {
        if (bass[i] != 0) p.Bass(i, bass[i], 0.45);
        p.Hat(i + 0.5, i % 2 == 0 ? 0.09f : 0.06f);
    }
    const int arp[16] = {67, 71, 74, 76, 67, 71, 74, 79, 64, 67, 71, 76, 72, 76, 74, 71};
    for (int i = 0; i < 16; ++i)
        p.Pluck(i * 0.5, arp[i], i % 4 == 0 ? 0.12f : 0.08f);
    b.Normalise(0.6f);
    return b;
}

// A guard's voice: a buzzing vowel (a saw with a softer octave under it and a breath of noise)
// whose pitch glides as the word would.
SoundBuffer Voice(unsigned seed, double length, double fromHz, double toHz, float breath) {
    SoundBuffer b(kRate, length + 0.02);
    Synth s(seed);
    s.Tone(b, {0.0, length, 0.02, length * 0.4, 0.45f}, Wave::Saw, fromHz, toHz);
    s.Tone(b, {0.0, length, 0.02, length * 0.4, 0.35f}, Wave::Triangle, fromHz / 2.0, toHz / 2.0);
    s.Noise(b, {0.0, length * 0.6, 0.005, length * 0.3, breath}, 2600, 900);
    b.Normalise(0.6f);
    return b;
}

} // namespace

const std::vector<SoundRecipe>& SoundRecipes::All() {
    static const std::vector<SoundRecipe> recipes = {
        {"music_menu.wav", "music loop of the menus (4 s)", MusicMenu},
        {"music_level.wav", "music loop of levels 1 to 5 (4.8 s)", MusicLevel},
        {"music_levels_06_10.wav", "music loop of levels 6 to 10 (4.4 s)", MusicLevelsSixToTen},
        {"music_levels_11_15.wav", "music loop of levels 11 to 15 (4 s)", MusicLevelsElevenToFifteen},
        {"music_levels_16_20.wav", "music loop of levels 16 to 20 (3.6 s)", MusicLevelsSixteenToTwenty},
        {"music_extras.wav", "music loop of the extra levels (4.3 s)", MusicExtras},
        {"ui_click.wav", "a menu button is pressed", UiClick},
        {"ui_back.wav", "a menu goes back", UiBack},
        {"ui_confirm.wav", "a choice is confirmed", UiConfirm},
        {"footstep_01.wav", "a footstep", [] { return Footstep(41, 110); }},
        {"footstep_02.wav", "another footstep", [] { return Footstep(42, 95); }},
        {"footstep_tile_01.wav", "a footstep on tiles", [] { return TileStep(45, 880); }},
        {"footstep_tile_02.wav", "another footstep on tiles", [] { return TileStep(46, 760); }},
        {"carry_rattle.wav", "what the player carries knocks at a step", CarryRattle},
        {"wipe.wav", "a wipe of the cleaning cloth (loops while cleaning)", Wipe},
        {"wipe_back.wav", "the cloth wiped back the other way", WipeBack},
        {"mop_idle.wav", "the mop held ready, not wiping (loops)", MopIdle},
        {"pickup.wav", "something is picked up or collected", Pickup},
        {"drop.wav", "something is put down or delivered", Drop},
        {"alarm.wav", "a guard's alarm (loops)", Alarm},
        {"hide.wav", "the player slips into a hiding spot", Hide},
        {"use.wav", "an interactable is used", Use},
        {"guard_huh.wav", "a guard hears something (a rising \"huh?\")",
         [] { return Voice(51, 0.32, 150, 230, 0.25f); }},
        {"guard_hey.wav", "a guard spots the player (a sharp \"hey!\")",
         [] { return Voice(52, 0.22, 260, 170, 0.4f); }},
        {"guard_hmm.wav", "a guard gives up looking (a low \"hmm\")",
         [] { return Voice(53, 0.5, 125, 110, 0.05f); }},
        {"guard_wake.wav", "a guard in reserve wakes (a yawn)",
         [] { return Voice(54, 0.8, 210, 115, 0.3f); }},
    };
    return recipes;
}

} // namespace gloamwick::soundgen
