#pragma once

#include "platform/services/GameServices.h"

namespace vandrel {

// Stands in where there are no game services: logs each call; nobody is ever signed in, and every
// authenticate and report answers false on the main thread.
class NullGameServices : public GameServices {
 public:
  [[nodiscard]] bool IsLocalUserAuthenticated() override;
  [[nodiscard]] std::string LocalUserName() override;
  void AuthenticateLocalUser(ResultCallback callback) override;
  void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) override;
  void ShowLeaderboards() override;
  void ActivateBackend(GameServicesBackend backend) override;
};

}  // namespace vandrel
