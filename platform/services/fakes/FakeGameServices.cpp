/*
 * Logs service calls by name with their arguments and answers them through the main thread queue.
 * An authenticate or score call either posts its callback with the outcome set at that moment or,
 * while holdCallbacks is set, parks it until CompleteAuthentication or CompleteReports posts it
 * with the outcome given there. The signed-in state changes when the posted authentication runs,
 * not when it is requested.
 */
#include "platform/services/fakes/FakeGameServices.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vandrel {

int FakeGameServices::CountOf(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool FakeGameServices::IsLocalUserAuthenticated() {
  ++stateQueries;
  return authenticated;
}

std::string FakeGameServices::LocalUserName() {
  ++stateQueries;
  return userName;
}

void FakeGameServices::AuthenticateLocalUser(ResultCallback callback) {
  calls.emplace_back("AuthenticateLocalUser");
  if (holdCallbacks) {
    // An empty callback is parked as well, so it counts in heldCallbacks and a later success still
    // signs the user in.
    heldAuth_.push_back(std::move(callback));
    return;
  }
  PostAuthentication(std::move(callback), authenticateSucceeds);
}

void FakeGameServices::ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) {
  calls.emplace_back("ReportScore");
  reports.push_back({score, boardId});
  if (holdCallbacks) {
    heldReports_.push_back(std::move(done));
    return;
  }
  PostReport(std::move(done), reportSucceeds);
}

void FakeGameServices::ShowLeaderboards() { calls.emplace_back("ShowLeaderboards"); }

void FakeGameServices::ActivateBackend(GameServicesBackend backend) {
  calls.emplace_back("ActivateBackend");
  activations.push_back(backend);
}

void FakeGameServices::ReportProgress(const std::string& achievementId, double percent, ResultCallback done) {
  calls.emplace_back("ReportProgress");
  progressReports.push_back({achievementId, percent});
  PostReport(std::move(done), reportSucceeds);
}

void FakeGameServices::LoadAchievements(AchievementsCallback callback) {
  calls.emplace_back("LoadAchievements");
  if (!callback) return;
  // The list is copied into the closure now, so changes to `achievements` after the call do not
  // reach an answer already queued.
  PostToMainThread([callback = std::move(callback), list = achievements] { callback(list); });
}

void FakeGameServices::CompleteAuthentication(bool success) {
  std::vector<ResultCallback> held;
  // The swap empties the member before posting, so heldCallbacks drops at once although the
  // callbacks run later, and no callback can be posted twice.
  held.swap(heldAuth_);
  for (auto& callback : held) PostAuthentication(std::move(callback), success);
}

void FakeGameServices::CompleteReports(bool success) {
  std::vector<ResultCallback> held;
  held.swap(heldReports_);
  for (auto& done : held) PostReport(std::move(done), success);
}

// The closure keeps a weak pointer, so a queued answer does not prolong the service's life; if the
// service is gone, neither the state nor the callback is touched. `authenticated` is set first so
// that the callback already sees the user signed in. An empty callback still gets this far,
// because the state change is needed without it.
void FakeGameServices::PostAuthentication(ResultCallback callback, bool success) {
  std::weak_ptr<PlatformService> self = weak_from_this();
  PostToMainThread([self, callback = std::move(callback), success] {
    auto alive = std::static_pointer_cast<FakeGameServices>(self.lock());
    if (!alive) return;
    if (success) alive->authenticated = true;
    if (callback) callback(success);
  });
}

void FakeGameServices::PostReport(ResultCallback done, bool success) {
  if (!done) return;
  PostToMainThread([done = std::move(done), success] { done(success); });
}

}  // namespace vandrel
