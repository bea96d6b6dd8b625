/*
 * Gives each platform kind a fixed lower-case name.
 */
#include "platform/Device.h"

namespace engine {

const char* platformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IOS: return "ios";
        case PlatformKind::Editor: return "editor";
        case PlatformKind::Other: return "other";
    }
    // Reached only by a value that matches no enumerator.
    return "other";
}

}  // namespace engine
