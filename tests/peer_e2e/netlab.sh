#!/bin/sh
# A small network of test hosts for the multiplayer tests, all inside network namespaces made here.
#   netlab.sh up   PREFIX HOSTS DELAY_MS JITTER_MS LOSS_PERCENT DIR [SERVICE_LOSS_PERCENT]
#   netlab.sh down PREFIX HOSTS DIR
# Host i (1..HOSTS) is namespace PREFIX"h"i with address 10.231.0.i; the namespace PREFIX"n" holds
# the shared bridge (10.231.0.254, where the matchmaking service runs). Every host's link goes
# through a vde hub and wirefilter, which delays both directions by DELAY+-JITTER; each host drops
# LOSS percent of the datagrams that come from the other hosts, and SERVICE_LOSS percent (default 0)
# of those to and from the service.
set -eu
cmd=$1
prefix=$2
hosts=$3
net="${prefix}n"

down() {
  dir=$1
  for i in $(seq 1 "$hosts"); do
    [ -f "$dir/wf$i.pid" ] && kill -- "-$(cat "$dir/wf$i.pid")" 2>/dev/null || true
    [ -f "$dir/sw$i.pid" ] && kill "$(cat "$dir/sw$i.pid")" 2>/dev/null || true
    ip netns del "${prefix}h$i" 2>/dev/null || true
  done
  ip netns del "$net" 2>/dev/null || true
}

if [ "$cmd" = down ]; then
  down "$4"
  exit 0
fi

delay=$4
jitter=$5
loss=$6
dir=$7
sloss=${8:-0}
mkdir -p "$dir"
down "$dir"

ip netns add "$net"
ip -n "$net" link set lo up
ip -n "$net" link add br0 type bridge
ip -n "$net" addr add 10.231.0.254/24 dev br0
ip -n "$net" link set br0 up
for i in $(seq 1 "$hosts"); do
  h="${prefix}h$i"
  ip netns add "$h"
  ip -n "$h" link set lo up
  ip link add "vh$i" netns "$h" type veth peer name "vb$i" netns "$net"
  ip -n "$h" addr add "10.231.0.$i/24" dev "vh$i"
  ip -n "$h" link set "vh$i" up
  ip -n "$net" link add "brh$i" type bridge
  ip -n "$net" tuntap add "ta$i" mode tap
  ip -n "$net" tuntap add "tb$i" mode tap
  ip -n "$net" link set "vb$i" master "brh$i"
  ip -n "$net" link set "ta$i" master "brh$i"
  ip -n "$net" link set "tb$i" master br0
  for l in "vb$i" "ta$i" "tb$i" "brh$i"; do ip -n "$net" link set "$l" up; done
  ip netns exec "$net" vde_switch --daemon --hub --tap "ta$i" --sock "$dir/sw$i" --pidfile "$dir/sw$i.pid" \
    </dev/null >"$dir/sw$i.log" 2>&1
  ip netns exec "$net" setsid -f sh -c "echo \$\$ >'$dir/wf$i.pid'; sleep infinity | wirefilter -v '$dir/sw$i:tap://tb$i' -d $delay+$jitter" \
    </dev/null >"$dir/wf$i.log" 2>&1
  ip netns exec "$h" nft -f - <<NFT
table inet netlab {
  chain input {
    type filter hook input priority 0;
    ip saddr 10.231.0.0/24 ip saddr != 10.231.0.254 numgen random mod 100 < $loss drop
    ip saddr 10.231.0.254 numgen random mod 100 < $sloss drop
  }
  chain output {
    type filter hook output priority 0;
    ip daddr 10.231.0.254 numgen random mod 100 < $sloss drop
  }
}
NFT
done
# Static neighbours, so address resolution never waits behind the delay.
for i in $(seq 1 "$hosts"); do
  mac=$(ip -n "${prefix}h$i" -o link show "vh$i" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
  brmac=$(ip -n "$net" -o link show br0 | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
  ip -n "$net" neigh replace "10.231.0.$i" lladdr "$mac" dev br0
  for j in $(seq 1 "$hosts"); do
    [ "$i" = "$j" ] && continue
    ip -n "${prefix}h$j" neigh replace "10.231.0.$i" lladdr "$mac" dev "vh$j"
  done
  ip -n "${prefix}h$i" neigh replace 10.231.0.254 lladdr "$brmac" dev "vh$i"
done
# The hubs come up a moment after their start; wait until each pid file is there.
for i in $(seq 1 "$hosts"); do
  n=0
  while [ ! -s "$dir/sw$i.pid" ] || [ ! -s "$dir/wf$i.pid" ]; do
    n=$((n + 1)); [ $n -gt 50 ] && { echo "netlab: hub $i did not start" >&2; exit 1; }
    sleep 0.1
  done
done
