// The figures' half of the fixed step: queue slides, launches, the phases of a launched figure,
// scoring, the queue filler and the power markers.
#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/ui/EventSystem.h"
#include "play/PlayerController.h"
#include "play/PlayerControllerText.h"
#include "play/RunningFlag.h"
#include "play/ScoreManager.h"
#include "services/ParseDecimal.h"

namespace vandrel {

namespace {

// Share of a phase done, guarded against a zero length (which ends the phase at once).
float Progress(float elapsed, float duration) {
  // The test is negated so that a NaN duration also ends the phase; a plain duration <= 0 would
  // let it through to the division.
  if (!(duration > 0)) return 1.0f;
  return std::min(elapsed / duration, 1.0f);
}

// Looks two levels down, holder to body to model, which is where BuildFigureHolder puts the model
// when the holder has a body. A gap at either level gives null.
Animator* ModelAnimator(Object* holder) {
  if (!holder) return nullptr;
  Object* body = holder->GetChild(0);
  Object* model = body ? body->GetChild(0) : nullptr;
  return model ? model->GetComponent<Animator>() : nullptr;
}

// The figure model of a character, or character 0's when the build has none for it.
Object* FigureModel(int character) {
  Object* model = Resources::Load("3rd/Stick/Stick_" + std::to_string(character));
  if (!model && character != 0) model = Resources::Load("3rd/Stick/Stick_0");
  return model;
}

}  // namespace

// The routine gets a Ref and not this, so it can test after a wait whether the controller is still
// there.
Task PlayerController::FillStickQueue() { return FillStickQueueRoutine(Ref<PlayerController>(this)); }

Task PlayerController::FillStickQueueRoutine(Ref<PlayerController> self) {
  if (!self) co_return;
  // Leaves at once when another filler is at work, the reserve is empty or the queue has no room.
  if (self->queueFillerRunning_ || self->reserve_ <= 0 || self->queueCapacity <= self->queueLength_) co_return;
  RunningFlag<PlayerController> flag{self, &PlayerController::queueFillerRunning_};
  // Set before the wait, so a second call during that frame stops at the check above and does not
  // place figures twice.
  self->queueFillerRunning_ = true;
  co_await NextFrame();
  if (!self) co_return;
  // PlaceFigure lengthens the queue and lowers the reserve, which ends the loop. When it fails it
  // changes neither, so the break is needed to avoid looping forever.
  while (self->queueCapacity > self->queueLength_ && self->reserve_ > 0) {
    if (!self->PlaceFigure()) break;
  }
  // StartRound locks the input and this opens it once the filler has run. Other states stay, so a
  // press held during a later refill goes on.
  if (self->inputState == InputState::Locked) self->inputState = InputState::Released;
}

int PlayerController::PickFigureCharacter() {
  // A stored id of -1 asks for a new draw per figure; with another id the whole queue wears
  // stickSkin.
  if (stickIdPref != -1) return stickSkin;
  // The owned ids stand between an empty first and last entry; an empty or damaged list gives 0.
  const int n = static_cast<int>(stickUnlocked.size());
  if (n < 3) return 0;
  const int r = Random::Range(1, n - 1);
  // An entry that does not parse as a number falls back to character 0.
  return ParseDecimal(stickUnlocked[static_cast<size_t>(r)]).value_or(0);
}

Object* PlayerController::BuildFigureHolder(int character) {
  if (!stickHolderTemplate || !playField) return nullptr;
  Object* holder = Object::Instantiate(*stickHolderTemplate, playField.get(), false);
  if (!holder) return nullptr;
  if (Object* model = FigureModel(character)) {
    Object* body = holder->GetChild(0);
    // The model goes under the holder's first child because ModelAnimator searches there.
    Object::Instantiate(*model, body ? body : holder, false);
  } else {
    // A missing model is not a failure: the holder is still returned, and the figure is placed and
    // stepped without one.
    Log::Warning("No figure model for character " + std::to_string(character));
  }
  // The hint effect and the end of the round work on the figure remembered here, so it has to be
  // the latest one built.
  newestStick = holder;
  return holder;
}

// Places the next figure of the reserve at the tail of the queue. On false the queue length, the
// reserve and the sequence number are as before, so the caller can simply stop.
bool PlayerController::PlaceFigure() {
  Object* holder = BuildFigureHolder(PickFigureCharacter());
  BlockManager* figure = holder ? holder->GetComponent<BlockManager>() : nullptr;
  if (!figure) {
    Log::Warning(stickHolderTemplate ? "The figure holder template needs a BlockManager on its root"
                                     : "No figure holder template to place figures from");
    // Without its record the holder would stay in the play field with nothing to step it.
    if (holder) Object::Destroy(holder);
    return false;
  }
  holder->SetName("Stick_" + std::to_string(nextStickSeq_));
  figure->state = BlockState::Slide;
  // The queue grows towards negative x. With the origin at x = 0 and a slotSpacing of 1, the third
  // figure finds queueLength_ at 2 and gets x = -2; it starts at -7 and slides in.
  figure->targetPosition = Vector3(queueOrigin.x - queueLength_, queueOrigin.y, queueOrigin.z);
  figure->startPosition = figure->targetPosition - Vector3(5, 0, 0);
  holder->transform()->SetLocalPosition(figure->startPosition);
  holder->transform()->SetLocalEulerAngles(lyingEuler);
  // Appending keeps the list in queue order, front first, and TryLaunch depends on that order.
  sticks_.emplace_back(figure);

  int power = 0;
  // ScoreFigure and ContinueRound reserve powers under future sequence numbers. A figure whose
  // number is not listed starts with power 0.
  auto it = std::find(returningSeq_.begin(), returningSeq_.end(), nextStickSeq_);
  if (it != returningSeq_.end()) {
    // The index is taken before the erase, which invalidates the iterator. Both lists lose the
    // same position, or later powers would go to the wrong figures.
    const auto at = it - returningSeq_.begin();
    power = returningPower_[static_cast<size_t>(at)];
    returningSeq_.erase(it);
    returningPower_.erase(returningPower_.begin() + at);
  }
  figure->power = power;
  if (power >= 1) ShowPowerMarkers(power, figure);

  // queueLength_ is a distance, not a count; TryLaunch takes the same slotSpacing off again.
  queueLength_ += slotSpacing;
  // The reserve falls as the sequence number rises, so their sum stays the same and the numbers
  // ScoreFigure hands out remain correct.
  reserve_ -= 1;
  nextStickSeq_ += 1;
  return true;
}

// This figure is not added to sticks_, so StepFigures does not move it and TryLaunch cannot choose
// it. It does become newestStick.
void PlayerController::CreateStickAtOrigin() {
  if (Object* holder = BuildFigureHolder(stickSkin)) holder->transform()->SetLocalPosition(queueOrigin);
}

void PlayerController::StepFigures(float dt) {
  // Runs from the back, so erasing the current entry does not make the loop skip another. Scoring
  // can shorten the list further, hence the second bounds check.
  for (size_t n = sticks_.size(); n-- > 0;) {
    if (n >= sticks_.size()) continue;
    BlockManager* f = sticks_[n].get();
    // An id of -1 marks a figure that has scored; it still has to run to its end point, so only
    // lower ids are skipped.
    if (!f || f->id < -1) continue;
    Transform* t = f->transform();
    switch (f->state) {
      case BlockState::Slide: {
        f->slideTimer += dt;
        if (f->slideTimer >= slideTime) {
          f->state = BlockState::Queued;
          // Snaps to the exact target, because the last step usually overshoots slideTime.
          t->SetLocalPosition(f->targetPosition);
        } else {
          t->SetLocalPosition(Vector3::LerpUnclamped(f->startPosition, f->targetPosition, f->slideTimer / slideTime));
        }
        break;
      }
      case BlockState::StandUp: {
        f->phaseTime += dt;
        const float k = Progress(f->phaseTime, standUpTime);
        t->SetLocalPosition(Vector3::LerpUnclamped(f->startPosition, f->targetPosition, k));
        t->SetLocalEulerAngles(Vector3::LerpUnclamped(lyingEuler, Vector3::zero(), k));
        if (k >= 1) {
          f->state = BlockState::Rise;
          // The overshoot carries into the next phase. With a standUpTime of 0.5 and a phaseTime
          // of 0.51, the rise begins at 0.01, so a launch lasts equally long at different step
          // lengths.
          f->phaseTime -= standUpTime;
          f->startPosition = f->targetPosition;
          f->targetPosition = risePoint;
        }
        break;
      }
      case BlockState::Rise: {
        f->phaseTime += dt;
        const float k = Progress(f->phaseTime, riseTime);
        t->SetLocalPosition(Vector3::LerpUnclamped(f->startPosition, f->targetPosition, k));
        if (k >= 1) {
          f->state = BlockState::Turn;
          f->phaseTime -= riseTime;
          f->startPosition = f->targetPosition;
          f->targetPosition = runTarget;
        }
        // Repeats on steps where the figure is at or below riseAnimMaxY. Mode 3 just sets a bool
        // to true, so the repeats do no harm.
        if (f->noRiseAnim == 0 && t->localPosition().y <= riseAnimMaxY) SetStickAnimation(3, f);
        break;
      }
      case BlockState::Turn: {
        f->phaseTime += dt;
        const float k = Progress(f->phaseTime, 0.15f);
        // Starts from zero because StandUp ended upright. At a phaseTime of 0.075 the figure has
        // half of runEuler.
        t->SetLocalEulerAngles(runEuler * k);
        if (k >= 1) {
          f->phaseTime -= 0.15f;
          f->state = BlockState::Run;
          // Started at the change of state and not in Run, so the running clip is not restarted on
          // later steps.
          SetStickAnimation(2, f);
        }
        break;
      }
      case BlockState::Run: {
        f->phaseTime += dt;
        const float k = Progress(f->phaseTime, runTime);
        t->SetLocalPosition(Vector3::LerpUnclamped(f->startPosition, f->targetPosition, k));
        // Crossing x = -1 scores. ScoreFigure sets the id to -1, so the remaining steps of the run
        // do not score again.
        if (t->localPosition().x <= -1 && f->id >= 0) ScoreFigure(*f);
        if (k >= 1) {
          // The score handler may have changed the list; find the entry again.
          auto it = std::find_if(sticks_.begin(), sticks_.end(), [f](const Ref<BlockManager>& r) { return r.get() == f; });
          if (it != sticks_.end()) sticks_.erase(it);
          Object::Destroy(f->gameObject());
        }
        break;
      }
      default:
        break;
    }
  }
}

void PlayerController::StepInput(float dt) {
  // A press that began on a button, or that closes the help card, belongs to the interface. A press
  // that began and ended since the last step still counts, as one press.
  const std::uint64_t press = Input::pointerPressCount();
  const bool fresh = press != seenPress_;
  if (fresh) {
    seenPress_ = press;
    // Decided once when the press begins and kept while it lasts, so a finger that slides off a
    // button does not start launching.
    interfacePress_ = press == helpClosingPress_ || HelpCardShowing() || EventSystem::Current().PressTakenByInterface();
    // Let go and pressed again between two steps: the release came first.
    if (inputState == InputState::Held) inputState = InputState::Released;
  }
  const bool pressed = (fresh || Input::GetPointer()) && !interfacePress_;
  if (pressed) {
    // The press is already noted as seen. If it is still down when the filler unlocks the input,
    // it launches then through GetPointer.
    if (inputState == InputState::Locked) return;
    if (inputState == InputState::Released) {
      inputState = InputState::Held;
      // Cleared first because TryLaunch adds to it; a rest from the previous press would shift the
      // rhythm of this one.
      launchCooldown_ = 0;
      TryLaunch();
    } else if (launchCooldown_ > 0) {
      launchCooldown_ -= dt;
    } else {
      // With nobody queued TryLaunch leaves the cooldown alone, so a held press tries again on the
      // next step.
      TryLaunch();
    }
  } else if (inputState == InputState::Held) {
    inputState = InputState::Released;
  }
}

// Marks the current press as seen, so the tap that started or continued a round does not count as
// a fresh one.
void PlayerController::TakePressesSoFar() {
  seenPress_ = Input::pointerPressCount();
  interfacePress_ = EventSystem::Current().PressTakenByInterface();
}

// Launches the first queued figure in list order and closes the gap behind it. Figures ahead of it
// that are still sliding are passed over and not shifted.
void PlayerController::TryLaunch() {
  BlockManager* chosen = nullptr;
  for (const Ref<BlockManager>& r : sticks_) {
    BlockManager* f = r.get();
    if (!f || f->id < 0) continue;
    if (!chosen) {
      if (f->state == BlockState::Queued) chosen = f;
      continue;
    }
    // Everyone behind the launched figure moves up one slot.
    if (f->state == BlockState::Queued) {
      f->state = BlockState::Slide;
      f->phaseTime = 0;
      f->slideTimer = 0;
      f->startPosition = f->targetPosition;
    }
    // A figure still sliding gets the new target too but keeps its timer and start, so it arrives
    // on time one slot further on.
    f->targetPosition.x += slotSpacing;
  }
  if (!chosen) return;
  queueLength_ -= slotSpacing;
  PlayRoundSound(RoundSound::Launch, false);
  // Added, not set, so a held press keeps in step with the clock.
  launchCooldown_ += launchRepeat;
  chosen->state = BlockState::StandUp;
  chosen->phaseTime = 0;
  chosen->startPosition = chosen->targetPosition;
  // The figure stands up while moving to x = 0 at its queue height and depth; Rise then takes it
  // to risePoint.
  chosen->targetPosition.x = 0;
}

void PlayerController::ScoreFigure(BlockManager& figure) {
  const int power = figure.power;
  PlayRoundSound(RoundSound::Score, false);
  if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScore(power + 1);
  // Raised before the sequence number is worked out below, which counts on the new value.
  reserve_ += 1;
  // Takes the figure out of play: it cannot score twice, and the hint effect leaves it alone.
  figure.id = -1;
  SetStickAnimation(4, &figure);
  if (homeJumpEffect) {
    Object* effect = Object::Instantiate(*homeJumpEffect, figure.gameObject(), false);
    Object::Destroy(effect, 5);
  }
  // It comes back as the last figure of the reserve.
  returningSeq_.push_back(nextStickSeq_ + reserve_ - 1);
  returningPower_.push_back(power + 1);
  bestPower_ = std::max(bestPower_, power + 1);
}

void PlayerController::ShowPowerMarkers(int count, BlockManager* figure) {
  if (!figure) return;
  Object* root = figure->markerRoot.get();
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) Object::Destroy(root->GetChild(i));
  if (count <= 0 || !powerMarkerTemplate) return;
  // The row shares a width of 0.5, with markerArea.x as the largest size. For an area of 0.2, two
  // markers are 0.2 wide and five are 0.1. The count is above zero here, so the division holds.
  const float size = std::min(0.5f / static_cast<float>(count), markerArea.x);
  markerScale_ = Vector3(size, size, markerArea.z);
  const float x0 = static_cast<float>(count) * size * 0.5f - markerArea.x * 0.5f;
  for (int i = 0; i < count; ++i) {
    Object* marker = Object::Instantiate(*powerMarkerTemplate, root, false);
    // Only x changes; y and z come from the markerBase field. Five markers in an area of 0.2 run
    // from 0.15 down to -0.25.
    markerBase.x = x0 - size * static_cast<float>(i);
    marker->transform()->SetLocalPosition(markerBase);
    marker->transform()->SetLocalScale(markerScale_);
  }
}

// Takes 1 for waving, 2 for running, 3 for the rise and 4 for the jump. Other modes, and figures
// without an animator, are passed over quietly.
void PlayerController::SetStickAnimation(int mode, BlockManager* figure) {
  if (!figure) return;
  Animator* animator = ModelAnimator(figure->gameObject());
  if (!animator) return;
  switch (mode) {
    case 1:
      animator->CrossFade("Idle_Wave", 0);
      break;
    case 2:
      animator->SetFloat("Speed_f", 1);
      animator->CrossFade("Running", 0);
      animator->SetBool("Grounded_b", false);
      break;
    case 3:
      animator->SetBool(riseAnimBool, true);
      break;
    case 4:
      animator->SetBool("Jump_b", true);
      break;
    default:
      break;
  }
}

Task PlayerController::SpawnMarkerAt(Vector3 position, int count) {
  return SpawnMarkerRoutine(Ref<PlayerController>(this), position, count);
}

Task PlayerController::SpawnMarkerRoutine(Ref<PlayerController> self, Vector3 position, int /*count*/) {
  co_await NextFrame();
  // Tested after the wait, since the controller, the template or the field may have gone during
  // that frame.
  if (!self || !self->powerMarkerTemplate || !self->playField) co_return;
  Object* marker = Object::Instantiate(*self->powerMarkerTemplate, self->playField.get(), false);
  position.y = 0.5f;
  marker->transform()->SetLocalPosition(position);
  co_await NextFrame();
}

}  // namespace vandrel
