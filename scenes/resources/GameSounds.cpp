/*
 * Synthesises the game's effects and music from notes, tones and noise written out in code.
 * kEntries is the shared table: it gives each clip's path, length and peak, and Register, Make and
 * MakeInBackground all go through it. A registered loader calls MakeInBackground, which returns a
 * pending clip at once and runs Make on another thread. Make then picks one of the two music
 * functions or Effect, and each fills a SoundSynth and ends with Finish.
 */
#include "scenes/resources/GameSounds.h"

#include <future>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/SoundSynth.h"

namespace vandrel {

namespace {

using W = SoundSynth::Wave;
using Env = SoundSynth::Envelope;

constexpr double kMenuBeat = 60.0 / 104.0;
constexpr double kGameBeat = 60.0 / 132.0;
constexpr double kMenuLength = kMenuBeat * 32;  // eight bars
constexpr double kGameLength = kGameBeat * 32;

// A new effect needs a row here and a branch in Effect: without the row Make never reaches the
// branch, and without the branch Effect returns null.
const std::array<GameSounds::Entry, 11> kEntries = {{
    {GameResources::kClickSound, 0.07, false, 0.55f},
    {GameResources::kBackSound, 0.12, false, 0.55f},
    {GameResources::kLaunchSound, 0.2, false, 0.6f},
    {GameResources::kScoreSound, 0.4, false, 0.7f},
    {GameResources::kEatenSound, 0.45, false, 0.8f},
    {GameResources::kBiteSurvivedSound, 0.42, false, 0.75f},
    {GameResources::kGrendoKilledSound, 0.65, false, 0.8f},
    {GameResources::kLoseSound, 1.3, false, 0.75f},
    {GameResources::kWinSound, 1.6, false, 0.8f},
    {GameResources::kMenuMusic, kMenuLength, true, 0.45f},
    {GameResources::kGameMusic, kGameLength, true, 0.45f},
}};

// Chords as MIDI roots with a minor flag; triads are built from them.
struct Chord {
  int root;
  bool minor;
};

// Stacks the third, 3 semitones up for minor or 4 for major, and the fifth, 7 up, on the root:
// {57, true} plays 57, 60 and 64. The volume is that of each note, not of the whole chord.
void Triad(SoundSynth& s, double at, double length, Chord c, float volume, W wave, Env env) {
  s.Note(at, length, c.root, volume, wave, env);
  s.Note(at, length, c.root + (c.minor ? 3 : 4), volume, wave, env);
  s.Note(at, length, c.root + 7, volume, wave, env);
}

std::shared_ptr<AudioClip> MenuMusic(float peak) {
  // A gentle tune in C: pad chords, a walking bass, plucked arpeggios and a bell melody.
  SoundSynth s(kMenuLength, GameSounds::kSampleRate);
  const double b = kMenuBeat;
  const Chord chords[8] = {{60, false}, {57, true}, {53, false}, {55, false},
                           {60, false}, {57, true}, {50, true},  {55, false}};
  const Env pad{0.25f, 0.4f, 0.55f, 0.5f};
  const Env bass{0.01f, 2.5f, 0.3f, 0.08f};
  const Env pluck{0.003f, 7.0f, 0.0f, 0.05f};
  for (int bar = 0; bar < 8; ++bar) {
    // Four beats to a bar, so the eight chords fill the 32 beats of the track exactly.
    const double t = bar * 4 * b;
    const Chord c = chords[bar];
    Triad(s, t, 4 * b - 0.1, c, 0.08f, W::Sine, pad);
    s.Note(t, b * 1.8, c.root - 24, 0.35f, W::Triangle, bass);
    // root - 17 is the fifth above the bass note two octaves down: a root of 60 plays 36 on the
    // first beat and 43 on the third.
    s.Note(t + 2 * b, b * 1.8, c.root - 17, 0.3f, W::Triangle, bass);
    const int third = c.root + (c.minor ? 3 : 4);
    // Eight half-beat steps fill the bar, played an octave above these numbers: the first chord
    // sounds 72, 76, 79, 84, 79, 76, 79, 84.
    const int arp[8] = {c.root, third, c.root + 7, c.root + 12, c.root + 7, third, c.root + 7, c.root + 12};
    for (int i = 0; i < 8; ++i) s.Note(t + i * b * 0.5, b * 0.45, arp[i] + 12, 0.09f, W::Pluck, pluck);
  }
  // The melody: (beat, length in beats, note); 0 rests.
  struct M {
    double beat, len;
    int note;
  };
  // Beats count from the start of the track, so 16 opens the fifth bar. Rests are gaps between the
  // entries: the note at 12 lasts 3 beats and leaves beat 15 silent. The last note ends at 32, on
  // the loop point.
  const M melody[] = {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 74},     {4, 2, 76},   {6, 1, 79},
                      {7, 1, 76},   {8, 1.5, 77}, {9.5, 0.5, 76}, {10, 1, 74}, {11, 1, 72}, {12, 3, 74},
                      {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 1, 81}, {19, 1, 79}, {20, 2, 76}, {22, 1, 74},
                      {23, 1, 72},  {24, 1.5, 74}, {25.5, 0.5, 72}, {26, 1, 69}, {27, 1, 71}, {28, 4, 72}};
  const Env bell{0.004f, 2.2f, 0.15f, 0.25f};
  for (const M& m : melody) s.Note(m.beat * b, m.len * b, m.note, 0.2f, W::Bell, bell);
  return s.Finish(GameResources::kMenuMusic, true, peak);
}

std::shared_ptr<AudioClip> GameMusic(float peak) {
  // Livelier, in A minor: driving bass in eighths, soft kick and ticks, arpeggios and a lead.
  SoundSynth s(kGameLength, GameSounds::kSampleRate);
  const double b = kGameBeat;
  // The closing major chord on 52 contains 56, the G sharp that leads back to the A minor of the
  // first bar. The lead plays the same note an octave higher, 68, in both of these bars.
  const Chord chords[8] = {{57, true}, {53, false}, {60, false}, {55, false},
                           {57, true}, {53, false}, {52, false}, {52, false}};
  const Env bass{0.005f, 4.0f, 0.25f, 0.04f};
  const Env kick{0.002f, 9.0f, 0.0f, 0.02f};
  const Env arpEnv{0.002f, 10.0f, 0.0f, 0.03f};
  const Env pad{0.1f, 0.5f, 0.5f, 0.3f};
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 4 * b;
    const Chord c = chords[bar];
    Triad(s, t, 4 * b - 0.05, c, 0.05f, W::Triangle, pad);
    for (int e = 0; e < 8; ++e) {
      // Every fourth eighth jumps up an octave: a root of 57 gives 33, 33, 33, 45, twice per bar.
      const int note = c.root - 24 + ((e % 4 == 3) ? 12 : 0);
      s.Note(t + e * b * 0.5, b * 0.42, note, 0.3f, W::Square, bass);
    }
    for (int beat = 0; beat < 4; ++beat) {
      // The kick is a sine falling from 150 to 45 hertz on the beat; the tick follows half a beat
      // later.
      s.Tone(t + beat * b, 0.12, 150.0f, 45.0f, 0.5f, W::Sine, kick);
      // The last argument runs from 7 to 38 over the track, a different number for each tick.
      s.Hiss(t + beat * b + b * 0.5, 0.035, 0.06f, 0.9f, static_cast<std::uint32_t>(bar * 4 + beat + 7));
    }
    const int third = c.root + (c.minor ? 3 : 4);
    // Four notes of a quarter beat each, played four times per bar. root + 19 is the fifth an
    // octave up.
    const int arp[4] = {c.root + 12, third + 12, c.root + 19, third + 12};
    for (int i = 0; i < 16; ++i) s.Note(t + i * b * 0.25, b * 0.2, arp[i % 4], 0.06f, W::Pluck, arpEnv);
  }
  struct M {
    double beat, len;
    int note;
  };
  const M lead[] = {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 81}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 74},
                    {4, 1, 72}, {5, 0.5, 74}, {5.5, 0.5, 76}, {6, 2, 77},
                    {8, 0.5, 79}, {8.5, 0.5, 76}, {9, 1, 72}, {10, 1, 74}, {11, 1, 76}, {12, 3, 74},
                    {16, 0.5, 76}, {16.5, 0.5, 79}, {17, 1, 81}, {18, 0.5, 83}, {18.5, 0.5, 81}, {19, 1, 79},
                    {20, 1, 77}, {21, 1, 76}, {22, 2, 74},
                    {24, 1, 76}, {25, 1, 72}, {26, 1, 71}, {27, 1, 68}, {28, 2, 69}, {30, 1, 71}, {31, 1, 68}};
  const Env leadEnv{0.01f, 3.0f, 0.35f, 0.08f};
  // Holding each note for nine tenths of its length leaves a short gap, so neighbouring notes stay
  // distinct.
  for (const M& m : lead) s.Note(m.beat * b, m.len * b * 0.9, m.note, 0.16f, W::Triangle, leadEnv);
  return s.Finish(GameResources::kGameMusic, true, peak);
}

// seconds is the length of the whole clip, taken from the table. The notes in each branch are
// timed to end no later than that, so a longer or later note needs a longer table entry too.
std::shared_ptr<AudioClip> Effect(std::string_view path, double seconds, float peak) {
  SoundSynth s(seconds, GameSounds::kSampleRate);
  const std::string name(path);
  if (path == GameResources::kClickSound) {
    s.Tone(0, 0.04, 1500, 1100, 0.6f, W::Sine, {0.001f, 60.0f, 0, 0.02f});
    s.Tone(0, 0.02, 3000, 2400, 0.15f, W::Sine, {0.001f, 120.0f, 0, 0.01f});
  } else if (path == GameResources::kBackSound) {
    s.Tone(0, 0.05, 900, 900, 0.5f, W::Triangle, {0.002f, 30.0f, 0, 0.02f});
    // Starts just as the first tone ends, and lower, which makes the sound step down.
    s.Tone(0.05, 0.05, 620, 600, 0.5f, W::Triangle, {0.002f, 30.0f, 0, 0.02f});
  } else if (path == GameResources::kLaunchSound) {
    s.Tone(0, 0.17, 300, 950, 0.5f, W::Triangle, {0.005f, 8.0f, 0.2f, 0.03f});
    s.Tone(0, 0.17, 600, 1900, 0.12f, W::Sine, {0.005f, 12.0f, 0, 0.03f});
  } else if (path == GameResources::kScoreSound) {
    const Env bell{0.002f, 7.0f, 0, 0.1f};
    s.Note(0, 0.12, 88, 0.45f, W::Bell, bell);   // E6
    s.Note(0.09, 0.2, 95, 0.45f, W::Bell, bell);  // B6
  } else if (path == GameResources::kEatenSound) {
    // A chomp: two quick bites falling in pitch, with a little splash.
    s.Tone(0, 0.12, 420, 160, 0.6f, W::Square, {0.002f, 14.0f, 0, 0.03f});
    s.Tone(0.14, 0.2, 300, 70, 0.6f, W::Square, {0.002f, 9.0f, 0, 0.05f});
    s.Hiss(0.02, 0.3, 0.12f, 0.25f, 11);
  } else if (path == GameResources::kBiteSurvivedSound) {
    // A springy boing: a wobbling glide up.
    for (int i = 0; i < 4; ++i) {
      // The glides start at 220, 280, 340 and 400 hertz and each rises by half. They last 0.1
      // seconds but start 0.08 apart, so they overlap slightly while the volume falls from 0.45 to
      // 0.24.
      const float f0 = 220.0f + 60.0f * static_cast<float>(i);
      s.Tone(i * 0.08, 0.1, f0, f0 * 1.5f, 0.45f - 0.07f * i, W::Triangle, {0.003f, 10.0f, 0, 0.04f});
    }
  } else if (path == GameResources::kGrendoKilledSound) {
    const Env pluck{0.002f, 6.0f, 0, 0.08f};
    const int notes[4] = {72, 76, 79, 84};
    // The last note is held for 0.35 seconds and ends at 0.65, exactly the clip's length in the
    // table.
    for (int i = 0; i < 4; ++i) s.Note(i * 0.1, 0.15 + (i == 3 ? 0.2 : 0), notes[i], 0.4f, W::Pluck, pluck);
    s.Tone(0, 0.3, 200, 60, 0.3f, W::Sine, {0.002f, 8.0f, 0, 0.05f});
  } else if (path == GameResources::kLoseSound) {
    const Env soft{0.01f, 2.0f, 0.3f, 0.15f};
    s.Note(0, 0.3, 67, 0.45f, W::Triangle, soft);
    s.Note(0.32, 0.3, 63, 0.45f, W::Triangle, soft);
    // Slides down one semitone, from 60 to 59, over a held low 51, so the ending sags.
    s.Tone(0.64, 0.5, SoundSynth::MidiToHz(60), SoundSynth::MidiToHz(59), 0.5f, W::Triangle, soft);
    s.Note(0.64, 0.5, 51, 0.25f, W::Sine, soft);
  } else if (path == GameResources::kWinSound) {
    const Env bright{0.003f, 4.0f, 0.2f, 0.2f};
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) s.Note(i * 0.11, 0.2, notes[i], 0.35f, W::Bell, bright);
    // The chord enters at 0.46 while the fourth note, begun at 0.33, still sounds until 0.53, so
    // the run flows into it.
    Triad(s, 0.46, 0.85, {72, false}, 0.22f, W::Pluck, {0.005f, 2.5f, 0.25f, 0.25f});
    s.Note(0.46, 0.85, 48, 0.3f, W::Triangle, {0.005f, 2.0f, 0.3f, 0.25f});
  } else {
    return nullptr;
  }
  return s.Finish(name, false, peak);
}

}  // namespace

const std::array<GameSounds::Entry, 11>& GameSounds::Entries() { return kEntries; }

// The table is searched first because it supplies the length and the peak; a path outside it gives
// null.
std::shared_ptr<AudioClip> GameSounds::Make(const std::string& path) {
  for (const Entry& e : kEntries) {
    if (path != e.path) continue;
    if (path == GameResources::kMenuMusic) return MenuMusic(e.peak);
    if (path == GameResources::kGameMusic) return GameMusic(e.peak);
    return Effect(path, e.seconds, e.peak);
  }
  return nullptr;
}

std::shared_ptr<AudioClip> GameSounds::MakeInBackground(const std::string& path) {
  for (const Entry& e : kEntries) {
    if (path != e.path) continue;
    // Made on a thread of its own, so a start never waits for its music; the clip's length is the
    // synthesiser's, known now.
    std::shared_future<AudioClip::Samples> samples =
        std::async(std::launch::async, [path] {
          std::shared_ptr<AudioClip> made = Make(path);
          // Without a clip the future still delivers, with empty samples, so a reader doesn't wait
          // forever.
          return made ? made->samples() : AudioClip::Samples{};
        }).share();
    // The frame count comes from the same seconds and rate that the synthesiser gets; 0.4 seconds
    // come to about 8820 frames. If the two lengths differed, the announced length would not match
    // the samples. The 1 is the single channel.
    return AudioClip::CreatePending(path, kSampleRate, 1, SoundSynth::FrameCount(e.seconds, kSampleRate),
                                    std::move(samples));
  }
  return nullptr;
}

void GameSounds::Register(ResourceRegistry& registry) {
  for (const Entry& e : kEntries) {
    std::string path = e.path;
    // Each loader owns a copy of its path. Nothing is synthesised until the loader runs.
    registry.RegisterAsset<AudioClip>(path, [path] { return MakeInBackground(path); });
  }
}

}  // namespace vandrel
