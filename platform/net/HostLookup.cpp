/*
 * Finds IPv4 addresses through the system: one for a host name, and one of this machine's own.
 * Both functions take the first suitable entry of a list the system allocates, and leave the loop
 * by break so that the list is freed on every path. A name lookup may block the calling thread.
 */
#include "platform/net/HostLookup.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace vandrel::net {

std::optional<Ipv4Address> ResolveHost(const std::string& host) {
  // c_str() would end at an embedded zero byte, and a different, shorter name would be looked up.
  if (host.empty() || host.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  if (const auto dotted = ParseIpv4(host)) {
    return dotted;
  }
  // Digits and dots that ParseIpv4 refused stop here, since getaddrinfo would accept short forms
  // such as "127.1" as 127.0.0.1.
  if (std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) {
    return std::nullopt;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  std::optional<Ipv4Address> result;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family == AF_INET && entry->ai_addr != nullptr && entry->ai_addrlen >= sizeof(sockaddr_in)) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
      // Socket addresses are in network byte order; FromValue gets the value in host order.
      result = Ipv4Address::FromValue(ntohl(address->sin_addr.s_addr));
      break;
    }
  }
  ::freeaddrinfo(found);
  return result;
}

Ipv4Address LocalIpv4Address() {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) {
    return Ipv4Address::Loopback();
  }
  std::optional<Ipv4Address> result;
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    // An interface can be listed without an address, so the null test must come first.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0 ||
        (entry->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const Ipv4Address candidate = Ipv4Address::FromValue(ntohl(address->sin_addr.s_addr));
    if (!candidate.IsLoopback() && !candidate.IsAny()) {
      result = candidate;
      break;
    }
  }
  ::freeifaddrs(interfaces);
  return result.value_or(Ipv4Address::Loopback());
}

}  // namespace vandrel::net
