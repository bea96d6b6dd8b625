/*
 * Loads the page's stored items into memory_ once, in the constructor; from then on reads are
 * answered from memory alone. A setter changes memory first and then writes the item through to
 * localStorage, so the game sees its new value even when the browser refuses it. Text coming back
 * from JavaScript is heap memory that takeText copies and frees.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {

// Items are "trainride:" + key; values "i:" + a whole number or "t:" + text.
EM_JS(char*, storage_items, (), {
    const items = {};
    try {
        for (let i = 0; i < localStorage.length; i++) {
            const name = localStorage.key(i);
            // Other items of the same site are passed over; 10 is the length of the prefix, so the
            // names come back as the game's own keys.
            if (name.startsWith('trainride:')) items[name.slice(10)] = localStorage.getItem(name);
        }
    } catch (error) {
        // The leading '!' marks an error: the JSON of an object starts with '{', so the
        // constructor can tell the two apart by the first character.
        return allocateUTF8('!' + (error.message || String(error)));
    }
    return allocateUTF8(JSON.stringify(items));
});
EM_JS(char*, storage_write, (const char* key, const char* value), {
    try {
        localStorage.setItem('trainride:' + UTF8ToString(key), UTF8ToString(value));
        // Zero arrives in C++ as a null pointer, which takeText turns into the empty string that
        // write() takes for success.
        return 0;
    } catch (error) {
        return allocateUTF8(error.message || String(error));
    }
});

std::string takeText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// Accepts the text only when all of it is a number that fits 32 bits: "12x" and "2147483648" both
// fail, and out then stays as it was. The empty text needs its own check, since strtoll would stop
// at its end and pass it as 0.
bool readInt(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = std::int32_t(value);
    return true;
}

}  // namespace

BrowserStorage::BrowserStorage(Log log) : log_(std::move(log)) {
    const std::string items = takeText(storage_items());
    if (!items.empty() && items[0] == '!') {
        log_("the browser's storage cannot be read (" + items.substr(1) + "); the game keeps its state in memory");
        // Later writes are still tried, but their refusals are not logged again.
        refusedLogged_ = true;
        return;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // store starts empty.
    const auto saved = nlohmann::json::parse(items, nullptr, false);
    if (!saved.is_object()) return;
    for (const auto& [key, item] : saved.items()) {
        const std::string value = item.is_string() ? item.get<std::string>() : std::string();
        std::int32_t number = 0;
        // "i:42" is stored as 42. "i:4x" fails in readInt, does not start with "t:" either, and so
        // ends at the log line.
        if (value.rfind("i:", 0) == 0 && readInt(value.substr(2), number)) memory_.setInt(key, number);
        else if (value.rfind("t:", 0) == 0) memory_.setText(key, value.substr(2));
        else log_("the saved value of " + key + " cannot be read; it is left out");
    }
}

std::int32_t BrowserStorage::getInt(std::string_view key, std::int32_t defaultValue) const {
    return memory_.getInt(key, defaultValue);
}

void BrowserStorage::setInt(std::string_view key, std::int32_t value) {
    memory_.setInt(key, value);
    write(key, "i:" + std::to_string(value));
}

std::string BrowserStorage::getText(std::string_view key, std::string_view defaultValue) const {
    return memory_.getText(key, defaultValue);
}

void BrowserStorage::setText(std::string_view key, std::string_view value) {
    memory_.setText(key, value);
    write(key, "t:" + std::string(value));
}

// Every change is already written.
void BrowserStorage::save() {}

void BrowserStorage::write(std::string_view key, const std::string& stored) {
    const std::string name(key);
    const std::string refusal = takeText(storage_write(name.c_str(), stored.c_str()));
    if (refusal.empty() || refusedLogged_) return;
    refusedLogged_ = true;
    log_("the browser refused to store " + name + " (" + refusal + "); the game keeps its state in memory");
}

}  // namespace engine
