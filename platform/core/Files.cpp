#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"

namespace vandrel {

namespace {
// Read on the save writer's thread.
std::atomic<void (*)(const std::string&)> beforeRenameHook{nullptr};
}

Files::Read Files::ReadFile(const std::string& path) {
  Read r;
  if (auto pending = SaveWriter::Pending(path)) {
    r.status = Read::Status::Ok;
    r.text = std::move(*pending);
    return r;
  }
  auto fail = [&](int err) {
    r.status = Read::Status::Failed;
    r.text.clear();
    r.error = std::strerror(err);
    Log::Error("cannot read " + path + ": " + r.error);
    return r;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return r;  // Missing
    return fail(errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return fail(err);
  }
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
    r.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.status = Read::Status::Ok;
  return r;
}

bool Files::Exists(const std::string& path) {
  if (SaveWriter::HasPending(path)) return true;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
  Read r = ReadFile(path);
  if (!r.ok()) return std::nullopt;
  return std::vector<std::uint8_t>(r.text.begin(), r.text.end());
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  Read r = ReadFile(path);
  if (!r.ok()) return std::nullopt;
  return std::move(r.text);
}

void Files::WriteLater(const std::string& path, std::string text, std::vector<std::string> after) {
  SaveWriter::Submit(path, std::move(text), std::move(after));
}

bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size) {
  // A queued older content must not land over this one afterwards.
  if (SaveWriter::HasPending(path)) (void)SaveWriter::Flush();
  return WriteDurable(path, data, size);
}

int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0 || name.size() != at + 5 + 6) continue;
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    if (std::filesystem::remove(it->path(), kindError)) ++removed;
  }
  if (removed > 0) Log::Info("removed " + std::to_string(removed) + " temporary files of unfinished saves in " + dir);
  return removed;
}

namespace {

// "NAME.tmp-" and six letters or digits, the shape RemoveLeftoverTemporaries knows. Made from a
// counter mixed with the process's id and start time: no system call per name, and O_EXCL still
// refuses a name that is taken.
void AppendTemporarySuffix(std::string& name) {
  static std::atomic<std::uint64_t> counter{(static_cast<std::uint64_t>(::getpid()) << 32) ^
                                            static_cast<std::uint64_t>(std::time(nullptr))};
  std::uint64_t x = counter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  name += ".tmp-";
  for (int i = 0; i < 6; ++i, x /= 62) name += kLetters[x % 62];
}

int OpenFolder(const std::string& dir) {
  return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool Files::WriteDurable(const std::string& path, const void* data, std::size_t size, std::string* error,
                         std::string* spare) {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    else
      Log::Error("cannot write " + path + ": " + why);
    return false;
  };
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
  const char* name = slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1;
  // The folder is opened once: the temporary file is made, renamed and synced in that very folder,
  // and a folder that is there costs no further look-up (a missing one is made, once).
  int dirFd = OpenFolder(dir);
  if (dirFd < 0 && errno == ENOENT) {
    if (!CreateDirectories(dir)) return fail("its folder cannot be made");
    dirFd = OpenFolder(dir);
  }
  if (dirFd < 0) return fail(errno == ENOTDIR ? "its folder cannot be made" : std::strerror(errno));
  // The file as it was before this write: written over only when no other name shares it.
  auto sole = [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; };
  std::string tempName;
  int fd = -1;
  bool reused = false;
  bool longer = false;  // the reused spare is longer than the new content
  if (spare && !spare->empty()) {
    // The spare holds the content this file had before its last write, under a temporary name only.
    tempName = std::string(name) + *spare;
    fd = ::openat(dirFd, tempName.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    reused = fd >= 0 && ::fstat(fd, &st) == 0 && sole(st);
    // It must end up as a fresh temporary file would: as long as the content, and private.
    if (reused && (st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) reused = false;
    if (reused) longer = st.st_size > static_cast<off_t>(size);
    if (fd >= 0 && !reused) ::close(fd);
    if (!reused) fd = -1;
    spare->clear();  // written into now, or gone
  }
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = name;
    AppendTemporarySuffix(tempName);
    fd = ::openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) {
    const int err = errno;
    ::close(dirFd);
    return fail(std::strerror(err));
  }
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  int err = 0;
  while (left > 0 && err == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) err = errno;
      continue;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (err == 0 && longer && ::ftruncate(fd, static_cast<off_t>(size)) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (auto hook = beforeRenameHook.load(); err == 0 && hook) hook(path + (tempName.c_str() + std::strlen(name)));
  // With a spare wanted, the new file and the old one trade names in one step: the old one becomes
  // the next spare, so no file is made or freed per write. Else (or where the file system cannot)
  // a plain rename replaces the old file.
  bool traded = false;
  struct stat old {};
  if (err == 0 && spare && ::fstatat(dirFd, name, &old, AT_SYMLINK_NOFOLLOW) == 0 && sole(old))
    traded = ::renameat2(dirFd, tempName.c_str(), dirFd, name, RENAME_EXCHANGE) == 0;
  if (err == 0 && !traded && ::renameat(dirFd, tempName.c_str(), dirFd, name) != 0) err = errno;
  if (err != 0) {
    ::unlinkat(dirFd, tempName.c_str(), 0);
    ::close(dirFd);
    return fail(std::strerror(err));
  }
  // The rename itself lasts only once the folder's entry is on disk; until then the old file is
  // still the one on disk, so it is kept as the spare only once that is done.
  const bool entrySynced = ::fsync(dirFd) == 0;
  ::close(dirFd);
  if (traded && entrySynced) *spare = tempName.substr(std::strlen(name));
  return true;
}

void Files::RemoveSpare(const std::string& path, const std::string& spare) {
  if (!spare.empty()) (void)::unlink((path + spare).c_str());
}

bool Files::CreateDirectories(const std::string& path) {
  if (path.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool Files::Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

std::string Files::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

void Files::SetBeforeRenameHookForTests(void (*hook)(const std::string&)) { beforeRenameHook.store(hook); }

std::string DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "vandrel");
  if (const char* home = std::getenv("HOME"); home && *home) return Files::Join(home, ".local/share/vandrel");
  return "vandrel-data";
}

}  // namespace vandrel
