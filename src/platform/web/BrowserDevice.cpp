/*
 * Answers each question by asking the browser anew through a small JavaScript function, so a
 * changed language or connection shows at the next call.
 */
#include "platform/web/BrowserDevice.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Keeps only the part before the first dash: "en-GB" gives "en". The text is allocated on the C
// heap, and language() frees it.
EM_JS(char*, browser_language, (), {
    const tag = (navigator.language || 'en').toLowerCase().split('-')[0];
    return allocateUTF8(tag);
});
EM_JS(int, browser_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(double, browser_now_ms, (), { return Date.now(); });
// Date's offset is minutes west of UTC; ours is seconds east.
EM_JS(int, browser_utc_offset_seconds, (double utcMs), { return -new Date(utcMs).getTimezoneOffset() * 60; });

}  // namespace

std::string BrowserDevice::language() const {
    char* tag = browser_language();
    std::string result = tag;
    std::free(tag);
    return result;
}

bool BrowserDevice::online() const { return browser_online() != 0; }

std::int64_t BrowserDevice::nowUtcSeconds() const { return std::int64_t(std::floor(browser_now_ms() / 1000)); }

// JavaScript counts milliseconds, hence the 1000. The offset is the one in force at that moment,
// so summer time follows the date asked about.
std::int32_t BrowserDevice::utcOffsetSecondsAt(std::int64_t utcSeconds) const {
    return browser_utc_offset_seconds(double(utcSeconds) * 1000);
}

}  // namespace engine
