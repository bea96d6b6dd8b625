#include "platform/desktop/SystemLinkOpener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Waits on real processes, so it polls; the bound only stops a broken build
// from hanging the test run.
bool waitUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct ChildProcess {
    pid_t pid;
    char state;  // 'Z' for a zombie
};

std::optional<ChildProcess> childOf(pid_t parent, const fs::path& procEntry) {
    std::ifstream statFile(procEntry / "stat");
    std::string stat;
    if (!std::getline(statFile, stat)) {
        return std::nullopt;  // gone while we looked
    }
    // "pid (command) state ppid ..."; the command may itself hold ") ".
    const std::size_t commandEnd = stat.rfind(')');
    if (commandEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(commandEnd + 1));
    char state = 0;
    pid_t ppid = 0;
    if (!(fields >> state >> ppid) || ppid != parent) {
        return std::nullopt;
    }
    return ChildProcess{static_cast<pid_t>(std::stol(procEntry.filename().string())), state};
}

std::vector<ChildProcess> childrenOfThisProcess() {
    std::vector<ChildProcess> children;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        const auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
        if (name.empty() || !std::all_of(name.begin(), name.end(), isDigit)) {
            continue;
        }
        if (auto child = childOf(getpid(), entry.path())) {
            children.push_back(*child);
        }
    }
    return children;
}

// One run of the fake opener as it recorded it.
struct OpenerCall {
    pid_t pid = 0;
    std::vector<std::string> arguments;
};

// Puts a recording stand-in for xdg-open first on PATH, so the real opener
// code path runs without a browser.
class SystemLinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "trainride-link-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        writeFakeOpener();
        if (const char* path = std::getenv("PATH")) {
            savedPath_ = path;
        }
        const std::string path = dir_.string() + ":" + savedPath_.value_or("/usr/bin:/bin");
        setenv("PATH", path.c_str(), 1);
    }

    void TearDown() override {
        if (savedPath_) {
            setenv("PATH", savedPath_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Blocks until the fake has finished recording `count` runs.
    std::vector<OpenerCall> waitForCalls(std::size_t count) const {
        std::vector<OpenerCall> calls;
        waitUntil([&] {
            calls = recordedCalls();
            return calls.size() >= count;
        });
        return calls;
    }

    fs::path dir_;

private:
    void writeFakeOpener() const {
        const fs::path script = dir_ / "xdg-open";
        std::ofstream out(script);
        // Output first, so by the time a run is recorded its output is written.
        out << "#!/bin/sh\n"
               "echo 'fake opener on stdout'\n"
               "echo 'fake opener on stderr' >&2\n"
               "{\n"
               "  printf 'pid %s\\n' \"$$\"\n"
               "  printf 'count %s\\n' \"$#\"\n"
               "  for arg in \"$@\"; do printf '%s\\n' \"$arg\"; done\n"
               "  printf 'end\\n'\n"
               "} >> '"
            << (dir_ / "record").string() << "'\n";
        out.close();
        fs::permissions(script, fs::perms::owner_all);
    }

    // Complete runs only: a run still being written has no "end" line yet.
    std::vector<OpenerCall> recordedCalls() const {
        std::ifstream record(dir_ / "record");
        std::vector<OpenerCall> calls;
        std::string line;
        OpenerCall call;
        std::size_t argumentsLeft = 0;
        while (std::getline(record, line)) {
            if (argumentsLeft > 0) {
                call.arguments.push_back(line);
                --argumentsLeft;
            } else if (line.starts_with("pid ")) {
                call = OpenerCall{static_cast<pid_t>(std::stol(line.substr(4))), {}};
            } else if (line.starts_with("count ")) {
                argumentsLeft = std::stoul(line.substr(6));
            } else if (line == "end") {
                calls.push_back(call);
            }
        }
        return calls;
    }

    std::optional<std::string> savedPath_;
};

TEST_F(SystemLinkOpenerTest, PassesTheLinkAsOneUnchangedArgumentWithoutAShell) {
    const std::string pwned = (dir_ / "pwned").string();
    const std::string link = "https://example.com/a?x=1&y=$(touch " + pwned + ")#;|`touch " +
                             pwned + "` 'q' \"q\" <in >out * ~ \\ でんしゃ";
    engine::SystemLinkOpener opener;

    ASSERT_TRUE(opener.open(link));

    const std::vector<OpenerCall> calls = waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].arguments.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], link);
    EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(SystemLinkOpenerTest, KeepsTheOpenerOutputOffTheGameOutputs) {
    engine::SystemLinkOpener opener;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    const bool opened = opener.open("https://example.com/");
    const std::size_t calls = waitForCalls(1).size();

    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    ASSERT_EQ(calls, 1u);
    EXPECT_EQ(out.find("fake opener"), std::string::npos) << out;
    EXPECT_EQ(err.find("fake opener"), std::string::npos) << err;
}

TEST_F(SystemLinkOpenerTest, ReapsEveryOpenerItStarts) {
    engine::SystemLinkOpener opener;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(opener.open("https://example.com/" + std::to_string(i)));
    }
    const std::vector<OpenerCall> calls = waitForCalls(3);
    ASSERT_EQ(calls.size(), 3u);

    const auto isOneOfOurs = [&](const ChildProcess& child) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const OpenerCall& call) { return call.pid == child.pid; });
    };
    const bool allGone = waitUntil([&] {
        const std::vector<ChildProcess> children = childrenOfThisProcess();
        return std::none_of(children.begin(), children.end(), [&](const ChildProcess& child) {
            return child.state == 'Z' || isOneOfOurs(child);
        });
    });
    EXPECT_TRUE(allGone) << "an opener was left as a zombie";
}

// A desktop has no program for the store's own scheme: the opener gets the
// store's web page for the same app, and the log says so.
TEST_F(SystemLinkOpenerTest, OpensAStoreLinkAsTheStoresWebPage) {
    std::vector<std::string> lines;
    engine::SystemLinkOpener opener("xdg-open", [&](std::string_view line) { lines.emplace_back(line); });

    ASSERT_TRUE(opener.open("market://details?id=com.example.trainride"));

    const std::vector<OpenerCall> calls = waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.trainride"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("store's web page"), std::string::npos) << lines[0];
}

// An opener that finds no program for a link ends with a failure; the game
// hears of it in its log on its own thread, and goes on.
TEST_F(SystemLinkOpenerTest, AnOpenerThatFindsNoProgramIsLogged) {
    const fs::path failing = dir_ / "failing-opener";
    {
        std::ofstream out(failing);
        out << "#!/bin/sh\nexit 3\n";
    }
    fs::permissions(failing, fs::perms::owner_all);
    std::vector<std::string> lines;
    engine::SystemLinkOpener opener(failing.string(), [&](std::string_view line) { lines.emplace_back(line); });

    ASSERT_TRUE(opener.open("https://www.example.com/?token=hunter2"));
    EXPECT_TRUE(waitUntil([&] {
        opener.deliverReports();
        return !lines.empty();
    }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not open a link (exit status 3: no program takes such links)"), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos) << "links may carry tokens";
}

TEST(SystemLinkOpenerMissingProgramTest, ReportsFailureWithoutThrowing) {
    std::vector<std::string> lines;
    engine::SystemLinkOpener logged("trainride-no-such-opener",
                                    [&](std::string_view line) { lines.emplace_back(line); });
    engine::SystemLinkOpener silent("trainride-no-such-opener");

    bool openedLogged = true;
    bool openedSilent = true;
    EXPECT_NO_THROW(openedLogged = logged.open("https://example.com/?token=hunter2"));
    EXPECT_NO_THROW(openedSilent = silent.open("https://example.com/"));

    EXPECT_FALSE(openedLogged);
    EXPECT_FALSE(openedSilent);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("trainride-no-such-opener"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("hunter2"), std::string::npos) << "links may carry tokens";
}

}  // namespace

namespace {

// The engine checks every link before the system opener sees it: links the
// policy refuses never reach the opener, allowed ones reach it unchanged.
TEST_F(SystemLinkOpenerTest, TheEngineHandsOnlyAllowedLinksToTheOpener) {
    std::vector<engine::AssetProblem> problems;
    auto assets = engine::AssetLibrary::fromDocuments(
        {{"s.json", R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": []}})"}},
        problems);
    engine::ComponentRegistry registry;
    engine::ScriptedDevice device([] { return 0.0; });
    engine::MemoryPreferences preferences;
    engine::SilentAudio audio;
    engine::SystemLinkOpener opener;
    testing_support::RecordingEvents events;
    engine::MainThreadQueue mainThread;
    engine::SimulatedAds ads(mainThread, events);
    engine::Engine game(assets, registry, {device, device, preferences, audio, opener, ads, mainThread, events});
    game.boot();

    for (const char* refused : {"-oops", "https://example.com/a b", "https://example.com/\n", "file:///etc/passwd",
                                "javascript:alert(1)", ""})
        game.openLink(refused);
    const std::string allowed = "https://www.example.com/?x=$(id)&y=;id";
    game.openLink(allowed);

    const std::vector<OpenerCall> calls = waitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{allowed});
    EXPECT_EQ(events.links, std::vector<std::string>{allowed});
    EXPECT_EQ(events.faults.size(), 6u) << "each refusal is reported";
    for (const auto& fault : events.faults) EXPECT_EQ(fault.find("passwd"), std::string::npos) << "never the link";
}

}  // namespace
