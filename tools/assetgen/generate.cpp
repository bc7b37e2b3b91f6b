#include "tools/assetgen/generate.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/pictures.hpp"
#include "tools/assetgen/sounds.hpp"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

constexpr const char* kStampFolder = ".stamps";
constexpr const char* kSheet = "contact-sheet.png";

std::string hex(unsigned long long v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", v);
    return buf;
}

unsigned long long fnv(const char* data, std::size_t n, unsigned long long h = 1469598103934665603ULL) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
    return h;
}

std::string readSmall(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a small text file by a temporary name and a rename, so a stamp is never torn.
bool writeAtomically(const fs::path& path, const std::string& text) {
    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    return !ec;
}

struct Job {
    const Row* row;
    std::string key;      // what the stamp must hold for the file to be up to date
    std::string artPath;  // non-empty: copy this file instead of generating
    std::string error;
};

std::string makePicture(const Row& row, const std::string& target) {
    cairo_surface_t* surface = renderPicture(row);
    const std::string partial = target + ".partial";
    cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::string("cannot write PNG: ") + cairo_status_to_string(status);
    std::error_code ec;
    fs::rename(partial, target, ec);
    return ec ? "cannot rename " + partial + ": " + ec.message() : std::string{};
}

std::string copyArt(const std::string& from, const std::string& target) {
    const std::string partial = target + ".partial";
    std::error_code ec;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, target, ec);
    return ec ? "cannot copy " + from + ": " + ec.message() : std::string{};
}

void runJobs(std::vector<Job>& jobs, const Options& options) {
    unsigned count = options.jobs > 0 ? static_cast<unsigned>(options.jobs) : std::thread::hardware_concurrency();
    count = std::max(1u, std::min<unsigned>(count, static_cast<unsigned>(jobs.size())));
    const fs::path out = options.out;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[i];
            const Row& row = *job.row;
            const std::string target = (out / row.file).string();
            if (!job.artPath.empty()) {
                job.error = copyArt(job.artPath, target);
            } else if (row.kind == RowKind::Picture) {
                job.error = makePicture(row, target);
            } else {
                job.error = makeSound(row, target);
            }
            if (job.error.empty() && !writeAtomically(out / kStampFolder / row.file, job.key))
                job.error = "cannot write its stamp";
        }
        releaseTextResources();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

}  // namespace

std::string textDigest(const std::string& text) { return hex(fnv(text.data(), text.size())); }

std::string fileDigest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    unsigned long long h = 1469598103934665603ULL;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) h = fnv(buf, static_cast<std::size_t>(in.gcount()), h);
    return hex(h);
}

Report generate(const Manifest& manifest, const Options& options) {
    Report report;
    const fs::path out = options.out;
    std::error_code ec;
    fs::create_directories(out / kStampFolder, ec);
    if (ec) {
        report.failures.push_back(options.out + ": cannot make the folder: " + ec.message());
        return report;
    }

    std::vector<Job> jobs;
    std::set<std::string> named;
    for (const Row& row : manifest.rows) {
        named.insert(row.file);
        Job job{&row, {}, {}, {}};
        fs::path art = fs::path(options.art) / row.file;
        if (!options.art.empty() && fs::is_regular_file(art, ec)) {
            job.artPath = art.string();
            job.key = "art " + fileDigest(job.artPath);
        } else {
            job.key = textDigest(row.canonical() + "\n" + options.fingerprint);
        }
        const fs::path stamp = out / kStampFolder / row.file;
        if (!options.force && fs::exists(out / row.file, ec) && readSmall(stamp) == job.key) {
            ++report.upToDate;
            continue;
        }
        jobs.push_back(std::move(job));
    }
    if (!jobs.empty()) runJobs(jobs, options);
    for (const Job& job : jobs) {
        if (!job.error.empty()) {
            report.failures.push_back(job.row->where + ": " + job.row->file + ": " + job.error);
            // A failed file must not look up to date next time.
            fs::remove(out / kStampFolder / job.row->file, ec);
        } else if (!job.artPath.empty()) {
            ++report.copied;
        } else {
            ++report.made;
        }
    }

    // Files that an earlier run made but no row names any more.
    for (const auto& entry : fs::directory_iterator(out / kStampFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".partial") == 0) {
            fs::remove(entry.path(), ec);
            continue;
        }
        if (named.count(name)) continue;
        fs::remove(out / name, ec);
        fs::remove(entry.path(), ec);
        ++report.removed;
    }

    const fs::path sheet = out / kSheet;
    if (options.force || report.made + report.copied + report.removed > 0 || !fs::exists(sheet, ec)) {
        std::string error = writeContactSheet(manifest.rows, options.out, sheet.string());
        if (!error.empty()) report.failures.push_back(std::string(kSheet) + ": " + error);
    }
    return report;
}

}  // namespace assetgen
