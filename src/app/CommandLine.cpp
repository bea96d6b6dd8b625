/*
 * Reads the arguments once from left to right into a CommandLine, then checks the combinations
 * that can be judged only when the whole line is known. The first wrong argument ends the reading
 * with a message in error, while what came before it is already stored, so a caller must look at
 * error before using the rest. Numbers go through two strict helpers that accept a text only as a
 * whole. The usage text is written by hand and has to follow changes to the options and their
 * defaults.
 */
#include "app/CommandLine.h"

#include "platform/Numbers.h"

#include <charconv>

namespace trainride {

namespace {

// The whole text must be the number: "12x" fails because reading stops at the x, and an empty
// text, a leading space or a plus sign fails too. Both limits are included. A number outside them
// has already been written to out when false comes back, so out counts only after true.
bool wholeNumber(const std::string& text, long long low, long long high, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// Here out is changed only on success.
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
           "  trainride monkey --seed N --events M [--scene S] [--out FILE] [--tolerate-fault TEXT]\n"
           "                   [--store-edges]\n"
           "                                random input headless, checked after every step; a failure\n"
           "                                is written as the shortest sim script found (exit 1);\n"
           "                                --store-edges: restarts find the hearts at their limits\n"
           "\n"
           "For parents:\n"
           "  --lang ja|en         the language (default: from the locale)\n"
           "  --fullscreen         fill the screen\n"
           "  --size WxH           the window size (default 1280x720)\n"
           "  --volume 0-100       master volume (default 60)\n"
           "  --mute               start muted\n"
           "  --prefs PATH         where the game keeps its saved state\n"
           "                       (default $XDG_DATA_HOME/trainride/prefs.json)\n"
           "  --gate all|default   all puts every outbound link and the ad settings behind the\n"
           "                       hold gate; default keeps it on the maker's-apps button only.\n"
           "                       Remembered from then on.\n"
           "  --help               this text\n"
           "\n"
           "Keys while playing:\n"
           "  Esc, held 2 seconds  quit (a short press does nothing; closing the window quits too)\n"
           "  P                    pause and go on (a tap goes on too)\n"
           "  F11, Alt+Enter       fullscreen and back\n"
           "  M                    sound off and on\n"
           "\n"
           "For developers:\n"
           "  --assets DIR         the assets folder\n"
           "  --scene NAME         start in that scene instead of the intro\n"
           "  --seed N             the random seed (default: a new one each run)\n"
           "  --platform KIND      android, ios, editor or other (default other)\n"
           "  --offline            behave as if there were no network\n"
           "  --online             behave as if there were a network\n"
           "  --heading DEGREES    the compass heading (default 0)\n"
           "  --screenshot FILE    run without a window, write a PNG after --frames frames\n"
           "                       (with a throwaway store unless --prefs names one)\n"
           "  --frames N           frames to run before the screenshot (default 60)\n"
           "  --record FILE        write the session's input as a sim script (trainride sim FILE replays it)\n"
           "  --cache DIR          keep painted pictures and sounds there between runs\n"
           "                       (default $XDG_CACHE_HOME/trainride; a screenshot run keeps none\n"
           "                       unless --cache names a folder)\n"
           "  --no-cache           paint every picture and make every sound afresh, keeping none\n"
           "  --debug              draw the debug status line\n"
           "  --verbose            print the game's debug log\n"
           "  --version            the game's version\n";
}

// An option given twice keeps its later value, except --tolerate-fault, which adds to a list. On
// success error stays empty.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    auto& o = cl.play;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. Whatever stands there is taken, even if it starts with dashes: in "--assets
        // --mute" the folder is "--mute". The reference a still names the option after the step,
        // because it is bound to the element and not to i.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        long long n;
        double d;
        // A mode word counts only while the mode is still Play, so a second one, as in
        // "check-assets monkey", falls through to the unknown option at the end.
        if (a == "sim" && cl.mode == CommandLine::Mode::Play && cl.script.empty()) {
            cl.mode = CommandLine::Mode::Sim;
            const std::string* script = value("a script (or - for standard input)");
            if (!script) return cl;
            cl.script = *script;
        } else if (a == "check-assets" && cl.mode == CommandLine::Mode::Play) {
            cl.mode = CommandLine::Mode::CheckAssets;
        } else if (a == "monkey" && cl.mode == CommandLine::Mode::Play) {
            cl.mode = CommandLine::Mode::Monkey;
        } else if (a == "--store-edges") {
            // The comma expression sets the message and then yields cl, so one return does both.
            // The mode is known only from what was read so far: monkey has to come before its own
            // options, and "--events 5 monkey" is refused.
            if (cl.mode != CommandLine::Mode::Monkey) return cl.error = a + " goes with monkey", cl;
            cl.monkey.storeEdges = true;
        } else if (a == "--events" || a == "--out" || a == "--tolerate-fault") {
            // The value is fetched before the mode is tested, so a missing value is reported
            // first. The inner choices only pick the words for that message.
            const std::string* v = value(a == "--events" ? "a number of events" : a == "--out" ? "a file" : "a text");
            if (!v) return cl;
            if (cl.mode != CommandLine::Mode::Monkey) return cl.error = a + " goes with monkey", cl;
            if (a == "--out") cl.monkey.out = *v;
            else if (a == "--tolerate-fault") cl.monkey.toleratedFaults.push_back(*v);
            else if (!wholeNumber(*v, 0, 1000000000, cl.monkey.events))
                return cl.error = "--events takes a whole number from 0", cl;
        } else if (a == "--help" || a == "-h") {
            // Replaces a mode set earlier, and of --help and --version the later one holds.
            // Reading goes on, so a wrong option after it still sets error.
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
            // The lower limit of 0 keeps the cast below from turning a negative number into a huge
            // seed.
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
            // Splits at the first x: "1280x720" gives 1280 and 720, while "640x480x2" leaves
            // "480x2" for the height and is refused. The test for a missing x comes first, since
            // the two substr calls rely on its position.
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
            // Storing false differs from storing nothing: "--gate default" sets the choice to
            // false, and without --gate it stays unset.
            cl.gateAll = *v == "all";
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return cl;
            o.screenshot = *v;
        } else if (a == "--record") {
            const std::string* v = value("a file");
            if (!v) return cl;
            o.record = *v;
        } else if (a == "--cache") {
            const std::string* v = value("a folder");
            if (!v) return cl;
            // An empty name is refused because the check after the loop takes an empty cache to
            // mean that --cache was not given.
            if (v->empty()) return cl.error = "--cache takes a folder", cl;
            o.cache = *v;
        } else if (a == "--no-cache") {
            o.noCache = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return cl;
            if (!wholeNumber(*v, 1, 1000000, n)) return cl.error = "--frames takes a whole number from 1", cl;
            o.frames = int(n);
            // Remembered apart from the number, so that "--frames 60" can be told from no
            // --frames.
            framesGiven = true;
        } else {
            cl.error = "unknown option \"" + a + "\"";
            return cl;
        }
    }
    // These checks wait until the loop is over, so the order of the options does not matter:
    // --frames may stand before --screenshot. None of them returns, so if several fail the last
    // message is the one kept.
    if (!o.screenshot.empty() && !framesGiven) o.frames = 60;
    if (framesGiven && o.screenshot.empty()) cl.error = "--frames goes with --screenshot";
    if (o.noCache && !o.cache.empty()) cl.error = "--cache and --no-cache do not go together";
    // Tests whether --gate was given, not its value, so "--gate default" is refused with sim as
    // well.
    if (cl.gateAll && (cl.mode == CommandLine::Mode::Sim || cl.mode == CommandLine::Mode::CheckAssets))
        cl.error = "--gate goes with playing (a sim script sets \"gate_all\" with prefs int)";
    return cl;
}

}  // namespace trainride
