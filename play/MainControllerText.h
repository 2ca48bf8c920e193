#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace vandrel::uitext {

// "{0:Dn}": at least `digits` digits, zero-padded, the minus sign in front ("-05").
[[nodiscard]] inline std::string FormatD(long long value, int digits) {
  const bool negative = value < 0;
  std::string body = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
  return negative ? "-" + body : body;
}

// The first text label of an object and its children, depth first, skipping hidden children (the
// object itself counts even when its parent is hidden, as a fresh copy under a hidden panel is).
[[nodiscard]] inline Text* FirstTextLabel(Object* obj) {
  if (!obj) return nullptr;
  if (Text* t = obj->GetComponent<Text>()) return t;
  for (int i = 0; i < obj->childCount(); ++i) {
    Object* child = obj->GetChild(i);
    if (!child || !child->activeSelf()) continue;
    if (Text* t = FirstTextLabel(child)) return t;
  }
  return nullptr;
}

// Every `from` in `s` replaced by `to`.
[[nodiscard]] inline std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace vandrel::uitext
