#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vandrel {

// MD5 digests as 32 lowercase hex digits. An instance reuses its digest state, so one instance
// belongs to one thread; the static Hex needs no instance.
class Md5 {
 public:
  Md5();
  Md5(Md5&&) noexcept;
  Md5& operator=(Md5&&) noexcept;
  ~Md5();

  // "" only if the crypto library refuses MD5 (a FIPS-only build).
  [[nodiscard]] std::string ComputeHex(std::span<const std::uint8_t> bytes);
  [[nodiscard]] std::string ComputeHex(std::string_view text);

  [[nodiscard]] static std::string Hex(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace vandrel
