/*
 * Reports a signed-out user and refuses each authenticate and score request. The refusal is posted
 * rather than called directly, so the caller has returned from its request before it hears the
 * answer.
 */
#include "platform/services/null/NullGameServices.h"

#include <utility>

#include "platform/core/Log.h"

namespace vandrel {

// Asked every frame in a peer round: these answer without a log line.
bool NullGameServices::IsLocalUserAuthenticated() { return false; }

std::string NullGameServices::LocalUserName() { return {}; }

void NullGameServices::AuthenticateLocalUser(ResultCallback callback) {
  Log::Info("Game services (none): authenticate local user: not signed in");
  // The closure holds only the callback and nothing of this object. An empty callback is not
  // posted, as calling it would throw std::bad_function_call.
  if (callback) PostToMainThread([callback = std::move(callback)] { callback(false); });
}

void NullGameServices::ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) {
  Log::Info("Game services (none): report score " + std::to_string(score) + " to board \"" + boardId +
            "\": not signed in");
  if (done) PostToMainThread([done = std::move(done)] { done(false); });
}

void NullGameServices::ShowLeaderboards() { Log::Info("Game services (none): show leaderboards"); }

void NullGameServices::ActivateBackend(GameServicesBackend backend) {
  // A backend other than GooglePlayGames is logged as "?".
  const char* name = backend == GameServicesBackend::GooglePlayGames ? "Google Play Games" : "?";
  Log::Info(std::string("Game services (none): activate backend ") + name);
}

}  // namespace vandrel
