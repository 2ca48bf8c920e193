#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace vandrel {

namespace {
void (*beforeRenameHook)(const std::string&) = nullptr;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (!dir.empty() && !CreateDirectories(dir)) return false;
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    Log::Error("cannot write " + path);
    return false;
  }
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && beforeRenameHook) beforeRenameHook(temp);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    Log::Error("cannot write " + path);
  }
  return ok;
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

void Files::SetBeforeRenameHookForTests(void (*hook)(const std::string&)) { beforeRenameHook = hook; }

std::string DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "vandrel");
  if (const char* home = std::getenv("HOME"); home && *home) return Files::Join(home, ".local/share/vandrel");
  return "vandrel-data";
}

}  // namespace vandrel
