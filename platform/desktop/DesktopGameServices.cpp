/*
 * Keeps the best score of each board in a text file, and holds no score table in memory between
 * calls. ReportScore works only once AuthenticateLocalUser has set signedIn_; it loads the whole
 * file, raises at most one entry and hands the whole text over for writing. ShowLeaderboards reads
 * the file afresh and lists it in an overlay. Outcomes go back to the caller through Post, which
 * puts the callback on the main-thread queue.
 */
#include "platform/desktop/DesktopGameServices.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopOverlay.h"

namespace vandrel {

DesktopGameServices::DesktopGameServices(std::string dataFolder, std::string userName)
    : dataFolder_(std::move(dataFolder)), userName_(std::move(userName)) {
  // Without a given name the USER variable is taken; if that is unset or empty, the name is
  // "Player".
  if (userName_.empty()) {
    const char* user = std::getenv("USER");
    userName_ = user && *user ? user : "Player";
  }
}

std::string DesktopGameServices::filePath() const { return Files::Join(dataFolder_, kFileName); }

void DesktopGameServices::Post(ResultCallback cb, bool ok) {
  // Calling an empty std::function would throw, so a caller that wants no answer is dropped here.
  if (!cb) return;
  PostToMainThread([cb = std::move(cb), ok] { cb(ok); });
}

void DesktopGameServices::AuthenticateLocalUser(ResultCallback callback) {
  signedIn_ = true;
  Log::Info("game services: signed in as " + userName_);
  Post(std::move(callback), true);
}

void DesktopGameServices::ActivateBackend(GameServicesBackend /*backend*/) {
  backendActive_ = true;
  Log::Info("game services: backend activated");
}

std::optional<std::map<std::string, std::int64_t>> DesktopGameServices::ReadScores() const {
  std::map<std::string, std::int64_t> out;
  Files::Read file = Files::ReadFile(filePath());
  // A failed read gives nullopt, which ReportScore must be able to tell from a file with no
  // scores.
  if (file.failed()) return std::nullopt;
  std::istringstream lines(file.text);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines may end in CR LF when the file went through another system.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    std::int64_t v = 0;
    const char* b = line.data() + tab + 1;
    const char* e = line.data() + line.size();
    auto [end, ec] = std::from_chars(b, e, v);
    // The number must fill the rest of the line: "easy<TAB>12" is kept, "easy<TAB>12x" and
    // "easy<TAB>" are skipped. If a board occurs twice, its last line wins.
    if (ec != std::errc() || end != e) continue;
    out[line.substr(0, tab)] = v;
  }
  return out;
}

std::map<std::string, std::int64_t> DesktopGameServices::StoredScores() const {
  // Turns a failed read into an empty map, which is fine for display but must not be the base of a
  // rewrite.
  return ReadScores().value_or(std::map<std::string, std::int64_t>{});
}

void DesktopGameServices::ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) {
  // A tab or line break in the id would break the line format: board "a<TAB>b" would be read back
  // as board "a" with "b" in its score, and skipped.
  if (!signedIn_ || boardId.empty() || boardId.find_first_of("\t\n\r") != std::string::npos) {
    Log::Warning("game services: score not reported (" + std::string(signedIn_ ? "bad board id" : "not signed in") +
                 ")");
    Post(std::move(done), false);
    return;
  }
  auto stored = ReadScores();
  if (!stored) {
    // Rewriting it from what could not be read would lose every other board's best.
    Log::Error("game services: score not reported, " + filePath() + " cannot be read");
    Post(std::move(done), false);
    return;
  }
  auto& scores = *stored;
  auto it = scores.find(boardId);
  // With 120 stored, 90 changes nothing and 150 replaces it. A board's first score is stored
  // whatever its value, even a negative one.
  if (it == scores.end() || score > it->second) scores[boardId] = score;
  std::string text;
  for (const auto& [board, best] : scores) text += board + "\t" + std::to_string(best) + "\n";
  bool ok = Files::CreateDirectories(dataFolder_);
  if (ok) Files::WriteLater(filePath(), std::move(text));
  Log::Info("game services: score " + std::to_string(score) + " reported to " + boardId);
  Post(std::move(done), ok);
}

void DesktopGameServices::ShowLeaderboards() {
  auto scores = StoredScores();
  std::string body;
  if (scores.empty()) body = "No scores yet.";
  for (const auto& [board, best] : scores) body += board + ":  " + std::to_string(best) + "\n";
  DesktopOverlay* o = DesktopOverlay::Open("Leaderboards", "Leaderboards", body);
  o->PauseGameWhileOpen();
  // The handlers hold a Ref and test it, so a call after the panel has gone does nothing.
  Ref<DesktopOverlay> ref(o);
  o->AddButton("Close", [ref] {
    if (DesktopOverlay* ov = ref.get()) ov->Close();
  });
  o->onEscape = [ref] {
    if (DesktopOverlay* ov = ref.get()) ov->Close();
  };
  Log::Info("game services: leaderboard screen shown");
}

}  // namespace vandrel
