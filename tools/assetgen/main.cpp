// assetgen: makes every picture and sound the scenes load from the manifest rows.
//   assetgen --manifests DIR --out DIR [--art DIR] [--jobs N] [--force]
//   assetgen --manifests DIR --list     (every row after family expansion, one per line)
//   assetgen --manifests DIR --check    (parse only)
//   assetgen --manifests DIR --speech   (each spoken sound's file and its pinyin)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/assetgen/generate.hpp"
#include "tools/assetgen/manifest.hpp"
#include "tools/assetgen/sounds.hpp"

// Under the leak checker: fontconfig keeps its caches for the life of the process, which
// is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

int usage() {
    std::cerr << "usage: assetgen --manifests DIR (--out DIR [--art DIR] [--jobs N] [--force] | --list | --check | "
                 "--speech)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::Options options;
    bool list = false, check = false, speech = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string jobs;
        if (arg == "--manifests") {
            if (!value(options.manifests)) return usage();
        } else if (arg == "--out") {
            if (!value(options.out)) return usage();
        } else if (arg == "--art") {
            if (!value(options.art)) return usage();
        } else if (arg == "--jobs") {
            if (!value(jobs)) return usage();
            options.jobs = std::atoi(jobs.c_str());
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--speech") {
            speech = true;
        } else {
            return usage();
        }
    }
    if (options.manifests.empty() || (options.out.empty() && !list && !check && !speech)) return usage();

    assetgen::Manifest manifest = assetgen::loadManifests(options.manifests);
    for (const auto& w : manifest.warnings) std::cerr << "warning: " << w << "\n";
    for (const auto& e : manifest.errors) std::cerr << e << "\n";
    if (!manifest.errors.empty()) {
        std::cerr << "assetgen: " << manifest.errors.size() << " bad manifest row(s); nothing was made\n";
        return 1;
    }
    if (list) {
        for (const auto& row : manifest.rows) std::cout << row.canonical() << "\n";
        return 0;
    }
    if (speech) {
        for (const auto& row : manifest.rows)
            if (row.kind == assetgen::RowKind::Sound && !row.has("effect"))
                std::cout << row.file << ": " << assetgen::spokenText(row) << "\n";
        return 0;
    }
    if (check) return 0;

    // An encoder that dies early must give an error, not kill the generator.
    std::signal(SIGPIPE, SIG_IGN);
    // The generator's own build is part of every file's up-to-date check, so changing how a
    // style draws remakes its pictures.
    options.fingerprint = assetgen::fileDigest("/proc/self/exe");
    assetgen::Report report = assetgen::generate(manifest, options);
    for (const auto& f : report.failures) std::cerr << f << "\n";
    std::cout << "assetgen: " << report.made << " made, " << report.copied << " copied from art, " << report.upToDate
              << " up to date, " << report.removed << " removed";
    if (!report.failures.empty()) std::cout << ", " << report.failures.size() << " FAILED";
    std::cout << std::endl;
    return report.failures.empty() ? 0 : 1;
}
