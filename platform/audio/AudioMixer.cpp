/*
 * Keeps two views of the playing sounds: voices timed by the game clock on the main thread, and a
 * published copy that Mix reads on the device's thread. Starting, stopping, seeking and the
 * per-frame Advance change the voices and then publish a fresh copy under the mutex. Mix keeps its
 * own cursor per voice id and takes the published position only when an id is new to it. The game
 * side alone decides when a voice ends.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace vandrel {

namespace {
// A voice counts as done once it is this close to its clip's end, so float clocks end it on time.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world) { world.AddStageHandler(FrameStage::Tweens, this); }

void AudioMixer::RunStage(FrameStage stage) {
  if (stage == FrameStage::Tweens) Advance();
}

// Publishing the empty list moves the last published one into spare_, so spare_ is cleared after
// it to let go of the clips it holds.
void AudioMixer::Shutdown() {
  voices_.clear();
  Publish();
  spare_.clear();
}

std::uint64_t AudioMixer::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                     bool oneShot) {
  Voice v;
  v.id = ++nextId_;
  v.source = Ref<AudioSource>(&source);
  v.clip = std::move(clip);
  // Counting from now makes the first Advance add only the time since the start.
  v.lastClock = world_.time();
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  voices_.push_back(std::move(v));
  Publish();
  return nextId_;
}

void AudioMixer::StopVoice(std::uint64_t id) {
  auto before = voices_.size();
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                voices_.end());
  if (voices_.size() != before) Publish();
}

void AudioMixer::StopVoicesOf(const AudioSource& source) {
  auto before = voices_.size();
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source.identity() == &source; }),
                voices_.end());
  if (voices_.size() != before) Publish();
}

AudioMixer::Voice* AudioMixer::Find(std::uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(std::uint64_t id) const {
  for (const auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioMixer::HasVoice(std::uint64_t id) const { return Find(id) != nullptr; }

double AudioMixer::VoicePosition(std::uint64_t id) const {
  const Voice* v = Find(id);
  return v ? v->position : 0.0;
}

void AudioMixer::SetVoicePosition(std::uint64_t id, double seconds) {
  Voice* v = Find(id);
  if (!v) return;
  v->position = std::clamp(seconds, 0.0, v->clip->lengthSeconds());
  // A new id makes the device restart its cursor at the new place.
  v->id = ++nextId_;
  // The source must follow its main voice to the new id, or isPlaying and time would look up one
  // that no longer exists. One-shots have no id stored in the source.
  if (AudioSource* s = v->source.get(); s && s->mainVoice_ == id) s->mainVoice_ = v->id;
  Publish();
}

int AudioMixer::OneShotCount(const AudioSource& source) const {
  int n = 0;
  for (const auto& v : voices_)
    if (v.oneShot && v.source.identity() == &source && v.source) ++n;
  return n;
}

void AudioMixer::Advance() {
  double now = world_.time();
  // Compacted in place: a frame makes and frees no list.
  std::size_t kept = 0;
  for (auto& v : voices_) {
    AudioSource* s = v.source.get();
    // Skipping a voice without counting it in kept drops it, so voices of a vanished or disabled
    // source end here.
    if (!s || !s->isActiveAndEnabled()) continue;
    double dt = std::max(0.0, now - v.lastClock);
    // The clock moves on even while paused; otherwise the whole pause would be added to the
    // position on resuming.
    v.lastClock = now;
    if (!s->paused_) v.position += dt;
    double length = v.clip->lengthSeconds();
    if (v.position >= length - kEndSlack) {
      if (!v.oneShot && s->loop && length > 0) {
        // The overshoot carries into the next round: at 2.5 s in a 2 s clip the voice goes on at
        // 0.5 s. An empty clip ends even when looped, as there is no length to wrap by.
        v.position = std::fmod(v.position, length);
      } else {
        if (!v.oneShot && s->mainVoice_ == v.id) s->mainVoice_ = 0;
        continue;
      }
    }
    // Until a voice is dropped, kept is the voice's own index and nothing needs moving.
    if (&voices_[kept] != &v) voices_[kept] = std::move(v);
    ++kept;
  }
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
  Publish();
}

// The mutex is held only for the swap here, but Mix holds it for its whole run, so a publish can
// wait for a mix to finish.
void AudioMixer::Publish() {
  // Filled outside the lock, then traded with the device's list; the old one's storage is the next
  // frame's.
  std::vector<DeviceVoice>& list = spare_;
  list.clear();
  for (const auto& v : voices_) {
    const AudioSource* s = v.source.get();
    if (!s) continue;
    DeviceVoice& d = list.emplace_back();
    d.id = v.id;
    d.clip = v.clip;
    d.startPosition = v.position;
    d.gain = s->effectiveVolume() * v.volumeScale;
    d.loop = !v.oneShot && s->loop;
    d.paused = s->isPaused();
  }
  std::lock_guard<std::mutex> lock(deviceMutex_);
  published_.swap(list);
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
  if (sampleRate <= 0) return;
  std::lock_guard<std::mutex> lock(deviceMutex_);
  ++mixStamp_;
  for (const DeviceVoice& d : published_) {
    const AudioClip& clip = *d.clip;
    auto [it, added] = cursors_.try_emplace(d.id);
    Cursor& cur = it->second;
    // Seconds become clip frames: 0.5 s at 44100 Hz starts at frame 22050. Later publishes of the
    // same id do not move the cursor, so small differences between game and device clocks cause no
    // jumps.
    if (added) cur.frame = d.startPosition * clip.sampleRate();
    // Stamped before the pause check, so a paused voice keeps its cursor and resumes in place.
    cur.stamp = mixStamp_;
    if (d.paused) continue;
    const double clipFrames = static_cast<double>(clip.frameCount());
    if (clipFrames <= 0) continue;
    // Resampling picks the nearest earlier frame without blending: a 22050 Hz clip on a 44100 Hz
    // device steps by 0.5, so each frame is heard twice.
    const double step = static_cast<double>(clip.sampleRate()) / sampleRate;
    const int cc = clip.channels();
    if (!clip.ready()) {
      // Still being made: silence, but the clip's time runs on as the game counts it.
      cur.frame += step * frames;
      if (cur.frame >= clipFrames && d.loop) cur.frame = std::fmod(cur.frame, clipFrames);
      continue;
    }
    const std::vector<float>& data = *clip.samples();
    const auto sample = [&](std::size_t frame, int c) {
      const std::size_t at = frame * static_cast<std::size_t>(cc) + static_cast<std::size_t>(c);
      return at < data.size() ? data[at] : 0.0f;
    };
    for (int f = 0; f < frames; ++f) {
      if (cur.frame >= clipFrames) {
        // The cursor stays past the end, so the voice remains silent until the game clock drops
        // it.
        if (!d.loop) break;
        cur.frame = std::fmod(cur.frame, clipFrames);
      }
      auto frame = static_cast<std::size_t>(cur.frame);
      float* o = out + static_cast<std::size_t>(f) * static_cast<std::size_t>(channels);
      if (channels == 1 && cc > 1) {
        float sum = 0;
        for (int c = 0; c < cc; ++c) sum += sample(frame, c);
        o[0] += sum / static_cast<float>(cc) * d.gain;
      } else {
        // Channels wrap around: a mono clip fills every output channel, while a stereo clip on
        // four outputs plays left, right, left, right.
        for (int c = 0; c < channels; ++c) o[c] += sample(frame, c % cc) * d.gain;
      }
      cur.frame += step;
    }
  }
  // Cursors not stamped in this call belong to voices that are no longer published; dropping them
  // keeps the map from growing.
  for (auto it = cursors_.begin(); it != cursors_.end();) {
    if (it->second.stamp != mixStamp_) {
      it = cursors_.erase(it);
    } else {
      ++it;
    }
  }
  // Clamped only after all voices are summed: 0.8 and 0.7 together give 1.5, which is cut to 1.
  for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace vandrel
