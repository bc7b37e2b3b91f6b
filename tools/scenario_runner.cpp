// scenario-runner: starts the app exactly as the app starts (start-up entry, title
// scene), but headless and in virtual time, and plays a script or a monkey.
//
//   scenario-runner --documents DIR [--seed N] [--clock-seconds S] [--script FILE | --monkey MS]
//
// Exit status: 0 done; 1 an `expect` failed or the monkey found a stuck state; 2 a bad
// command line or script line (its number on stderr).
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/dump.hpp"
#include "engine/headless/headless.hpp"
#include "engine/headless/monkey.hpp"
#include "engine/sdl/shot.hpp"
#include "frame/frame.hpp"
#include "frame/mascot.hpp"

namespace {

using nlohmann::json;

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
    Runner(const Options& o)
        : assets_({engine::assetFolderBeside(executableDir() + "/.."), engine::builtAssetFolder()}),
          sizes_(assets_),
          documents_(o.documents),
          platform_(o.clockSeconds),
          engine_(engine::EngineParts{audio_, documents_, sizes_, measure_, platform_}),
          frame_(engine_),
          monkey_(engine_, o.seed) {
        audio_.setClock([this] { return engine_.now(); });
        frame::registerAllScenes(frame_);
        frame_.startUp();
    }

    json dump() const {
        json out = engine::dumpEngine(engine_);
        frame_.dumpInto(out);
        json sounds = json::array();
        for (const auto& p : audio_.played()) sounds.push_back({{"t", p.t}, {"file", p.file}});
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
        auto numbers = [&](std::vector<double>& out, std::size_t least, std::size_t most) {
            double v;
            while (in >> v) out.push_back(v);
            if (!in.eof()) return false;
            return out.size() >= least && out.size() <= most;
        };
        std::vector<double> n;
        if (word == "wait") {
            if (!numbers(n, 1, 1) || n[0] < 0) return bad("wait takes MS");
            engine_.advance(static_cast<engine::TimeMs>(n[0]));
        } else if (word == "down" || word == "move" || word == "up") {
            if (!numbers(n, 3, 3)) return bad(word + " takes ID X Y");
            const auto phase = word == "down" ? engine::Phase::Began : word == "move" ? engine::Phase::Moved : engine::Phase::Ended;
            engine_.touch(static_cast<int>(n[0]), phase, n[1], n[2]);
        } else if (word == "cancel") {
            if (!numbers(n, 1, 1)) return bad("cancel takes ID");
            engine_.touch(static_cast<int>(n[0]), engine::Phase::Cancelled, 0, 0);
        } else if (word == "tap") {
            if (!numbers(n, 2, 2)) return bad("tap takes X Y");
            monkey_.tap(n[0], n[1]);
        } else if (word == "swipe") {
            if (!numbers(n, 4, 5)) return bad("swipe takes X1 Y1 X2 Y2 [MS]");
            monkey_.swipe(n[0], n[1], n[2], n[3], n.size() == 5 ? n[4] : 300);
        } else if (word == "enter") {
            // For scenes that nothing enters: as a level-board button does, a 500 ms fade
            // with the mascot's walk to the lesson pose.
            std::string scene, extra;
            if (!(in >> scene) || (in >> extra)) return bad("enter takes SCENE");
            if (!engine_.scenes.has(scene)) return bad("no scene " + scene);
            engine_.scenes.enter(scene, {engine::TransitionKind::Fade, 500});
            frame::walkToLessonPose(engine_, frame_.stage().giraffeAnimation);
        } else if (word == "shot") {
            std::string file;
            if (!(in >> file)) return bad("shot takes FILE");
            if (!engine::saveShot(engine_.display, assets_, file)) std::cerr << "line " << number << ": could not write " << file << "\n";
        } else if (word == "dump") {
            std::string file;
            if (!(in >> file)) return bad("dump takes FILE");
            std::ofstream out(file);
            out << dump().dump(1) << "\n";
        } else if (word == "expect") {
            std::string pointer;
            if (!(in >> pointer)) return bad("expect takes POINTER VALUE");
            std::string rest;
            std::getline(in, rest);
            json wanted = json::parse(rest, nullptr, false);
            if (wanted.is_discarded()) return bad("expect's value is not JSON");
            json state = dump();
            json got;
            try {
                got = state.at(json::json_pointer(pointer));
            } catch (const std::exception&) {
                got = json();
            }
            if (got != wanted) {
                std::cerr << "line " << number << ": expected " << pointer << " = " << wanted.dump() << ", got " << got.dump()
                          << "\n";
                return 1;
            }
        } else if (word == "monkey") {
            double ms = -1;
            std::string mode;
            in >> ms;
            in >> mode;
            if (ms < 0 || !(mode.empty() || mode == "stay")) return bad("monkey takes MS [stay]");
            return monkey_.run(static_cast<engine::TimeMs>(ms), mode == "stay", std::cerr);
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
        return 0;
    }

private:
    engine::AssetFolders assets_;
    engine::PngSizes sizes_;
    engine::EstimatedTextMeasure measure_;
    engine::RecordingAudio audio_;
    engine::FolderDocuments documents_;
    engine::HeadlessPlatform platform_;
    engine::Engine engine_;
    frame::Frame frame_;
    engine::Monkey monkey_;
};

int usage() {
    std::cerr << "usage: scenario-runner --documents DIR [--seed N] [--clock-seconds S] [--script FILE | --monkey MS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw std::invalid_argument(a);
                return args[++i];
            };
            if (a == "--documents") o.documents = value();
            else if (a == "--seed") o.seed = static_cast<std::uint32_t>(std::stoul(value()));
            else if (a == "--clock-seconds") o.clockSeconds = std::stoll(value());
            else if (a == "--script") o.script = value(), o.scriptFromStdin = false;
            else if (a == "--monkey") o.monkeyMs = std::stoll(value()), o.scriptFromStdin = false;
            else return usage();
        }
    } catch (const std::exception&) {
        return usage();
    }
    if (o.documents.empty()) return usage();
    std::error_code ec;
    std::filesystem::create_directories(o.documents, ec);

    Runner runner(o);
    int status = 0;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "cannot read " << o.script << "\n";
            return 2;
        }
        status = runner.run(in);
    } else if (o.scriptFromStdin) {
        status = runner.run(std::cin);
    }
    if (status == 0 && o.monkeyMs >= 0) status = runner.monkey(o.monkeyMs);
    return status;
}
