/*
 * Answers the game's questions about the machine it runs on. The language is settled once, at
 * construction, from the setting or else the locale variables. Reachability is looked up while the
 * game runs, unless a setting decides it, by matching the running network interfaces against those
 * named in the kernel's route tables.
 */
#include "platform/desktop/DesktopDevice.h"

#include "platform/headless/ScriptedDevice.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {
std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Interfaces that carry a route, read from the kernel's routing tables.
std::set<std::string> routedInterfaces() {
    std::set<std::string> names;
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string name;
        if (fields >> name) names.insert(name);
    }
    std::ifstream v6("/proc/net/ipv6_route");
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string field, name;
        // The interface name is the tenth field of an IPv6 route line; the loop ends with it in
        // name.
        for (int i = 0; i < 10 && fields >> field; ++i) name = field;
        if (!name.empty()) names.insert(name);
    }
    return names;
}
}  // namespace

// language_ is initialised from settings_, not from the moved-from parameter, so settings_ must
// stay declared before it.
DesktopDevice::DesktopDevice(Settings settings, Environment environment)
    : settings_(std::move(settings)),
      language_(settings_.language ? ScriptedDevice::languageCode(*settings_.language)
                                   : localeLanguage(environment)) {}

DesktopDevice::DesktopDevice(Settings settings) : DesktopDevice(std::move(settings), processEnvironment) {}

std::string DesktopDevice::localeLanguage(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = environment(name);
        if (!value || value->empty()) continue;
        // "C.UTF-8" ends here too. The first variable that is not empty decides; the later ones
        // are not read.
        if (*value == "C" || *value == "POSIX" || value->rfind("C.", 0) == 0) return "en";
        return ScriptedDevice::languageCode(*value);
    }
    return "en";
}

bool DesktopDevice::online() const {
    if (settings_.online) return *settings_.online;
    using namespace std::chrono;
    std::int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // A negative lastAskedMs_ means not asked yet. An answer taken at 5000 ms serves until 5999 ms
    // and is renewed at 6000. The steady clock keeps changes of the wall clock out of this.
    if (lastAskedMs_ < 0 || now - lastAskedMs_ >= 1000) {
        lastAnswer_ = systemHasNetworkRoute();
        lastAskedMs_ = now;
    }
    return lastAnswer_;
}

bool systemHasNetworkRoute() {
    std::set<std::string> routed = routedInterfaces();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // Loopback has to be skipped by its flag, since the IPv6 route table can name it even with
        // no network.
        if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        if (!(a->ifa_flags & IFF_RUNNING)) continue;
        found = routed.count(a->ifa_name) > 0;
    }
    freeifaddrs(list);
    return found;
}

std::int64_t DesktopDevice::nowUtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t DesktopDevice::utcOffsetSecondsAt(std::int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // A time that cannot be broken down is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace engine
