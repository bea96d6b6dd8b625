#include "app/CommandLine.h"

#include "platform/Numbers.h"

#include <charconv>

namespace trainride {

namespace {

bool wholeNumber(const std::string& text, long long low, long long high, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

bool realNumber(const std::string& text, double& out) {
    const auto number = engine::parseDouble(text);
    if (number) out = *number;
    return number.has_value();
}

}  // namespace

std::string usageText() {
    return "Usage:\n"
           "  trainride [options]           play in a window\n"
           "  trainride sim SCRIPT          run a script headless (SCRIPT may be - for standard input)\n"
           "  trainride check-assets        check the assets the game relies on\n"
           "\n"
           "Options:\n"
           "  --assets DIR         the assets folder\n"
           "  --lang ja|en         the language (default: from the locale)\n"
           "  --platform KIND      android, ios, editor or other (default other)\n"
           "  --offline            behave as if there were no network\n"
           "  --online             behave as if there were a network\n"
           "  --heading DEGREES    the compass heading (default 0)\n"
           "  --prefs PATH         where the game keeps its saved state\n"
           "  --seed N             the random seed (default: a new one each run)\n"
           "  --scene NAME         start in that scene instead of the intro\n"
           "  --fullscreen         fill the screen\n"
           "  --size WxH           the window size (default 1280x720)\n"
           "  --volume 0-100       master volume (default 60)\n"
           "  --mute               start muted (M toggles sound while playing)\n"
           "  --gate all|default   for parents: all puts every outbound link and the ad settings\n"
           "                       behind the hold gate; default keeps it on the maker's-apps\n"
           "                       button only. Remembered from then on.\n"
           "  --screenshot FILE    run without a window, write a PNG after --frames frames\n"
           "  --frames N           frames to run before the screenshot (default 60)\n"
           "  --help               this text\n"
           "  --version            the game's version\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    auto& o = cl.play;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        long long n;
        double d;
        if (a == "sim" && cl.mode == CommandLine::Mode::Play && cl.script.empty()) {
            cl.mode = CommandLine::Mode::Sim;
            const std::string* script = value("a script (or - for standard input)");
            if (!script) return cl;
            cl.script = *script;
        } else if (a == "check-assets" && cl.mode == CommandLine::Mode::Play) {
            cl.mode = CommandLine::Mode::CheckAssets;
        } else if (a == "--help" || a == "-h") {
            cl.mode = CommandLine::Mode::Help;
        } else if (a == "--version") {
            cl.mode = CommandLine::Mode::Version;
        } else if (a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return cl;
            o.assets = *v;
        } else if (a == "--lang") {
            const std::string* v = value("ja or en");
            if (!v) return cl;
            if (*v != "ja" && *v != "en") return cl.error = "--lang takes ja or en", cl;
            o.language = *v;
        } else if (a == "--platform") {
            const std::string* v = value("a platform kind");
            if (!v) return cl;
            if (*v == "android") o.platform = engine::PlatformKind::Android;
            else if (*v == "ios") o.platform = engine::PlatformKind::IOS;
            else if (*v == "editor") o.platform = engine::PlatformKind::Editor;
            else if (*v == "other") o.platform = engine::PlatformKind::Other;
            else return cl.error = "--platform takes android, ios, editor or other", cl;
        } else if (a == "--offline") {
            o.online = false;
        } else if (a == "--online") {
            o.online = true;
        } else if (a == "--heading") {
            const std::string* v = value("degrees");
            if (!v) return cl;
            if (!realNumber(*v, d)) return cl.error = "--heading takes a number of degrees", cl;
            o.heading = d;
        } else if (a == "--prefs") {
            const std::string* v = value("a file path");
            if (!v) return cl;
            o.preferences = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number");
            if (!v) return cl;
            if (!wholeNumber(*v, 0, (1ll << 62), n)) return cl.error = "--seed takes a whole number", cl;
            o.seed = std::uint64_t(n);
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return cl;
            o.scene = *v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            if (!v) return cl;
            std::size_t x = v->find('x');
            long long w, h;
            if (x == std::string::npos || !wholeNumber(v->substr(0, x), 320, 16384, w) ||
                !wholeNumber(v->substr(x + 1), 240, 16384, h))
                return cl.error = "--size takes WxH, at least 320x240", cl;
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--volume") {
            const std::string* v = value("0 to 100");
            if (!v) return cl;
            if (!wholeNumber(*v, 0, 100, n)) return cl.error = "--volume takes a whole number from 0 to 100", cl;
            o.volume = int(n);
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--gate") {
            const std::string* v = value("all or default");
            if (!v) return cl;
            if (*v != "all" && *v != "default") return cl.error = "--gate takes all or default", cl;
            cl.gateAll = *v == "all";
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return cl;
            o.screenshot = *v;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return cl;
            if (!wholeNumber(*v, 1, 1000000, n)) return cl.error = "--frames takes a whole number from 1", cl;
            o.frames = int(n);
            framesGiven = true;
        } else {
            cl.error = "unknown option \"" + a + "\"";
            return cl;
        }
    }
    if (!o.screenshot.empty() && !framesGiven) o.frames = 60;
    if (framesGiven && o.screenshot.empty()) cl.error = "--frames goes with --screenshot";
    if (cl.gateAll && (cl.mode == CommandLine::Mode::Sim || cl.mode == CommandLine::Mode::CheckAssets))
        cl.error = "--gate goes with playing (a sim script sets \"gate_all\" with prefs int)";
    return cl;
}

}  // namespace trainride
