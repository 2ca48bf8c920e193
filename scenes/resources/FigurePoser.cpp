/*
 * Turns an animator's state into joint angles for a stick figure and writes them to the figure's
 * transforms. PoseFor depends on nothing but its arguments: a state name, the seconds spent in it
 * and the inputs give the pose, built from constants and sine waves. CurrentPose reads those
 * arguments from the animator and, during a transition, blends the poses of the old and the new
 * state. OnUpdate works out no pose itself; it binds the joints and calls DriveLater, and Drive
 * later runs CurrentPose and Apply.
 */
#include "scenes/resources/FigurePoser.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace vandrel {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Angles in degrees. For a hanging limb +x swings it forward (the figure faces -z), +z lifts it
// towards +x (the figure's left side). For the hips and the head +x leans back.
using P = FigurePoser;

// The phase counts in whole turns, not radians: 0.25 turns the sine into a cosine, which Stride
// and the dance use for their second wave.
float Wave(float seconds, float hertz, float phase = 0) { return std::sin(kTau * (hertz * seconds + phase)); }

// One slow wave moves arms, head and hips together, so the breathing stays in step. At 0.4 hertz a
// breath takes 2.5 seconds, and the arms drift between 6 and 10 degrees from the body.
P::Pose Rest(float seconds) {
  P::Pose p;
  float breathe = Wave(seconds, 0.4f);
  p.euler[P::ArmL] = {0, 0, 8 + 2 * breathe};
  p.euler[P::ArmR] = {0, 0, -8 - 2 * breathe};
  p.euler[P::ForearmL] = {8, 0, 0};
  p.euler[P::ForearmR] = {8, 0, 0};
  p.euler[P::Head] = {2 * breathe, 0, 0};
  p.lift = 0.004f * breathe;
  return p;
}

// The gait shared by Walk and Run. s places the legs and c, a quarter turn ahead, is positive
// while the left leg moves forward, so c tells which knee has to bend.
P::Pose Stride(float seconds, float hertz, float legSwing, float knee, float armSwing, float lean, float bounce) {
  P::Pose p;
  float s = Wave(seconds, hertz);
  float c = Wave(seconds, hertz, 0.25f);
  p.euler[P::LegL] = {legSwing * s, 0, 0};
  p.euler[P::LegR] = {-legSwing * s, 0, 0};
  // The knee bends while the leg swings through.
  p.euler[P::ShinL] = {-knee * std::fmax(0.0f, c), 0, 0};
  // The negated c picks the other half of the cycle, when the right leg comes forward; the two
  // knees never bend at once.
  p.euler[P::ShinR] = {-knee * std::fmax(0.0f, -c), 0, 0};
  // Each arm swings against the leg on its own side.
  p.euler[P::ArmL] = {-armSwing * s, 0, 6};
  p.euler[P::ArmR] = {armSwing * s, 0, -6};
  // The elbows keep a fixed bend that grows with the swing: 18 * 1.4 + 10 = 35.2 degrees for a
  // walk, 68.8 for a run.
  p.euler[P::ForearmL] = {armSwing * 1.4f + 10, 0, 0};
  p.euler[P::ForearmR] = {armSwing * 1.4f + 10, 0, 0};
  p.euler[P::Hips] = {-lean, 4 * s, 0};
  p.euler[P::Head] = {lean * 0.5f, 0, 0};
  // The absolute value lifts the body twice per cycle, highest as the legs pass each other.
  p.lift = bounce * std::fabs(c);
  return p;
}

// The clamp keeps the rate between 0.7 and 2.2 strides per second; speed 0.5 gives 1.45.
P::Pose Walk(float seconds, float speed) {
  float rate = 0.7f + 1.5f * Mathf::Clamp(speed, 0.0f, 1.0f);
  return Stride(seconds, rate, 24, 30, 18, 2, 0.01f);
}

// Speeds above 6 no longer quicken the legs: speed 5 gives 2.65 cycles per second, and the limit
// is 2.9.
P::Pose Run(float seconds, float speed) {
  float rate = 1.4f + 0.25f * Mathf::Clamp(speed, 0.0f, 6.0f);
  return Stride(seconds, rate, 48, 80, 42, 12, 0.035f);
}

// Opposite limbs work together. At s = 1 the left arm reaches up to 172 degrees with its elbow
// nearly straight, while the right leg is drawn up to 75.
P::Pose Climb(float seconds) {
  P::Pose p;
  float s = Wave(seconds, 1.2f);
  p.euler[P::ArmL] = {150 + 22 * s, 0, 10};
  p.euler[P::ArmR] = {150 - 22 * s, 0, -10};
  p.euler[P::ForearmL] = {20 - 15 * s, 0, 0};
  p.euler[P::ForearmR] = {20 + 15 * s, 0, 0};
  p.euler[P::LegL] = {40 - 35 * s, 0, 0};
  p.euler[P::LegR] = {40 + 35 * s, 0, 0};
  p.euler[P::ShinL] = {-70 + 30 * s, 0, 0};
  p.euler[P::ShinR] = {-70 - 30 * s, 0, 0};
  p.euler[P::Head] = {8, 0, 0};
  return p;
}

P::Pose Jump(float seconds) {
  P::Pose p;
  float s = Wave(seconds, 3.0f);
  p.euler[P::ArmL] = {20, 0, 145 + 10 * s};
  p.euler[P::ArmR] = {20, 0, -145 - 10 * s};
  p.euler[P::LegL] = {70, 0, 8};
  p.euler[P::LegR] = {55, 0, -8};
  p.euler[P::ShinL] = {-110, 0, 0};
  p.euler[P::ShinR] = {-95, 0, 0};
  p.euler[P::Head] = {10, 0, 0};
  p.lift = 0.05f;
  return p;
}

}  // namespace

// The order of the tests is the priority: a jump beats every state, and Running, Walking and
// Falling beat the climb flag.
FigurePoser::Pose FigurePoser::PoseFor(std::string_view state, float t, const Inputs& in) {
  if (in.jump) return Jump(t);
  if (state == "Running") return Run(t, in.speed);
  if (state == "Walking") return Walk(t, in.speed);
  if (state == "Falling") {
    Pose p;
    float s = Wave(t, 2.5f);
    p.euler[ArmL] = {10, 0, 135 + 25 * s};
    // Both arms add the same signed wave, so they flail in turn: at s = 1 the left is at 160
    // degrees and the right at -110.
    p.euler[ArmR] = {10, 0, -135 + 25 * s};
    p.euler[ForearmL] = {30 - 20 * s, 0, 0};
    p.euler[ForearmR] = {30 + 20 * s, 0, 0};
    p.euler[LegL] = {25 * s, 0, 15};
    p.euler[LegR] = {-25 * s, 0, -15};
    p.euler[ShinL] = {-40, 0, 0};
    p.euler[ShinR] = {-40, 0, 0};
    p.euler[Head] = {15, 0, 0};
    return p;
  }
  // The idles and the default locomotion state: climbing overrides them while the flag is up, and
  // a locomotion speed makes the default state walk or run.
  if (in.climb) return Climb(t);
  if (state == "Locomotion") {
    // Exactly 0.5 already runs; exactly 0.05 still rests.
    if (in.speed >= 0.5f) return Run(t, in.speed);
    if (in.speed > 0.05f) return Walk(t, in.speed);
    return Rest(t);
  }
  // The idles start from Rest and replace just the joints they name, so the others go on
  // breathing. An unknown name falls through with Rest unchanged.
  Pose p = Rest(t);
  if (state == "Idle_Wave") {
    p.euler[ArmR] = {10, 0, -150};
    p.euler[ForearmR] = {0, 0, -15 + 28 * Wave(t, 1.8f)};
    p.euler[Head] = {-4, 0, 6};
  } else if (state == "Idle_WipeMouth") {
    p.euler[ArmR] = {70, 0, -15};
    p.euler[ForearmR] = {115, 12 * Wave(t, 2.5f), 0};
    p.euler[Head] = {-6, 0, 0};
  } else if (state == "Idle_CheckTime") {
    p.euler[ArmL] = {45, 0, 5};
    p.euler[ForearmL] = {85, -50, 0};
    // Looks down at the wrist, now and then.
    p.euler[Head] = {-22 + 6 * Wave(t, 0.5f), -18, 0};
  } else if (state == "Idle_Smoking") {
    float cycle = std::fmod(t, 3.0f);
    // The hand is up at 0.75 seconds, back down at 1.5 and stays down for the rest of the 3 second
    // cycle.
    float toMouth = cycle < 1.5f ? std::sin(Mathf::PI * cycle / 1.5f) : 0.0f;
    p.euler[ArmR] = {20 + 50 * toMouth, 0, -12};
    p.euler[ForearmR] = {40 + 80 * toMouth, 0, 0};
    p.euler[ArmL] = {0, 0, 35};
    p.euler[ForearmL] = {0, 0, -85};
    p.euler[Head] = {8 * toMouth, 0, 0};
  } else if (state == "Idle_SexyDance") {
    float s = Wave(t, 1.0f);
    float c = Wave(t, 1.0f, 0.25f);
    p.euler[Hips] = {0, 20 * s, 8 * c};
    p.euler[ArmL] = {15, 0, 150 + 18 * c};
    p.euler[ArmR] = {15, 0, -150 + 18 * c};
    p.euler[ForearmL] = {35 + 20 * s, 0, 0};
    p.euler[ForearmR] = {35 - 20 * s, 0, 0};
    p.euler[LegL] = {15 * std::fmax(0.0f, s), 0, 4};
    p.euler[LegR] = {15 * std::fmax(0.0f, -s), 0, -4};
    p.euler[ShinL] = {-30 * std::fmax(0.0f, s), 0, 0};
    p.euler[ShinR] = {-30 * std::fmax(0.0f, -s), 0, 0};
    p.euler[Head] = {0, -10 * s, -8 * c};
    // Runs from -0.02 to 0, so the dance dips the hips and never raises them above rest.
    p.lift = 0.02f * std::fabs(s) - 0.02f;
  } else if (state == "Idle_CrossedArms") {
    p.euler[ArmL] = {28, 0, 12};
    p.euler[ArmR] = {28, 0, -12};
    p.euler[ForearmL] = {95, 72, 0};
    p.euler[ForearmR] = {95, -72, 0};
    p.euler[Head] = {4, 10 * Wave(t, 0.25f), 0};
  }
  return p;
}

// Mixes the Euler numbers one by one, not the rotations: halfway from -150 to 150 is 0, through
// the hanging arm.
FigurePoser::Pose FigurePoser::Blend(const Pose& a, const Pose& b, float t) {
  Pose out;
  for (std::size_t i = 0; i < out.euler.size(); ++i) out.euler[i] = Vector3::Lerp(a.euler[i], b.euler[i], t);
  out.lift = Mathf::Lerp(a.lift, b.lift, t);
  return out;
}

FigurePoser::Pose FigurePoser::CurrentPose() const {
  if (!animator_) animator_ = GetComponent<Animator>();
  const Animator* animator = animator_.get();
  // The empty name matches no state, which leaves Rest at time 0.
  if (!animator || !animator->controller()) return PoseFor("", 0, {});
  // Only parameters the controller declares are read: a controller from elsewhere may lack some.
  const AnimatorController& controller = *animator->controller();
  // An empty climbBool counts as undeclared and so turns climbing off.
  auto has = [&](std::string_view name) { return !name.empty() && controller.FindParameter(name) != nullptr; };
  Inputs in;
  if (has("Speed_f")) in.speed = animator->GetFloat("Speed_f");
  in.jump = has("Jump_b") && animator->GetBool("Jump_b");
  in.climb = has(climbBool) && animator->GetBool(climbBool);
  Pose now = PoseFor(animator->currentState(), animator->currentStateTime(), in);
  if (!animator->isInTransition()) return now;
  const AnimatorState* prev = animator->controller()->FindState(animator->previousState());
  // The animator gives the old state's time in state lengths, while PoseFor wants seconds: 0.5 of
  // a 1.2 second state is 0.6. A state that isn't found counts as one second long.
  float prevSeconds = animator->previousNormalizedTime() * (prev ? prev->length : 1.0f);
  // Both poses use the current inputs, so a jump shows at once, even in the middle of a fade.
  return Blend(PoseFor(animator->previousState(), prevSeconds, in), now, animator->blendWeight());
}

void FigurePoser::OnUpdate() {
  Bind(joints);
  DriveLater();
}

// The index is the Joint value, so joints must be filled in enum order. Empty entries are skipped.
void FigurePoser::Apply(const Pose& pose) {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    if (Transform* j = joints[i].get()) j->SetLocalRotation(Quaternion::Euler(pose.euler[i]));
  }
  if (Transform* hips = joints[Hips].get()) {
    Vector3 p = hips->localPosition();
    // The height is set from hipsRestY, not added to the current one, so lifts don't pile up over
    // the frames. x and z stay as they were.
    hips->SetLocalPosition({p.x, hipsRestY + pose.lift, p.z});
  }
}

}  // namespace vandrel
