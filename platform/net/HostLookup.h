#pragma once

#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

namespace vandrel::net {

// Looks a host name up (blocking) and gives its first IPv4 address. A dotted address gives
// itself without a lookup; text made only of digits and dots that is no strict dotted quad
// gives nothing, rather than the resolver's old short forms ("1.2.3" as 1.2.0.3).
[[nodiscard]] std::optional<Ipv4Address> ResolveHost(const std::string& host);

// The device's first non-loopback IPv4 address on an interface that is up, else 127.0.0.1.
[[nodiscard]] Ipv4Address LocalIpv4Address();

}  // namespace vandrel::net
