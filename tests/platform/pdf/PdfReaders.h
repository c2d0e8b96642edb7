/*
 * Runs outside PDF tools on files the tests wrote and turns their text output into small structs:
 * a key map for pdfinfo, words with boxes for pdftotext, and rows for pdffonts and pdfimages.
 * Binary PGM and PPM files become pixel arrays. Every reader goes through RunTool, so when a tool
 * cannot be started its output is empty and the reader returns an empty result rather than
 * failing. TempFolder gives each test a directory that is deleted with it, while
 * InstallRestrictedFont keeps its patched font in a folder that lasts as long as the process.
 */
#pragma once
// Reading our PDFs back with tools nobody here wrote (poppler-utils, qpdf).
// Header-only so every test executable that writes PDFs can use it.
#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so the child inherits this process's environment, including the PATH it
// searches for the program.
extern char** environ;

namespace pdfreaders {

struct ToolResult {
    // Stays -1 when the pipe or spawn fails, or when the child did not exit normally.
    int ExitCode = -1;
    std::string Out;
};

// Runs a program with arguments (no shell) and collects its standard output.
inline ToolResult RunTool(const std::vector<std::string>& argv) {
    // The child writes into pipeFds[1] as its standard output, and the parent reads pipeFds[0].
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    // The child's copy of the read end is closed; the parent closing its own write end below is
    // what lets read() reach end of file once the child exits.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Standard error is sent to /dev/null, so only what the tool prints on standard output is
    // returned.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // args[0] is looked up on PATH; the strings stay owned by argv, which outlives the call.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    ToolResult result;
    char buffer[4096];
    ssize_t got = 0;
    // All output is drained before waitpid, so a tool that prints more than the pipe can buffer
    // cannot block the wait.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.Out.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    // A failed spawn leaves no child to wait for; the result keeps ExitCode -1 and empty output.
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-pdf-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the writable buffer, so two tests running at once get
        // different folders.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // Errors are ignored so that a failed removal cannot throw from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

// "Key: value" lines of pdfinfo.
inline std::map<std::string, std::string> Info(const std::string& file,
                                               const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv{"pdfinfo"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(file);
    // Lines are split at their first colon and the value's leading spaces are dropped, so "Pages:
    // 1" becomes Pages → "1". A repeated key keeps its last value.
    std::map<std::string, std::string> info;
    std::istringstream lines(RunTool(argv).Out);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        auto value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        info[line.substr(0, colon)] = value;
    }
    return info;
}

struct Word {
    int Page = 0; // from 1
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::string Text; // UTF-8
};

// Every word of pdftotext -bbox with its box in points from the top-left.
inline std::vector<Word> Words(const std::string& file, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv{"pdftotext", "-bbox"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(file);
    argv.push_back("-");
    const auto html = RunTool(argv).Out;
    std::vector<Word> words;
    // The first alternative matches each page start, so words carry 1-based page numbers; the text
    // is taken as it appears between the tags.
    static const std::regex tag(
        R"re((<page )|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        if (m[1].matched) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), m[6]});
    }
    return words;
}

// Returns the first word equal to text, or nullptr; the pointer is valid only while words is left
// unchanged.
inline const Word* FindWord(const std::vector<Word>& words, const std::string& text) {
    for (const auto& word : words)
        if (word.Text == text)
            return &word;
    return nullptr;
}

struct FontRow {
    std::string Name, Type, Encoding;
    bool Embedded = false;
};

// The rows of pdffonts.
inline std::vector<FontRow> Fonts(const std::string& file) {
    std::vector<FontRow> rows;
    std::istringstream lines(RunTool({"pdffonts", file}).Out);
    std::string line;
    // The column titles and the dashed rule are skipped.
    std::getline(lines, line);
    std::getline(lines, line);
    // The type column is matched lazily so types with spaces stay whole; Embedded comes from the
    // first of the three yes/no columns.
    static const std::regex row(R"(^(\S+)\s+(.+?)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            rows.push_back({m[1], m[2], m[3], m[4] == "yes"});
    }
    return rows;
}

// The images a PDF draws, as pdfimages lists them: how many drawings, and
// for each image object drawn its size ("8000 x 8000") and encoding ("image",
// "jpeg", ...).
struct ImageRow {
    std::string Size, Encoding;
};
struct ImageList {
    int Drawings = 0;
    std::map<std::string, ImageRow> Objects; // by object number
};

inline ImageList Images(const std::string& file) {
    std::istringstream lines(RunTool({"pdfimages", "-list", file}).Out);
    ImageList images;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        const std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        // Only rows that begin with a page number and have more than eleven fields are data.
        // Fields 3 and 4 are the width and height, 8 is the encoding and 10 is the object number.
        // Drawings counts every row, while Objects merges rows of one object.
        if (f.size() > 11 && std::isdigit(static_cast<unsigned char>(f[0][0]))) {
            ++images.Drawings;
            images.Objects[f[10]] = {f[3] + " x " + f[4], f[8]};
        }
    }
    return images;
}

inline int CountLines(const std::string& text) {
    int count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

inline std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary grey (P5) or colour (P6) picture as pdftoppm writes it: its rows
// of one or three bytes a pixel; Width 0 when the file is neither or short.
struct Netpbm {
    int Width = 0;
    int Height = 0;
    int Channels = 1;
    std::string Pixels;
    // Samples are stored row by row and interleaved, so x 2, y 1, channel 1 of a 4-wide colour
    // picture is byte (1·4 + 2)·3 + 1 = 19.
    unsigned char At(int x, int y, int channel = 0) const {
        return static_cast<unsigned char>(
            Pixels[(static_cast<std::size_t>(y) * Width + x) * Channels + channel]);
    }
};

inline Netpbm ReadNetpbm(const std::string& file) {
    const std::string bytes = ReadFile(file);
    std::istringstream in(bytes);
    std::string magic;
    Netpbm picture;
    int maxValue = 0;
    in >> magic >> picture.Width >> picture.Height >> maxValue;
    // Skips the single whitespace byte after the maximum value; the pixels begin right after it.
    in.get();
    picture.Channels = magic == "P6" ? 3 : 1;
    const auto offset = static_cast<std::size_t>(in.tellg());
    const auto size = static_cast<std::size_t>(picture.Width) * picture.Height * picture.Channels;
    // A wrong magic, an unreadable header, a non-positive size or too few bytes returns a default
    // picture, whose Width is 0.
    if ((magic != "P5" && magic != "P6") || !in || picture.Width <= 0 || picture.Height <= 0 ||
        bytes.size() < offset + size)
        return {};
    picture.Pixels = bytes.substr(offset, size);
    return picture;
}

inline const char* const kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

inline void ReplaceAll(std::string& bytes, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains from is not
    // matched again.
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

// Makes big-endian UTF-16 from ASCII, as TrueType name records store their Windows names: "Ab"
// becomes "\0A\0b".
inline std::string Utf16(const std::string& ascii) {
    std::string wide;
    for (char c : ascii)
        wide += std::string{'\0', c};
    return wide;
}

// A copy of Liberation Sans named "Restricted Sans" whose licence flags
// forbid embedding, made known to fontconfig for this process (once; the
// file lives as long as the process).
inline bool InstallRestrictedFont() {
    // Static, so the folder and the file written into it last until the process ends, and
    // fontconfig keeps finding them.
    static const TempFolder folder;
    static bool installed = false;
    if (installed)
        return true;
    auto font = pdfreaders::ReadFile(kLiberationSans);
    // A file this small is taken to mean the font could not be read.
    if (font.size() < 1000)
        return false;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Liberation Sans", "Restricted Sans"},
                                   {"LiberationSans", "RestrictedSans"}}) {
        ReplaceAll(font, from, to);
        ReplaceAll(font, Utf16(from), Utf16(to));
    }
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(font[at]) << 8 |
                                     static_cast<unsigned char>(font[at + 1]));
    };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    bool patched = false;
    // u16(4) is the offset table's number of tables, and the 16-byte table records begin at byte
    // 12. Each record holds its tag first and the table's offset at byte 8, and fsType sits 8
    // bytes into the OS/2 table.
    for (unsigned table = 0; table < u16(4); ++table) {
        const std::size_t record = 12 + 16 * table;
        if (font.compare(record, 4, "OS/2") == 0) {
            const std::size_t fsType = u32(record + 8) + 8;
            font[fsType] = 0;
            font[fsType + 1] = 2; // restricted licence embedding
            patched = true;
        }
    }
    if (!patched)
        return false;
    const auto path = folder / "RestrictedSans.ttf";
    std::ofstream(path, std::ios::binary) << font;
    FcInit();
    // A null config adds the file to fontconfig's current configuration; installed is set only
    // when that succeeds, so a failed attempt is tried again on the next call.
    installed = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
    return installed;
}

} // namespace pdfreaders
