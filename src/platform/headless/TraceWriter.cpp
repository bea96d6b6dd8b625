/*
 * Turns each event of a run into one line of JSON. The event methods only name their fields; write
 * stamps them with the frame and time it asks of when_ at that moment. Log texts are also kept in
 * log_ until clearLog, and faults are echoed to the error stream.
 */
#include "platform/headless/TraceWriter.h"

#include <cmath>

namespace engine {

using ojson = nlohmann::ordered_json;

TraceWriter::TraceWriter(std::ostream& out, std::ostream& errors, std::function<When()> when)
    : out_(out), errors_(errors), when_(std::move(when)) {}

void TraceWriter::write(const std::string& ev, ojson fields) {
    When when = when_();
    ojson line;
    line["ev"] = ev;
    line["frame"] = when.frame;
    // Microseconds are plenty, and spare readers sums like 0.19999999999999998.
    double t = std::round(when.time * 1e6) / 1e6;
    // A whole number of seconds is written as an integer, so 2.0 becomes 2.
    if (t == std::floor(t)) line["t"] = std::int64_t(t);
    else line["t"] = t;
    // Added last: a field called ev, frame or t would replace the stamp.
    for (auto& [key, value] : fields.items()) line[key] = value;
    // An indent of -1 keeps the object on one line, and invalid UTF-8 is replaced where dump would
    // otherwise throw.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void TraceWriter::onLog(std::string_view text) {
    log_.emplace_back(text);
    write("log", {{"text", std::string(text)}});
}

void TraceWriter::onSound(std::string_view clip, std::string_view object) {
    write("sound", {{"clip", std::string(clip)}, {"object", std::string(object)}});
}

void TraceWriter::onLink(std::string_view url) { write("url", {{"url", std::string(url)}}); }

void TraceWriter::onSave() { write("save", ojson::object()); }

void TraceWriter::onScene(std::string_view name, int index) {
    write("scene", {{"name", std::string(name)}, {"index", index}});
}

void TraceWriter::onAd(std::string_view op, std::string_view unit, const AdExtras& extras) {
    // Starts as an object so that no extras gives {} and not null.
    ojson e = ojson::object();
    for (const auto& [k, v] : extras) e[k] = v;
    write("ad", {{"op", std::string(op)}, {"unit", std::string(unit)}, {"extras", e}});
}

void TraceWriter::onFault(std::string_view message) {
    errors_ << "fault: " << message << '\n';
    write("fault", {{"message", std::string(message)}});
}

}  // namespace engine
