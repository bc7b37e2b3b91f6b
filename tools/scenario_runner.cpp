// scenario-runner: starts the app exactly as the app starts (start-up entry, title
// scene), but headless and in virtual time, and plays a script or a monkey.
//
//   scenario-runner --documents DIR [--seed N] [--clock-seconds S] [--script FILE | --monkey MS]
//
// Exit status: 0 done; 1 an `expect` failed, a `finish` did not win, or the monkey found
// a stuck state; 2 a bad command line or script line (its number on stderr), a script
// that cannot be read, or a dump, shot or record that cannot be written. Numbers are read
// whole: a word that is not entirely a number of its kind, or lies outside its range, is an
// error, so a typo never turns into some other number and a script never passes while
// testing nothing.
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/all_scenes.hpp"
#include "engine/dump.hpp"
#include "engine/headless/gestures.hpp"
#include "engine/headless/headless.hpp"
#include "engine/headless/monkey.hpp"
#include "engine/sdl/shot.hpp"
#include "frame/frame.hpp"
#include "frame/level_board.hpp"
#include "frame/stage_strips.hpp"
#include "tools/solver/board_solver.hpp"

namespace {

using nlohmann::json;

// Times in milliseconds of virtual time, at most a day.
constexpr long long kMaxMs = 24LL * 60 * 60 * 1000;
// Touch points may lie off the screen, but not absurdly far.
constexpr double kMaxCoordinate = 100000;
// Start clocks from 1970 to the end of the year 9999.
constexpr long long kMaxClockSeconds = 253402300799LL;

// The whole word as a decimal integer in [lo, hi]: digits, a minus sign only in front.
std::optional<long long> wholeNumber(std::string_view word, long long lo, long long hi) {
    long long v = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, v);
    if (error != std::errc() || stop != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// The whole word as a plain decimal in [-limit, limit]: an optional minus, digits and at
// most one point; no exponent, no "inf" or "nan".
std::optional<double> plainDecimal(std::string_view word, double limit) {
    std::size_t digits = 0, points = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (!(c == '-' && i == 0))
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double v = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, v, std::chars_format::fixed);
    if (error != std::errc() || stop != end || v < -limit || v > limit) return std::nullopt;
    return v;
}

struct Options {
    std::string documents;
    std::uint32_t seed = 1;
    std::int64_t clockSeconds = 1700000000;
    std::string script;
    bool scriptFromStdin = true;
    long long monkeyMs = -1;
};

std::string executableDir() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().string();
}

class Runner {
public:
    // The host the tests use, on the documents folder given, with the assets beside the
    // runner's build before those it was built with.
    Runner(const Options& o)
        : host_(o.documents, o.clockSeconds,
                {engine::assetFolderBeside(executableDir() + "/.."), engine::builtAssetFolder()}),
          engine_(host_.engine),
          frame_(engine_),
          gestures_(engine_),
          monkey_(engine_, o.seed, frame::monkeyStrips()) {
        frame::registerAllScenes(frame_);
        frame_.startUp();
    }

    json dump() const {
        json out = engine::dumpEngine(engine_);
        frame_.dumpInto(out);
        json sounds = json::array();
        for (const auto& p : host_.audio.played()) sounds.push_back({{"t", p.t}, {"file", p.file}});
        out["sounds"] = std::move(sounds);
        return out;
    }

    // Returns 0 to go on, or the exit status.
    int command(const std::string& line, int number) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) return 0;
        auto bad = [&](const std::string& why) {
            std::cerr << "line " << number << ": " << why << ": " << line << "\n";
            return 2;
        };
        // The rest of the line, word by word, each read whole.
        std::vector<std::string> words;
        auto arguments = [&](std::size_t least, std::size_t most) {
            for (std::string w; in >> w;) words.push_back(w);
            return words.size() >= least && words.size() <= most;
        };
        auto ms = [&](std::size_t i) { return wholeNumber(words[i], 0, kMaxMs); };
        auto id = [&](std::size_t i) { return wholeNumber(words[i], 0, INT_MAX); };
        auto coordinate = [&](std::size_t i) { return plainDecimal(words[i], kMaxCoordinate); };
        auto coordinates = [&](std::size_t from, std::size_t to, std::vector<double>& out) {
            for (std::size_t i = from; i < to; ++i) {
                const std::optional<double> v = coordinate(i);
                if (!v) return false;
                out.push_back(*v);
            }
            return true;
        };
        std::vector<double> n;
        if (word == "wait") {
            if (!arguments(1, 1) || !ms(0))
                return bad("wait takes MS, a whole number from 0 to " + std::to_string(kMaxMs));
            engine_.advance(static_cast<engine::TimeMs>(*ms(0)));
        } else if (word == "down" || word == "move" || word == "up") {
            if (!arguments(3, 3) || !id(0) || !coordinates(1, 3, n)) return bad(word + " takes ID X Y");
            const auto phase = word == "down"   ? engine::Phase::Began
                               : word == "move" ? engine::Phase::Moved
                                                : engine::Phase::Ended;
            engine_.touch(static_cast<int>(*id(0)), phase, n[0], n[1]);
        } else if (word == "cancel") {
            if (!arguments(1, 1) || !id(0)) return bad("cancel takes ID");
            engine_.touch(static_cast<int>(*id(0)), engine::Phase::Cancelled, 0, 0);
        } else if (word == "tap") {
            if (!arguments(2, 2) || !coordinates(0, 2, n)) return bad("tap takes X Y");
            gestures_.tap({n[0], n[1]});
        } else if (word == "swipe") {
            if (!arguments(4, 5) || !coordinates(0, 4, n) || (words.size() == 5 && !ms(4)))
                return bad("swipe takes X1 Y1 X2 Y2 [MS]");
            gestures_.swipe({n[0], n[1]}, {n[2], n[3]},
                            words.size() == 5 ? static_cast<double>(*ms(4)) : engine::kSwipeMs);
        } else if (word == "enter") {
            // For scenes that nothing enters: as a level-board button does, a 500 ms fade
            // with the mascot's walk to the lesson pose.
            if (!arguments(1, 1)) return bad("enter takes SCENE");
            if (!engine_.scenes.has(words[0])) return bad("no scene " + words[0]);
            frame::enterAsItsButtonDoes(frame_, words[0]);
        } else if (word == "finish") {
            // The board on screen, played to its win by the board solver.
            if (!arguments(0, 0)) return bad("finish takes nothing");
            const std::string scene = engine_.scenes.onScreen();
            if (solver::boardOf(engine_, scene) == solver::Board::None)
                return bad("no board to finish on \"" + scene + "\"");
            if (const std::string failure = solver::finishScene(frame_, gestures_, scene); !failure.empty()) {
                std::cerr << "line " << number << ": " << scene << " not finished: " << failure << "\n";
                return 1;
            }
        } else if (word == "record") {
            // Sets a progress record after the title's reset as a win sets it, the value and
            // its file, so that a later `expect` of it holds only if the play wrote it again.
            const std::optional<long long> k = arguments(2, 2) ? wholeNumber(words[0], 1, 79) : std::nullopt;
            if (!k || !frame::isRecordNumber(static_cast<int>(*k)) || !plainDecimal(words[1], 1e9))
                return bad("record takes N VALUE, a record number and a plain decimal");
            const std::string file = frame::recordFileName(static_cast<int>(*k));
            frame_.setRecord(static_cast<int>(*k), words[1]);
            if (engine_.documents.read(file).text != words[1]) return bad("cannot write " + file);
        } else if (word == "shot") {
            if (!arguments(1, 1)) return bad("shot takes FILE");
            if (!engine::saveShot(engine_.display, host_.assets, words[0])) return bad("cannot write " + words[0]);
        } else if (word == "dump") {
            if (!arguments(1, 1)) return bad("dump takes FILE");
            std::ofstream out(words[0]);
            out << dump().dump(1) << "\n";
            out.close();
            if (!out) return bad("cannot write " + words[0]);
        } else if (word == "expect") {
            std::string pointer;
            if (!(in >> pointer)) return bad("expect takes POINTER VALUE");
            std::string rest;
            std::getline(in, rest);
            json wanted = json::parse(rest, nullptr, false);
            if (wanted.is_discarded()) return bad("expect's value is not JSON");
            json::json_pointer at;
            try {
                at = json::json_pointer(pointer);
            } catch (const std::exception&) {
                return bad("expect's pointer is not a JSON pointer");
            }
            json state = dump();
            json got;
            try {
                got = state.at(at);
            } catch (const std::exception&) {
                got = json();  // nothing there
            }
            if (got != wanted) {
                std::cerr << "line " << number << ": expected " << pointer << " = " << wanted.dump() << ", got "
                          << got.dump() << "\n";
                return 1;
            }
        } else if (word == "monkey") {
            if (!arguments(1, 2) || !ms(0) || (words.size() == 2 && words[1] != "stay"))
                return bad("monkey takes MS [stay]");
            return monkey_.run(static_cast<engine::TimeMs>(*ms(0)), words.size() == 2, std::cerr);
        } else {
            return bad("unknown command");
        }
        return 0;
    }

    int monkey(engine::TimeMs ms) { return monkey_.run(ms, false, std::cerr); }

    int run(std::istream& in) {
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            if (int status = command(line, number)) return status;
        }
        if (in.bad()) {
            std::cerr << "line " << number + 1 << ": cannot read the script\n";
            return 2;
        }
        return 0;
    }

private:
    engine::HeadlessHost host_;
    engine::Engine& engine_;
    frame::Frame frame_;
    engine::Gestures gestures_;
    engine::Monkey monkey_;
};

int usage() {
    std::cerr
        << "usage: scenario-runner --documents DIR [--seed N] [--clock-seconds S] [--script FILE | --monkey MS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return usage();
        const std::string& value = args[++i];
        auto badValue = [&] {
            std::cerr << "bad value for " << a << ": " << value << "\n";
            return usage();
        };
        if (a == "--documents") {
            o.documents = value;
        } else if (a == "--seed") {
            const auto v = wholeNumber(value, 0, UINT32_MAX);
            if (!v) return badValue();
            o.seed = static_cast<std::uint32_t>(*v);
        } else if (a == "--clock-seconds") {
            const auto v = wholeNumber(value, 0, kMaxClockSeconds);
            if (!v) return badValue();
            o.clockSeconds = *v;
        } else if (a == "--script") {
            o.script = value, o.scriptFromStdin = false;
        } else if (a == "--monkey") {
            const auto v = wholeNumber(value, 0, kMaxMs);
            if (!v) return badValue();
            o.monkeyMs = *v, o.scriptFromStdin = false;
        } else {
            return usage();
        }
    }
    if (o.documents.empty()) return usage();
    std::error_code ec;
    std::filesystem::create_directories(o.documents, ec);
    if (!std::filesystem::is_directory(o.documents, ec)) {
        std::cerr << "cannot make the documents folder " << o.documents << "\n";
        return 2;
    }

    std::ifstream script;
    if (!o.script.empty()) {
        if (std::filesystem::is_directory(o.script, ec)) {
            std::cerr << "cannot read " << o.script << ": a folder, not a script\n";
            return 2;
        }
        script.open(o.script);
        if (!script) {
            std::cerr << "cannot read " << o.script << "\n";
            return 2;
        }
    }

    Runner runner(o);
    int status = 0;
    if (script.is_open())
        status = runner.run(script);
    else if (o.scriptFromStdin)
        status = runner.run(std::cin);
    if (status == 0 && o.monkeyMs >= 0) status = runner.monkey(o.monkeyMs);
    return status;
}
