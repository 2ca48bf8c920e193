#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/PlatformService.h"

namespace vandrel {

// A service that can be made the backend of the game-services interface.
enum class GameServicesBackend { GooglePlayGames };

// Local-user sign-in and leaderboards. Calls on the main thread; callbacks arrive on the main thread.
class GameServices : public PlatformService {
 public:
  using ResultCallback = std::function<void(bool success)>;

  [[nodiscard]] virtual bool IsLocalUserAuthenticated() = 0;
  // Empty when nobody is signed in.
  [[nodiscard]] virtual std::string LocalUserName() = 0;
  virtual void AuthenticateLocalUser(ResultCallback callback) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ActivateBackend(GameServicesBackend backend) = 0;
};

}  // namespace vandrel
